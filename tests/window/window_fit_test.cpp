// The window on a laptop's screen, whose size the platform's configuration sets (see
// tests/window/CMakeLists.txt): centred on it, the window and every control it shows lie
// inside the screen, with the plan of "나눠 사기" in the vendor list's place and without.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <set>
#include <vector>

#include "res/button_pictures.h"
#include "res/dialog_template.h"
#include "res/resource.h"
#include "window/qt/main_window.h"

namespace {

// Room for a window manager's title bar and a desktop's panel, which the offscreen platform
// does not draw: a window that leaves this much free fits under a desktop too.
constexpr int kTitleBarPx = 40;
constexpr int kPanelPx = 48;

QSize ExpectedScreen() {
  const QStringList size = qEnvironmentVariable("PELK_TEST_SCREEN").split(u'x');
  return size.size() == 2 ? QSize(size[0].toInt(), size[1].toInt()) : QSize();
}

QRect GlobalRect(const QWidget& widget) {
  return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

TEST(WindowFit, TheWindowAndEveryControlItShowsLieOnTheScreen) {
  QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_TRUE(screen);
  ASSERT_EQ(screen->geometry().size(), ExpectedScreen()) << "the screen configuration was not read";
  const QRect area = screen->geometry();

  CMainWindow window;
  window.CenterOnScreen();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QRect frame = window.frameGeometry();
  EXPECT_TRUE(area.contains(frame))
      << frame.x() << ',' << frame.y() << ' ' << frame.width() << 'x' << frame.height();
  EXPECT_LE(frame.height() + kTitleBarPx + kPanelPx, area.height());

  const std::set<int> split = {IDC_SPLIT_LIST, IDC_SPLIT_SUMMARY, IDC_DELIVERY_FEE,
                               IDC_FREE_DELIVERY, IDC_SPLIT_OPTION};
  for (bool planShown : {false, true}) {
    SCOPED_TRACE(planShown ? "plan shown" : "vendor list shown");
    window.ShowSplitPlan(planShown);
    int buttons = 0;
    std::vector<const QWidget*> others;
    for (const CControlTemplate& control : MainDialogTemplate().controls) {
      const QWidget* widget = window.Controls().Widget(control.id);
      ASSERT_TRUE(widget);
      const bool inPlan = split.count(control.id) > 0;
      const bool expected = control.id == IDC_VENDOR_LIST ? !planShown : !inPlan || planShown;
      EXPECT_EQ(widget->isVisible(), expected) << control.id;
      if (!widget->isVisible()) continue;
      EXPECT_TRUE(area.contains(GlobalRect(*widget))) << control.id;
      EXPECT_TRUE(window.rect().contains(widget->geometry())) << control.id;
      if (qobject_cast<const QAbstractButton*>(widget) && control.kind == EControlKind::PushButton)
        ++buttons;
      if (!inPlan) others.push_back(widget);
    }
    EXPECT_EQ(buttons, kButtonCount);
    // The plan's controls take the vendor list's place and no other control's.
    for (int id : split) {
      for (const QWidget* other : others) {
        if (planShown) {
          EXPECT_FALSE(window.Controls().Widget(id)->geometry().intersects(other->geometry()))
              << id << " covers " << other->accessibleName().toStdString();
        }
      }
    }
  }
}

}  // namespace
