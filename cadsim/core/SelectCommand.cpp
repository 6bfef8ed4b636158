// SELECT: an object selection whose only result is the previous selection set.
#include "CadCommands.h"
#include "SelectionPrompt.h"

namespace {

// Adapts SelectionPrompt to the CadCommand interface: typed answers and picked sets go to the same
// prompt object, so both build up one set. When Answer returns true, the prompt has already stored
// any non-empty set in the context.
class SelectCommand : public CadCommand {
public:
    explicit SelectCommand(CadContext& cad) : selection_(cad) {}
    std::string Name() const override { return "SELECT"; }
    std::string Prompt() const override { return SelectionPrompt::kPrompt; }
    UserInput Wants() const override { return UserInput::Selection; }
    bool Answer(const std::string& answer) override { return selection_.Answer(answer); }
    void Pick(const SelectionSet& entities) override { selection_.Pick(entities); }

private:
    SelectionPrompt selection_;
};

}  // namespace

std::unique_ptr<CadCommand> MakeSelectCommand(CadContext& cad) { return std::make_unique<SelectCommand>(cad); }
