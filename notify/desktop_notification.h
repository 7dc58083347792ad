// A desktop notification through the freedesktop notification service
// (org.freedesktop.Notifications) on the session D-Bus.
#pragma once

#include <string>

#include "platform/result/result.h"

// Shows `summary` and `body` (UTF-8) as a notification of the application "Pelk". The session
// bus is the one DBUS_SESSION_BUS_ADDRESS names, else $XDG_RUNTIME_DIR/bus when it is there;
// nothing is started to find one. Fails (NotFound) without a session bus or a notification
// service on it, and (Io) when the service refuses the call, and says why.
CResult<void> ShowDesktopNotification(const std::string& summary, const std::string& body);
