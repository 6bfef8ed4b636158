#pragma once
// The automation objects of the stand-in CAD: the application (ActiveDocument, HWND, the
// state getter of the ProgID's kind), the document (SendCommand, Utility), the utility
// (GetPoint), the state object (IsQuiescent) and the window object (IsIconic, Restore,
// SetForeground, SendEscape).
// Member names compare without regard to case, as with COM. Every call is logged; calls on
// all but the window object pass the session's call gate first.
#include <string>

#include "cadlink/Automation.h"
#include "cadsim/CadSession.h"
#include "cadlink/Platform.h"
#include "cadsim/SimWindowPort.h"

struct SimObjects {
    AutomationRef application;
    AutomationRef window;
};

SimObjects MakeSimObjects(CadSession& session, const std::string& progId, WindowHandle handle, SimWindowPort& window);
