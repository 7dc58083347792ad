// Dialog units of the main dialog to pixels, at the scale of res/dialog_template.h (the dialog's
// 10-point fixed-pitch font at 96 DPI). Every edge is mapped on its own and rounded to the
// nearest pixel, so controls that touch in units touch in pixels too.
#pragma once

#include "res/dialog_template.h"

struct CPixelRect {
  int x, y, cx, cy;
  bool operator==(const CPixelRect&) const = default;
};

constexpr int MapDialogUnits(int units, int pixels, int unitsTotal) {
  // Rounds halves away from zero, as the platform's dialog manager does.
  long long scaled = 2LL * units * pixels;
  long long result = (scaled >= 0 ? scaled + unitsTotal : scaled - unitsTotal) / (2LL * unitsTotal);
  return static_cast<int>(result);
}

constexpr int DialogXToPixels(int x) { return MapDialogUnits(x, kScalePixelsX, kScaleUnitsX); }
constexpr int DialogYToPixels(int y) {
  return MapDialogUnits(y, kClientHeightPx, kDialogHeightUnits);
}

constexpr CPixelRect DialogRectToPixels(int x, int y, int cx, int cy) {
  int left = DialogXToPixels(x), top = DialogYToPixels(y);
  return {left, top, DialogXToPixels(x + cx) - left, DialogYToPixels(y + cy) - top};
}
