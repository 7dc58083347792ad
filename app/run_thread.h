// The one search run or vendor comparison under way: the worker thread it runs on and the guard
// that lets only one start at a time; its steps go to the user-interface thread by that
// thread's own hand-over (CUiThread). Knows nothing of what a run does; the dialog and the
// store's StartSearch give it the work.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/controls/ui_thread.h"

class CRunThread {
 public:
  explicit CRunThread(CUiThread& ui) : m_ui(ui) {}
  ~CRunThread();  // Stop()
  CRunThread(const CRunThread&) = delete;
  CRunThread& operator=(const CRunThread&) = delete;

  // True while a run is under way. Cleared on the user-interface thread, by the step that
  // ends the run.
  bool IsBusy() const { return m_busy; }
  bool IsStopping() const { return m_stopping; }
  bool CanStart() const { return !m_busy && !m_stopping; }

  // Runs `body` on the worker thread as the one run under way, then `endStep` (if any) on the
  // user-interface thread in the step that ends it. False, and nothing runs, when a run is
  // under way already or the thread is stopping. Called on the user-interface thread.
  bool Start(std::function<void()> body, std::function<void()> endStep = {});

  // Called on the user-interface thread with true when a run starts and false when it has
  // ended (the window greys out the commands that would start another).
  std::function<void(bool busy)> onBusyChanged;

  // The window is closing: later starts are refused, `abortTransfers` ends the fetches under
  // way, the hand-over shuts down and the worker thread is waited for; it touches nothing after
  // this returns. Safe to call more than once.
  void Stop(const std::function<void()>& abortTransfers = {});

 private:
  void RunJobs();

  CUiThread& m_ui;
  std::atomic<bool> m_busy{false};
  std::atomic<bool> m_stopping{false};
  // Started by the first run and kept for the next ones (a new thread per run costs more than
  // a search's own work); it takes one job at a time from m_job.
  std::thread m_worker;
  std::mutex m_jobMutex;
  std::condition_variable m_jobPosted;
  std::function<void()> m_job;
  bool m_workerQuits = false;
};
