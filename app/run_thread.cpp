#include "app/run_thread.h"

CRunThread::~CRunThread() { Stop(); }

bool CRunThread::Start(std::function<void()> body, std::function<void()> endStep) {
  if (!CanStart()) return false;
  m_busy = true;
  if (onBusyChanged) onBusyChanged(true);
  {
    std::lock_guard lock(m_jobMutex);
    m_job = [this, body = std::move(body), endStep = std::move(endStep)] {
      body();
      bool handedOver = m_ui.Invoke([this, &endStep] {
        if (endStep) endStep();
        if (onBusyChanged) onBusyChanged(false);
        m_busy = false;
      });
      if (handedOver) return;
      if (endStep) endStep();  // the window is closing: its thread waits for this one
      m_busy = false;
    };
  }
  m_jobPosted.notify_one();
  if (!m_worker.joinable()) m_worker = std::thread([this] { RunJobs(); });
  return true;
}

// A job posted before the worker is told to quit still runs (it finds the run stopping).
void CRunThread::RunJobs() {
  std::unique_lock lock(m_jobMutex);
  for (;;) {
    m_jobPosted.wait(lock, [this] { return m_job || m_workerQuits; });
    if (!m_job) return;
    std::function<void()> job = std::move(m_job);
    m_job = nullptr;
    lock.unlock();
    job();
    job = nullptr;  // what the job holds goes before the next one is taken
    lock.lock();
  }
}

void CRunThread::Stop(const std::function<void()>& abortTransfers) {
  m_stopping = true;
  if (abortTransfers) abortTransfers();
  m_ui.Shutdown();
  {
    std::lock_guard lock(m_jobMutex);
    m_workerQuits = true;
  }
  m_jobPosted.notify_one();
  if (m_worker.joinable()) m_worker.join();
}
