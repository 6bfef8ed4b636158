#pragma once
// The operations with which the workflows reach the running CAD.
#include <functional>
#include <string>

#include "cadlink/Automation.h"
#include "cadlink/Platform.h"

// Shows a message with an OK button; the window installs a message box, tools print.
using MessageHandler = std::function<void(const std::string& text)>;
void SetConnectionMessageHandler(MessageHandler handler);

enum class CadKind { GcadBelow24, Gcad24On, Zwcad, Auto, Other };
CadKind CadKindOf(const std::string& progId);
const char* StateMemberOf(CadKind kind);  // "GetGcadState", "GetAcadState", "GetZcadState"

// False with the message "ProgID（クラス文字列）: "…" は無効です．" for an unregistered ProgID,
// false without a message when nothing runs.
bool IsTargetCADActive(const std::string& targetProgId);
// The running application object of the ProgID; throws AutomationError when there is none.
AutomationRef RunningCadObject(const std::string& progId);
// Polls the CAD's state object until IsQuiescent answers true, servicing messages.
void WaitCADQuiescent(const std::string& progId, AutomationObject& application, int intervalMs);
void ForceForeground(WindowHandle window);
// Before a command goes to the CAD: restores its window when minimised (then 500 ms), makes
// it the foreground window and, when it is, sends Escape (then 200 ms) to cancel whatever
// command runs there.
void BringCadWindowToFront(WindowHandle cadWindow);
// The way back to the CAD from the server-busy dialog: restores the window that
// BringCadWindowToFront last brought forward when it is minimised, and makes it the foreground
// window. Nothing before the first BringCadWindowToFront.
void SwitchToCadWindow();
// Gives up in the CAD what it waits for (a point, a selection): brings the same window forward
// as SwitchToCadWindow does and, when it is the foreground window, sends Escape to it. Makes no
// call to the CAD's automation object, so it may run inside the message filter.
void CancelInCad();

// The span in which the user picks a point in the CAD (GetPoint): the call waits for the user,
// and the registered message filter never offers it as a CAD that does not answer.
class UserPicksInCad {
public:
    UserPicksInCad();
    ~UserPicksInCad();
    UserPicksInCad(const UserPicksInCad&) = delete;
    UserPicksInCad& operator=(const UserPicksInCad&) = delete;
};

// The platform that the operations above use; nullptr (the default) means CurrentPlatform().
// Tests put a scripted platform here.
void UseAutomationPlatform(AutomationPlatform* platform);
