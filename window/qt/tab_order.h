// The order in which Tab walks the main window's controls: the category rows from top to
// bottom, each as its search button, filter, product list and info button; then the commands
// below and beside them; the two displays at the top come last, one Shift+Tab away from the
// first row.
#pragma once

#include <vector>

// Control IDs of template 102, every control that takes the keyboard focus once (one that the
// order does not place yet comes after the commands, in template order).
std::vector<int> MainWindowTabOrder();
