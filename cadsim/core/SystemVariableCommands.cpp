// LASTPOINT and FILEDIA: system variables set from the command line. An empty answer keeps
// the value; an answer that does not fit asks again.
#include "CadCommands.h"

namespace {

// Works on the shared context by reference, so a new point is visible to other holders of the
// context as soon as Answer stores it. Returning false keeps the command running for another
// answer.
class LastPointCommand : public CadCommand {
public:
    explicit LastPointCommand(CadContext& cad) : cad_(cad) {}
    std::string Name() const override { return "LASTPOINT"; }
    // Built at each call, so the angle brackets show the value as it is now.
    std::string Prompt() const override { return "LASTPOINT の新しい値を入力 <" + PointText(cad_.lastPoint) + ">: "; }
    bool Answer(const std::string& answer) override {
        if (answer.empty()) return true;
        auto point = ParsePoint(answer);
        if (!point) {
            cad_.log.Event("invalid point", answer);
            return false;
        }
        // Reached only with a parsed point; a refused answer leaves lastPoint untouched.
        cad_.lastPoint = *point;
        cad_.log.Write(JsonLine().Text("event", "lastpoint").Text("point", PointText(*point)));
        return true;
    }

private:
    CadContext& cad_;
};

// Translates between the boolean fileDialogs and the texts "1" and "0", in the prompt as well as
// in the answer.
class FileDialogCommand : public CadCommand {
public:
    explicit FileDialogCommand(CadContext& cad) : cad_(cad) {}
    std::string Name() const override { return "FILEDIA"; }
    std::string Prompt() const override {
        return std::string("FILEDIA の新しい値を入力 <") + (cad_.fileDialogs ? "1" : "0") + ">: ";
    }
    bool Answer(const std::string& answer) override {
        if (answer.empty()) return true;
        // Compares the exact text, so "01" or "on" is logged and refused, and the flag stays as it
        // was.
        if (answer != "0" && answer != "1") {
            cad_.log.Event("invalid value", answer);
            return false;
        }
        // Only "0" or "1" gets here, so anything that is not "1" means off.
        cad_.fileDialogs = answer == "1";
        cad_.log.Write(JsonLine().Text("event", "filedia").Text("value", answer));
        return true;
    }

private:
    CadContext& cad_;
};

}  // namespace

std::unique_ptr<CadCommand> MakeLastPointCommand(CadContext& cad) { return std::make_unique<LastPointCommand>(cad); }
std::unique_ptr<CadCommand> MakeFileDialogCommand(CadContext& cad) { return std::make_unique<FileDialogCommand>(cad); }
