#pragma once
// The user of a headless run, played from a scenario. Steps are taken in order as the CAD
// needs the user; busy, reject, quiescent-after and the window steps (minimise,
// foreground-away) take effect as soon as the steps before them have been used (those at
// the top at once). A step that does not fit what the
// CAD waits for is logged and left in place; without steps the user does nothing (a pick is
// cancelled, since GetPoint cannot wait for nobody).
#include <cstddef>
#include <vector>

#include "cadsim/CadSession.h"
#include "cadsim/Scenario.h"
#include "cadsim/SimWindowPort.h"

class ScenarioUser : public SimUser {
public:
    ScenarioUser(std::vector<ScenarioStep> steps, CadSession& session, SimWindowPort& window);

    void Turn(CadSession& session) override;
    std::optional<SimPoint> PickPoint(CadSession& session, const std::string& prompt) override;

private:
    const ScenarioStep* Current() const { return next_ < steps_.size() ? &steps_[next_] : nullptr; }
    void Use(CadSession& session);
    void ApplyGateSteps(CadSession& session);
    bool ApplyWindowStep(ScenarioStep::Kind kind);
    void CloseDialog(CadSession& session);
    void Mismatch(CadSession& session, const char* needed);

    SimWindowPort& window_;
    std::vector<ScenarioStep> steps_;
    std::size_t next_ = 0;
    std::size_t reportedMismatch_ = static_cast<std::size_t>(-1);
};
