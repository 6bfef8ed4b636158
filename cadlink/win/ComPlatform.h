#pragma once
// The platform on Windows: the class registry and running objects of COM, and Win32 windows.
#include "cadlink/Platform.h"

class ComPlatform : public AutomationPlatform {
public:
    std::optional<std::string> ClassFromProgID(const std::string& progId) override;
    AutomationRef ActiveObject(const std::string& classId) override;

    bool IsIconic(WindowHandle window) override;
    void Restore(WindowHandle window) override;
    void SetForeground(WindowHandle window) override;
    WindowHandle Foreground() override;
    void SendEscape() override;
    void SleepMs(int milliseconds) override;
    void ForceForeground(WindowHandle window) override;
};
