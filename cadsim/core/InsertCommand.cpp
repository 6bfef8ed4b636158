// -INSERT: a DXF file as a block. The file name (in double quotes when it holds a space), then
// the insertion point, typed or picked, with "S" (scale) and "R" (rotation) before it. The
// block definition and the block reference are added when the point is given; a scale of 0 is
// asked again. When the drawing already holds a block of that name the CAD first asks whether
// to redefine it; only Y or Yes goes on, anything else keeps the old block and ends the
// command, so the answers that a client sends after the file name then fall out of step as on
// a real CAD.
#include <filesystem>

#include "AsciiCase.h"
#include "BlockDefinition.h"
#include "CadCommands.h"
#include "cadsim/DrawingFromDxf.h"
#include "cadsim/SimDrawing.h"

namespace {

constexpr const char* kNonZeroScale = "0 以外の値を指定してください";

class InsertCommand : public CadCommand {
public:
    explicit InsertCommand(CadContext& cad) : cad_(cad) {}
    std::string Name() const override { return "-INSERT"; }

    std::string Prompt() const override {
        switch (stage_) {
        case Stage::BlockName: return "ブロック名を入力 または [?]: ";
        case Stage::Redefine:
            return "ブロック \"" + insert_.block + "\" は既に存在します．再定義しますか？ [はい(Y)/いいえ(N)] <N>: ";
        case Stage::Scale: return "XYZ 軸の尺度を指定 <1>: ";
        case Stage::Rotation: return "回転角度を指定 <0>: ";
        case Stage::Point: break;
        }
        return "挿入位置を指定 または [尺度(S)/回転(R)]: ";
    }
    UserInput Wants() const override { return stage_ == Stage::Point ? UserInput::Point : UserInput::None; }

    bool Answer(const std::string& answer) override {
        switch (stage_) {
        case Stage::BlockName: return AnswerBlockName(answer);
        case Stage::Redefine: return AnswerRedefine(answer);
        case Stage::Scale: return AnswerScale(answer);
        case Stage::Rotation: return AnswerNumber(answer, insert_.rotationDeg);
        case Stage::Point: break;
        }
        return AnswerPoint(answer);
    }

private:
    enum class Stage { BlockName, Redefine, Point, Scale, Rotation };

    bool AnswerBlockName(const std::string& answer) {
        if (answer.empty()) return false;
        if (!std::filesystem::is_regular_file(answer)) {
            cad_.log.Event("file not found", answer);
            return true;
        }
        std::string problem;
        file_ = LoadDrawing(answer, &problem);
        if (!problem.empty()) cad_.log.Event("DxfReport", problem);
        insert_.block = BlockNameOfPath(answer);
        stage_ = FindBlock(cad_.drawing, insert_.block) ? Stage::Redefine : Stage::Point;
        return false;
    }

    bool AnswerRedefine(const std::string& answer) {
        const std::string yes = UpperAscii(answer);
        if (yes == "Y" || yes == "YES") {
            stage_ = Stage::Point;
            return false;
        }
        cad_.log.Event("block kept", insert_.block);
        return true;
    }

    bool AnswerNumber(const std::string& answer, double& into) {
        if (!answer.empty()) {
            auto number = ParseNumber(answer);
            if (!number) {
                cad_.log.Event("invalid number", answer);
                return false;
            }
            into = *number;
        }
        stage_ = Stage::Point;
        return false;
    }

    // A zero scale would flatten the block to a point: refused and asked again, as a real CAD does.
    bool AnswerScale(const std::string& answer) {
        if (ParseNumber(answer) == 0.0) {
            cad_.log.Write(
                JsonLine().Text("event", "invalid scale").Text("text", answer).Text("message", kNonZeroScale));
            return false;
        }
        return AnswerNumber(answer, insert_.scale.x);
    }

    bool AnswerPoint(const std::string& answer) {
        std::string option = UpperAscii(answer);
        if (option == "S") {
            stage_ = Stage::Scale;
        } else if (option == "R") {
            stage_ = Stage::Rotation;
        } else if (auto point = ParsePoint(answer)) {
            Insert(*point);
            return true;
        } else if (!answer.empty()) {
            cad_.log.Event("invalid point", answer);
        }
        return false;
    }

    void Insert(const SimPoint& at) {
        insert_.position = at;
        insert_.scale.y = insert_.scale.z = insert_.scale.x;
        DefineBlockFromFile(cad_.drawing, insert_.block, file_);
        cad_.drawing.entities.push_back(SimEntity{"0", "BYLAYER", 256, false, {0, 0, 1}, insert_});
        cad_.log.Write(JsonLine()
                           .Text("event", "inserted")
                           .Text("block", insert_.block)
                           .Text("point", PointText(at))
                           .Number("scale", insert_.scale.x)
                           .Number("rotation", insert_.rotationDeg)
                           .Number("count", static_cast<double>(file_.entities.size())));
    }

    CadContext& cad_;
    Stage stage_ = Stage::BlockName;
    SimDrawing file_;
    SimInsert insert_;
};

}  // namespace

std::unique_ptr<CadCommand> MakeInsertCommand(CadContext& cad) { return std::make_unique<InsertCommand>(cad); }
