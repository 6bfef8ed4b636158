#pragma once
// ZEPRA's own windows are brought to the front inside this process: ForceForeground calls the
// activator that the main window installs (restore when minimised, raise, activate) and then
// records the window as the foreground window of this user.
#include <functional>

#include "Platform.h"

using OwnWindowActivator = std::function<void(WindowHandle window)>;
void SetOwnWindowActivator(OwnWindowActivator activator);
