/*
 * Queues each posted step to the event loop of the thread that constructed the object.
 */
#include "window/qt/qt_ui_thread.h"

#include <QMetaObject>
#include <QObject>

CQtUiThread::CQtUiThread() : m_context(std::make_unique<QObject>()) {}

CQtUiThread::~CQtUiThread() { Shutdown(); }

void CQtUiThread::Post(std::function<void()> task) {
  QMetaObject::invokeMethod(m_context.get(), std::move(task), Qt::QueuedConnection);
}
