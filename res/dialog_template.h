// Dialog template 102: every control of the main dialog, its kind and its place in dialog
// units, in template order (which is the tab order). Both front ends build the window from it.
#pragma once

#include <vector>

enum class EControlKind {
  PushButton,    // a picture button (the caption is not shown)
  DropDownList,  // combo box: drop-down list; the height is that of the open list
  SimpleCombo,   // combo box: always-open one-line list (the total and product information)
  ListView,      // report view
  ProgressBar,   // smooth, with a border
  Edit,          // one line, auto-scrolling
  CheckBox,      // automatic; its caption is shown unless it is empty (then painted beside it)
  DatePicker,    // short date, calendar drop-down aligned right
};

struct CControlTemplate {
  int id;
  EControlKind kind;
  int x, y, cx, cy;     // dialog units
  const char* caption;  // UTF-8; the push buttons' captions name them but are not shown
  bool defaultButton = false;
  bool rightAligned = false;  // text aligned right (the total display, the amounts)
  bool numeric = false;       // an edit box that takes digits alone (an amount in won)
};

struct CDialogTemplate {
  const char* caption;   // UTF-8, "Pelk " with its trailing blank
  const char* fontName;  // UTF-8, "굴림체"
  int fontPoints;
  int cx, cy;  // dialog units
  std::vector<CControlTemplate> controls;
};

const CDialogTemplate& MainDialogTemplate();

// The main dialog's size, written here alone: the template, the Qt window's mapping of dialog
// units, the pictures' sizes and the script that paints the artwork (res/art/make_background.py)
// all read it. Each value is a number or a sum of the names above it.
//
// The template's size in dialog units.
constexpr int kDialogWidthUnits = 699;
constexpr int kDialogHeightUnits = 388;
// The dialog's 10-point font makes 699 x 388 dialog units 1223 x 631 pixels at 96 DPI: the size
// of the background picture, which ends at the vendor list's panel.
constexpr int kScaleUnitsX = 699;
constexpr int kScalePixelsX = 1223;
// Client area of the main dialog at 96 DPI, in pixels: the background picture, over which the
// plan of "나눠 사기" is painted where it takes the vendor list's place. It fits a screen of
// 1280 x 800 with the window's frame.
constexpr int kBackgroundWidthPx = kScalePixelsX;
constexpr int kClientWidthPx = kBackgroundWidthPx;
constexpr int kClientHeightPx = 631;
// The template's width maps to the client's, rounded to the nearest pixel.
static_assert((2 * kDialogWidthUnits * kScalePixelsX + kScaleUnitsX) / (2 * kScaleUnitsX) ==
                  kClientWidthPx,
              "the background fills the dialog's width");
