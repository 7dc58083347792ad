// The one-entry display combos (the total 1071 and the product information 1014).
#pragma once

#include <string>

class CControls;

// Replaces the display's only entry with `text` and selects it.
void ShowDisplayText(CControls& controls, int id, const std::string& text);
