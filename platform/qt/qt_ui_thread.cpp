/*
 * Posts tasks to the constructing thread's event loop; those still queued when m_pContext dies are
 * dropped.
 */
#include "platform/qt/qt_ui_thread.h"

#include <QMetaObject>
#include <QObject>

CQtUiThread::CQtUiThread() : m_pContext(std::make_unique<QObject>()) {}

CQtUiThread::~CQtUiThread() { Shutdown(); }

void CQtUiThread::Post(std::function<void()> task) {
  QMetaObject::invokeMethod(m_pContext.get(), std::move(task), Qt::QueuedConnection);
}
