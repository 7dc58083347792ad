// Hand-over of the worker's steps to the Qt event loop.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <atomic>
#include <thread>

#include "window/qt/qt_ui_thread.h"

TEST(QtUiThreadTest, AStepRunsOnTheEventLoopsThreadAndInvokeWaitsForIt) {
  CQtUiThread ui;
  std::atomic<bool> returned{false};
  bool ranOnUiThread = false;
  bool result = false;
  std::thread worker([&] {
    result = ui.Invoke([&] { ranOnUiThread = QThread::currentThread() == qApp->thread(); });
    returned = true;
  });
  EXPECT_TRUE(QTest::qWaitFor([&] { return returned.load(); }, 10000));
  worker.join();
  EXPECT_TRUE(result);
  EXPECT_TRUE(ranOnUiThread);
}

TEST(QtUiThreadTest, ShutdownReleasesAWaitingWorkerAndDropsItsStep) {
  CQtUiThread ui;
  std::atomic<bool> ran{false};
  bool result = true;
  std::atomic<bool> posted{false};
  std::thread worker([&] {
    posted = true;
    result = ui.Invoke([&] { ran = true; });
  });
  // The event loop does not run here, so the step cannot have run before the shutdown.
  while (!posted) std::this_thread::yield();
  ui.Shutdown();
  worker.join();
  QCoreApplication::processEvents();
  EXPECT_FALSE(result);
  EXPECT_FALSE(ran);
  EXPECT_FALSE(ui.Invoke([&] { ran = true; }));
  EXPECT_FALSE(ran);
}
