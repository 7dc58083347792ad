#include "platform/controls/ui_thread.h"

#include <memory>

CUiThread::CUiThread() : m_uiThread(std::this_thread::get_id()) {}

namespace {
struct CHandOver {
  bool started = false;
  bool done = false;
};
}  // namespace

bool CUiThread::Invoke(const std::function<void()>& step) {
  if (IsUiThread()) {
    if (IsShutDown()) return false;
    step();
    return true;
  }
  auto handOver = std::make_shared<CHandOver>();
  {
    std::lock_guard lock(m_mutex);
    if (m_shutDown) return false;
  }
  // The posted task refers to `step` only while this call is still waiting for it: it checks
  // and marks `started` under the lock, and Invoke never returns between those two moments.
  Post([this, handOver, &step] {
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
