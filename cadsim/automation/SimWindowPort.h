#pragma once
// The CAD's main window as the window operations see it. Headless, the stand-in keeps the
// state itself; with a display the real window is minimised, restored and raised.
class SimWindowPort {
public:
    virtual ~SimWindowPort() = default;
    virtual bool IsIconic() = 0;
    virtual void Restore() = 0;
    virtual void SetForeground() = 0;
};

class HeadlessWindow : public SimWindowPort {
public:
    bool IsIconic() override { return minimised; }
    void Restore() override { minimised = false; }
    void SetForeground() override { foreground = true; }

    bool minimised = false;
    bool foreground = false;
};
