/*
 * Drives the recorder against a clock set by hand, then against a file that is no database. Runs
 * go in through Submit. Flush comes before the test looks at the stored history or the failure, so
 * that the runs submitted so far have been dealt with.
 */
#include "history/history_recorder.h"

#include <atomic>

#include "tests/history/history_fixture.h"
#include "tests/support/failure_of.h"

TEST_F(HistoryTest, TheRecorderWritesRunsAtTheTimesItsClockGives) {
  std::int64_t now = 1000;
  {
    CHistoryRecorder recorder(m_path, [&now] { return now; });
    for (int price : {500, 500, 450}) {
      recorder.Submit({recorder.Now(), {Product("/p", price)}});
      now += 86400;
    }
    recorder.Flush();
    auto stored = recorder.History("/p");
    ASSERT_TRUE(stored && stored.Value());
    // Three runs give two changes: 500 is seen at 1000 and 87400 and takes one row, 450 starts the
    // second at 173800.
    ASSERT_EQ(stored.Value()->changes.size(), 2u);
    EXPECT_EQ(stored.Value()->changes[0].lastSeen, 1000 + 86400);
    EXPECT_EQ(stored.Value()->changes[1].firstSeen, 1000 + 2 * 86400);
    recorder.Submit({now, {Product("/q", 7)}});  // left for the end
    EXPECT_FALSE(recorder.TakeFailure());
  }
  // No Flush followed /q, so finding it here shows that the recorder's destructor stores what is
  // still waiting.
  auto history = OpenOrFail();
  ASSERT_TRUE(history);
  EXPECT_TRUE(history->History("/q").Value());
}

// A store that cannot be opened turns recording off once: one report of why, runs dropped.
TEST_F(HistoryTest, TheRecorderTurnsOffOnceWhenTheFileCannotBeUsed) {
  WriteFile("not a database");
  std::atomic<int> offs{0};
  CHistoryRecorder recorder(m_path, CHistoryRecorder::SystemTime, 5000, [&offs] { ++offs; });
  recorder.Submit({1, {Product("/p", 1)}});
  recorder.Flush();
  std::optional<CError> why = recorder.TakeFailure();
  ASSERT_TRUE(why);
  EXPECT_NE(why->reason.find("not a database"), std::string::npos) << why->reason;
  // TakeFailure hands the report over once, so a second call finds nothing.
  EXPECT_FALSE(recorder.TakeFailure());
  EXPECT_EQ(offs, 1);
  EXPECT_TRUE(FailureOf(recorder.History("/p")));
  EXPECT_EQ(FileBytes(), "not a database");
}
