// Hand-over of work to the user-interface thread. The search worker and the vendor comparison's
// fetch thread call Invoke for every step that touches a control or a shared table; the step
// runs on the user-interface thread and Invoke returns when it has run.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class CUiThread {
  struct CHandOver;  // a step's progress: started, done

 public:
  // The thread that constructs this object is the user-interface thread.
  CUiThread();
  virtual ~CUiThread() = default;
  CUiThread(const CUiThread&) = delete;
  CUiThread& operator=(const CUiThread&) = delete;

  bool IsUiThread() const { return std::this_thread::get_id() == m_uiThread; }

  // Runs `step` on the user-interface thread and waits for it. Called on that thread, runs it
  // at once. Returns false, without running it, once the window is shutting down.
  bool Invoke(const std::function<void()>& step);

  // A step handed over without waiting for it, so that the caller can go on with work of its
  // own (a fetch) while the step runs; EndInvoke waits for it. Steps run in the order they
  // were handed over. Whatever the step refers to must outlive the EndInvoke.
  class CPendingStep {
   public:
    bool IsPending() const { return m_handOver != nullptr; }

   private:
    friend class CUiThread;
    std::shared_ptr<CHandOver> m_handOver;
  };
  CPendingStep BeginInvoke(std::function<void()> step);
  // Waits for the step; true when it ran, false when it was dropped because the window is
  // shutting down (or nothing is pending). The step is no longer pending afterwards.
  bool EndInvoke(CPendingStep& pending);

  // The window is closing: every Invoke from now on returns false at once, and one that is
  // waiting returns false as soon as it can.
  void Shutdown();
  bool IsShutDown() const;

 protected:
  // Backend: arrange for `task` to run soon on the user-interface thread (post it to the event
  // loop). The task may find the window shut down; it must be run or dropped, never both.
  virtual void Post(std::function<void()> task) = 0;

 private:
  std::thread::id m_uiThread;
  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  bool m_shutDown = false;
};
