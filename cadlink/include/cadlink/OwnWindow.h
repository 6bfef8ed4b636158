#pragma once
// ZEPRA's own windows brought to the front. Off Windows that happens inside this process:
// ForceForeground calls the activator that the main window installs (restore when minimised,
// raise, activate) and then records the window as the foreground window of this user. On
// Windows, Win32 brings them to the front and the activator is not called.
#include <functional>

#include "cadlink/Platform.h"

using OwnWindowActivator = std::function<void(WindowHandle window)>;
void SetOwnWindowActivator(OwnWindowActivator activator);
