// The recording of runs on a thread of its own: a run hands over what it saw and goes on; the
// thread opens the file and writes each run in one transaction. A store that cannot be opened
// or written turns recording off, keeps why, and costs the runs nothing more.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "history/price_history.h"
#include "platform/result/result.h"

class CHistoryRecorder {
 public:
  using CClock = std::function<std::int64_t()>;  // seconds since 1970
  static std::int64_t SystemTime();

  // Opens `path` on the recording thread, which starts now. `onOff` runs on that thread when
  // recording turns off.
  explicit CHistoryRecorder(std::string path, CClock clock = SystemTime, int busyTimeoutMs = 5000,
                            std::function<void()> onOff = {});
  ~CHistoryRecorder();  // writes what was handed over, then ends the thread
  CHistoryRecorder(const CHistoryRecorder&) = delete;
  CHistoryRecorder& operator=(const CHistoryRecorder&) = delete;

  const std::string& Path() const { return m_path; }
  std::int64_t Now() const { return m_clock(); }

  // Returns at once; the run is written in the background (or dropped when recording is off).
  void Submit(CObservedRun run);
  // Waits until every run handed over so far is written or dropped.
  void Flush();

  // Once recording is off: why, the first time it is asked; nothing afterwards.
  std::optional<CError> TakeFailure();

  // The stored history of a product, through a reading connection of its own that waits for a
  // lock no longer than a moment; fails while the file is not open yet or could not be opened.
  CResult<std::optional<CProductHistory>> History(const std::string& link);

 private:
  void Record();

  const std::string m_path;
  const CClock m_clock;
  const int m_busyTimeoutMs;
  const std::function<void()> m_onOff;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<CObservedRun> m_queue;
  bool m_writing = false;  // a run taken from the queue is being written
  bool m_opened = false;   // the file is open (or failed to open: m_failure)
  bool m_quit = false;
  std::optional<CError> m_failure;  // recording is off, and why
  bool m_failureTaken = false;
  std::mutex m_readMutex;
  std::unique_ptr<CPriceHistory> m_reader;
  std::thread m_thread;
};
