#include "quote/display_combo.h"

#include "platform/controls/controls.h"

void ShowDisplayText(CControls& controls, int id, const std::string& text) {
  // Emptied whole rather than by deleting entry 0 alone, so the display never holds two.
  controls.ComboResetContent(id);
  controls.ComboAddString(id, text);
  controls.ComboSetCurSel(id, 0);
}
