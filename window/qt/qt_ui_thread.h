// The user-interface thread of the Qt window: a handed-over step is queued to the Qt event loop
// and runs there.
#pragma once

#include <memory>

#include "platform/controls/ui_thread.h"

class QObject;

class CQtUiThread : public CUiThread {
 public:
  // Construct on the thread that runs the QApplication's event loop.
  CQtUiThread();
  ~CQtUiThread() override;

 protected:
  void Post(std::function<void()> task) override;

 private:
  std::unique_ptr<QObject> m_context;  // lives on the UI thread; queued calls run on it
};
