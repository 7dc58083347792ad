/*
 * Hands observed runs from their callers to one recording thread and answers history look-ups on a
 * second thread. Submit queues a run under m_mutex; Record takes the runs in order and writes each
 * with no lock held. Look-ups have a queue, mutex and condition of their own, and read through a
 * separate read-only connection. Both sides meet at m_opened: nothing is read until the recording
 * thread has tried to open the file. The first failure stays in m_failure, and later runs are
 * dropped.
 */
#include "history/history_recorder.h"

#include <chrono>

std::int64_t CHistoryRecorder::SystemTime() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

CHistoryRecorder::CHistoryRecorder(std::string path, CClock clock, int busyTimeoutMs,
                                   std::function<void()> onOff)
    : m_path(std::move(path)), m_clock(std::move(clock)), m_busyTimeoutMs(busyTimeoutMs),
      m_onOff(std::move(onOff)) {
  m_thread = std::thread([this] { Record(); });
}

// The reading thread ends first: it may still be waiting for m_opened, which only the recording
// thread sets. Look-ups not begun are dropped without calling their done, whereas queued runs are
// still written.
CHistoryRecorder::~CHistoryRecorder() {
  {
    std::lock_guard lock(m_lookUpMutex);
    m_lookUpQuit = true;
    m_lookUps.clear();
  }
  m_lookUpChanged.notify_all();
  if (m_lookUpThread.joinable()) m_lookUpThread.join();
  {
    std::lock_guard lock(m_mutex);
    m_quit = true;
  }
  m_changed.notify_all();
  m_thread.join();
}

std::int64_t CHistoryRecorder::Now() { return m_clock(); }

void CHistoryRecorder::Submit(CObservedRun run) {
  if (run.endedAt == 0) run.endedAt = m_clock();
  {
    std::lock_guard lock(m_mutex);
    if (m_failure) return;
    m_queue.push_back(std::move(run));
  }
  // Flush waits on the same condition as the recording thread, so waking a single waiter could
  // wake the wrong one.
  m_changed.notify_all();
}

void CHistoryRecorder::Flush() {
  std::unique_lock lock(m_mutex);
  // An empty queue is not enough: a run leaves it before it is written, and m_writing covers that
  // time.
  m_changed.wait(lock, [this] { return m_opened && m_queue.empty() && !m_writing; });
}

bool CHistoryRecorder::FlushFor(std::chrono::milliseconds timeout) {
  std::unique_lock lock(m_mutex);
  return m_changed.wait_for(lock, timeout,
                            [this] { return m_opened && m_queue.empty() && !m_writing; });
}

std::optional<CError> CHistoryRecorder::TakeFailure() {
  std::lock_guard lock(m_mutex);
  if (!m_failure || m_failureTaken) return std::nullopt;
  m_failureTaken = true;
  return m_failure;
}

CResult<std::optional<CProductHistory>> CHistoryRecorder::History(const std::string& link) {
  {
    std::lock_guard lock(m_mutex);
    if (!m_opened) return CError{EErrorKind::Io, m_path + ": not open yet"};
  }
  std::lock_guard lock(m_readMutex);
  // A failed open leaves m_reader null, so the next call tries again.
  if (!m_reader) {
    auto opened = CPriceHistory::Open(m_path, CPriceHistory::EAccess::ReadOnly, m_busyTimeoutMs);
    if (!opened) return opened.Error();
    m_reader = std::move(opened.Value());
  }
  return m_reader->History(link);
}

void CHistoryRecorder::LookUp(std::string link, CLookUpDone done) {
  {
    std::lock_guard lock(m_lookUpMutex);
    m_lookUps.push_back({std::move(link), std::move(done)});
    if (!m_lookUpThread.joinable()) m_lookUpThread = std::thread([this] { LookUps(); });
  }
  m_lookUpChanged.notify_all();
}

void CHistoryRecorder::WaitForLookUps() {
  std::unique_lock lock(m_lookUpMutex);
  m_lookUpChanged.wait(lock, [this] { return m_lookUps.empty() && !m_lookingUp; });
}

void CHistoryRecorder::CancelLookUps() {
  std::unique_lock lock(m_lookUpMutex);
  m_lookUps.clear();
  // Must not be called from within a done: m_lookingUp stays true until that done returns, so the
  // wait would never end.
  m_lookUpChanged.wait(lock, [this] { return !m_lookingUp; });
}

// The reading thread: answers the look-ups in turn, each once the file is open.
void CHistoryRecorder::LookUps() {
  {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_opened; });
  }
  for (;;) {
    std::unique_lock lock(m_lookUpMutex);
    m_lookUpChanged.wait(lock, [this] { return m_lookUpQuit || !m_lookUps.empty(); });
    if (m_lookUpQuit) return;
    CLookUp lookUp = std::move(m_lookUps.front());
    m_lookUps.pop_front();
    m_lookingUp = true;
    lock.unlock();
    lookUp.done(History(lookUp.link));
    lock.lock();
    m_lookingUp = false;
    lock.unlock();
    m_lookUpChanged.notify_all();
  }
}

// The recording thread: opens the file, then writes the runs as they come until it is told to
// quit and nothing is left. After a failure the runs are dropped.
void CHistoryRecorder::Record() {
  auto opened = CPriceHistory::Open(m_path, CPriceHistory::EAccess::ReadWrite, m_busyTimeoutMs);
  std::unique_ptr<CPriceHistory> history;
  {
    std::lock_guard lock(m_mutex);
    if (opened)
      history = std::move(opened.Value());
    else
      m_failure = opened.Error();
    m_opened = true;
  }
  m_changed.notify_all();
  if (!history && m_onOff) m_onOff();
  for (;;) {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_quit || !m_queue.empty(); });
    // Woken with an empty queue means m_quit; with runs left, quitting waits until they are taken.
    if (m_queue.empty()) return;
    CObservedRun run = std::move(m_queue.front());
    m_queue.pop_front();
    // Reached by runs queued before the open failed; each is dropped, and the notice lets Flush
    // see the queue empty.
    if (m_failure) {
      m_changed.notify_all();
      continue;
    }
    m_writing = true;
    lock.unlock();
    CResult<void> recorded = history->Record(run);
    lock.lock();
    m_writing = false;
    if (!recorded) {
      m_failure = CError{recorded.Error().kind, m_path + ": " + recorded.Error().reason,
                         recorded.Error().code};
      // Cleared under the lock that set m_failure, so no Submit can slip a run in between.
      m_queue.clear();
      lock.unlock();
      m_changed.notify_all();
      // Called with the lock released, so that the callback can call TakeFailure.
      if (m_onOff) m_onOff();
      continue;
    }
    m_changed.notify_all();
  }
}
