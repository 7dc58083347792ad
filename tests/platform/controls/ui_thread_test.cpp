// Steps handed over to the user-interface thread without waiting for them.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "headless/headless_ui_thread.h"

// The worker waits for the second step before the first, so each pending step has to keep its own
// outcome, whatever order the waits come in.
TEST(UiThreadTest, StepsHandedOverWithoutWaitingRunInOrderAndAreWaitedForLater) {
  CHeadlessUiThread ui;
  std::vector<int> ran;
  bool results[2] = {};
  std::thread worker([&] {
    CUiThread::CPendingStep first = ui.BeginInvoke([&] { ran.push_back(1); });
    CUiThread::CPendingStep second = ui.BeginInvoke([&] { ran.push_back(2); });
    results[1] = ui.EndInvoke(second);
    results[0] = ui.EndInvoke(first);
  });
  // The steps run on this thread, so it must serve them before joining a worker that waits for
  // them.
  ui.RunUntil([&] { return ran.size() == 2; });
  worker.join();
  EXPECT_EQ(ran, std::vector<int>({1, 2}));
  EXPECT_TRUE(results[0]);
  EXPECT_TRUE(results[1]);
}

TEST(UiThreadTest, APendingStepIsDroppedAtShutdownAndItsWaitEnds) {
  CHeadlessUiThread ui;
  bool ran = false;
  CUiThread::CPendingStep pending;
  // Joining before anything has run shows that BeginInvoke returns without waiting.
  std::thread([&] { pending = ui.BeginInvoke([&] { ran = true; }); }).join();
  EXPECT_TRUE(pending.IsPending());
  ui.Shutdown();
  // Starts as true so that the false below can only come from EndInvoke.
  bool result = true;
  std::thread([&] { result = ui.EndInvoke(pending); }).join();
  ui.RunPending();
  EXPECT_FALSE(result);
  EXPECT_FALSE(ran);
  EXPECT_FALSE(pending.IsPending());
  EXPECT_FALSE(ui.EndInvoke(pending));  // nothing pending any more
}
