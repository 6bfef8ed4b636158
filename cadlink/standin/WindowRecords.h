#pragma once
// Which server owns a window, and which window was last made the foreground window.
// Owners are keyed by the low 32 bits of a handle, all that clients keep of a CAD's window.
#include <optional>
#include <string>

#include "cadlink/Platform.h"

namespace standin {

void RecordWindowOwner(WindowHandle window, const std::string& classId);
// Forgets the window only while classId still owns it.
void ForgetWindowOwner(WindowHandle window, const std::string& classId);
std::optional<std::string> WindowOwner(WindowHandle window);

void RecordForegroundWindow(WindowHandle window);
// 0 when nothing has been made the foreground window yet.
WindowHandle RecordedForegroundWindow();

}  // namespace standin
