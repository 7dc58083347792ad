// How the desktop knows the program's windows and finds their icon and menu entry: on X11 the
// application name is the windows' class, which the desktop entry names as StartupWMClass; on
// Wayland the desktop entry's name is the windows' application ID.
#pragma once

// Sets the application's name, version and desktop entry; once the QApplication exists.
void SetDesktopIdentity();
