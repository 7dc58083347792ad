// The recording of runs on a thread of its own: a run hands over what it saw and goes on; the
// thread opens the file and writes each run in one transaction. A store that cannot be opened
// or written turns recording off, keeps why, and costs the runs nothing more. Look-ups of a
// product's history run on a reading thread of their own, so that nobody who asks waits for
// the file (another program may hold a lock on it).
#pragma once

#include <chrono>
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

// How long a wait for the runs to be written goes unsaid; a longer one is told to the user.
constexpr std::chrono::milliseconds kHistoryQuietWait{1000};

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
  // The clock's time, for a run that starts now, as the clock gives it: where a run lies among
  // the others is the file's to tell (price_history.h).
  std::int64_t Now();

  // Returns at once; the run is written in the background (or dropped when recording is off).
  // A run without its end's time takes the clock's.
  void Submit(CObservedRun run);
  // Waits until every run handed over so far is written or dropped.
  void Flush();
  // The same, for `timeout` at most; whether they are.
  bool FlushFor(std::chrono::milliseconds timeout);

  // Once recording is off: why, the first time it is asked; nothing afterwards.
  std::optional<CError> TakeFailure();

  // The stored history of a product, through a reading connection of its own; fails while the
  // file is not open yet or could not be opened.
  CResult<std::optional<CProductHistory>> History(const std::string& link);

  // The same, asked of the reading thread: returns at once; `done` runs on that thread with the
  // answer, once the file is open (or could not be opened).
  using CLookUpDone = std::function<void(CResult<std::optional<CProductHistory>>)>;
  void LookUp(std::string link, CLookUpDone done);
  // Waits until every look-up asked for so far has called its `done`.
  void WaitForLookUps();
  // Drops the look-ups not begun yet and waits for the one under way: no `done` runs after.
  void CancelLookUps();

 private:
  void Record();
  void LookUps();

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
  struct CLookUp {
    std::string link;
    CLookUpDone done;
  };
  std::mutex m_lookUpMutex;
  std::condition_variable m_lookUpChanged;
  std::deque<CLookUp> m_lookUps;
  bool m_lookingUp = false;  // a look-up taken from the queue is under way
  bool m_lookUpQuit = false;
  std::thread m_lookUpThread;  // started with the first look-up
  std::thread m_thread;
};
