#include "platform/controls/ui_thread.h"

#include <utility>

CUiThread::CUiThread() : m_uiThread(std::this_thread::get_id()) {}

struct CUiThread::CHandOver {
  bool started = false;
  bool done = false;
};

bool CUiThread::Invoke(const std::function<void()>& step) {
  // The posted task refers to `step` only while EndInvoke still waits for it.
  CPendingStep pending = BeginInvoke([&step] { step(); });
  return EndInvoke(pending);
}

CUiThread::CPendingStep CUiThread::BeginInvoke(std::function<void()> step) {
  CPendingStep pending;
  auto handOver = std::make_shared<CHandOver>();
  pending.m_handOver = handOver;
  if (IsUiThread()) {
    if (!IsShutDown()) {
      step();
      handOver->done = true;
    }
    return pending;
  }
  {
    std::lock_guard lock(m_mutex);
    if (m_shutDown) return pending;
  }
  // The task checks and marks `started` under the lock: once the window is shut down, a step
  // that has not started never will, so EndInvoke may stop waiting for it.
  Post([this, handOver, step = std::move(step)] {
    {
      std::lock_guard lock(m_mutex);
      if (m_shutDown) return;
      handOver->started = true;
    }
    step();
    {
      std::lock_guard lock(m_mutex);
      handOver->done = true;
    }
    m_changed.notify_all();
  });
  return pending;
}

bool CUiThread::EndInvoke(CPendingStep& pending) {
  std::shared_ptr<CHandOver> handOver = std::exchange(pending.m_handOver, nullptr);
  if (!handOver) return false;
  std::unique_lock lock(m_mutex);
  m_changed.wait(lock, [&] { return handOver->done || (m_shutDown && !handOver->started); });
  return handOver->done;
}

void CUiThread::Shutdown() {
  {
    std::lock_guard lock(m_mutex);
    m_shutDown = true;
  }
  m_changed.notify_all();
}

bool CUiThread::IsShutDown() const {
  std::lock_guard lock(m_mutex);
  return m_shutDown;
}
