// What a screen reader says for each control of the main window: its row and its role, in the
// words the window shows (the painted labels and the captions on the button pictures).
#pragma once

#include <QString>

// The accessible name of a control of template 102; empty for an ID the template lacks.
QString AccessibleName(int controlId);

// The tooltip of a control whose label does not say all it does; empty for the others.
QString ControlToolTip(int controlId);
