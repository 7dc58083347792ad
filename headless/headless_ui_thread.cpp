/*
 * Post and Wake change the shared state under the mutex and then notify; the run methods swap the
 * whole queue out and run it unlocked, so a task may itself call Post.
 */
#include "headless/headless_ui_thread.h"

void CHeadlessUiThread::Post(std::function<void()> task) {
  {
    std::lock_guard lock(m_mutex);
    m_queue.push_back(std::move(task));
  }
  m_posted.notify_all();
}

void CHeadlessUiThread::Wake() {
  {
    std::lock_guard lock(m_mutex);
    m_woken = true;
  }
  m_posted.notify_all();
}

int CHeadlessUiThread::RunPending(std::chrono::milliseconds timeout) {
  std::deque<std::function<void()>> ready;
  {
    std::unique_lock lock(m_mutex);
    if (m_queue.empty() && timeout.count() > 0)
      m_posted.wait_for(lock, timeout, [this] { return !m_queue.empty() || m_woken; });
    m_woken = false;
    ready.swap(m_queue);
  }
  for (auto& task : ready) task();
  return static_cast<int>(ready.size());
}

void CHeadlessUiThread::RunUntil(const std::function<bool()>& done) {
  while (!done()) {
    std::unique_lock lock(m_mutex);
    m_posted.wait(lock, [this] { return !m_queue.empty() || m_woken; });
    m_woken = false;
    std::deque<std::function<void()>> ready;
    ready.swap(m_queue);
    lock.unlock();
    // The whole batch runs before done() is asked again; steps posted meanwhile wait for the next
    // round.
    for (auto& task : ready) task();
  }
}
