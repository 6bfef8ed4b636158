#include "cadlink/OwnWindow.h"

// Win32 brings ZEPRA's windows to the front (ComPlatform::ForceForeground); the window's own
// activator has nothing to do here.
void SetOwnWindowActivator(OwnWindowActivator) {}
