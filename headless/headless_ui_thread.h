// The user-interface thread of the headless runner: a queue of handed-over steps that the
// runner's thread works off while it waits for a run to end.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "platform/controls/ui_thread.h"

class CHeadlessUiThread : public CUiThread {
 public:
  // Runs the steps handed over so far; waits up to `timeout` for the first one when there is
  // none. Returns the number of steps run. Call on the user-interface thread only.
  int RunPending(std::chrono::milliseconds timeout = std::chrono::milliseconds(0));

  // Runs handed-over steps until `done()` holds (checked after every step and on every wake).
  void RunUntil(const std::function<bool()>& done);

  // Wakes a RunPending/RunUntil that waits, so that it checks its condition again.
  void Wake();

 protected:
  void Post(std::function<void()> task) override;

 private:
  std::mutex m_mutex;
  std::condition_variable m_posted;
  std::deque<std::function<void()>> m_queue;
  bool m_woken = false;
};
