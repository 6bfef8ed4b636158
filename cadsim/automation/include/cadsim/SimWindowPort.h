#pragma once
// The CAD's main window as the window operations see it. Headless, the stand-in keeps the
// state itself; with a display the real window is minimised, restored and raised. The
// scenario's user can minimise it and let another program take the foreground.
class SimWindowPort {
public:
    virtual ~SimWindowPort() = default;
    virtual bool IsIconic() = 0;
    virtual void Restore() = 0;
    virtual void SetForeground() = 0;
    virtual void Minimise() = 0;
    virtual void LoseForeground() = 0;

    // SetForeground calls still to be refused, as a system refuses them while another
    // program holds the foreground.
    int foregroundRefusals = 0;
};

class HeadlessWindow : public SimWindowPort {
public:
    bool IsIconic() override { return minimised; }
    void Restore() override { minimised = false; }
    void SetForeground() override { foreground = true; }
    void Minimise() override {
        minimised = true;
        foreground = false;
    }
    void LoseForeground() override { foreground = false; }

    bool minimised = false;
    bool foreground = false;
};
