// DXFOUT: the file name (".dxf" added when it lacks it), then the options: "O" selects the
// objects to write (without it the whole drawing is written), "V" the version (only 2000 is
// written), and a number of decimal places 0 to 16 (or an empty answer for 16) writes the
// file and ends the command. With FILEDIA 1, typed (not run from Lisp), it opens a modal file
// dialog instead of asking for the name; the user can only cancel it, which cancels the
// command and writes nothing.
#include <optional>
#include <string_view>

#include "AsciiCase.h"
#include "CadCommands.h"
#include "cadsim/Dxf2000Writer.h"
#include "cadsim/SaveDrawing.h"
#include "SelectionPrompt.h"
#include "cadsim/WindowSelection.h"

namespace {

constexpr int kDefaultDecimals = 16;

std::optional<int> Decimals(const std::string& answer) {
    auto number = ParseNumber(answer);
    if (!number || *number != static_cast<int>(*number) || *number < 0 || *number > 16) return std::nullopt;
    return static_cast<int>(*number);
}

// As a real CAD does, a name that does not end in ".dxf" (in any case) gets it added, other
// extensions included: "x" and "x.txt" write "x.dxf" and "x.txt.dxf".
std::string WithDxfExtension(const std::string& name) {
    constexpr std::string_view kExtension = ".DXF";
    const bool has = name.size() >= kExtension.size() && UpperAscii(name).ends_with(kExtension);
    return has ? name : name + ".dxf";
}

class DxfOutCommand : public CadCommand {
public:
    explicit DxfOutCommand(CadContext& cad) : cad_(cad) {
        if (cad.fileDialogs && !cad.lispRuns) {
            stage_ = Stage::FileDialog;
            cad_.log.Event("file dialog", Name());
        }
    }
    std::string Name() const override { return "DXFOUT"; }
    bool DialogOpen() const override { return stage_ == Stage::FileDialog; }

    std::string Prompt() const override {
        switch (stage_) {
        case Stage::FileDialog: return "ファイル ダイアログで名前を指定してください．";
        case Stage::FileName: return "ファイル名を入力: ";
        case Stage::Objects: return SelectionPrompt::kPrompt;
        case Stage::Version: return "DXF のバージョンを入力 [2000] <2000>: ";
        case Stage::Options: break;
        }
        return "精度の小数点以下の桁数を入力 (0 ～ 16) または [オブジェクト(O)/バイナリ(B)/バージョン(V)] <16>: ";
    }
    UserInput Wants() const override { return stage_ == Stage::Objects ? UserInput::Selection : UserInput::None; }
    void Pick(const SelectionSet& entities) override {
        if (selection_) selection_->Pick(entities);
    }

    bool Answer(const std::string& answer) override {
        switch (stage_) {
        case Stage::FileDialog: return false;  // the dialog takes no typed answers
        case Stage::FileName: return AnswerFileName(answer);
        case Stage::Objects: return AnswerObjects(answer);
        case Stage::Version: return AnswerVersion(answer);
        case Stage::Options: break;
        }
        return AnswerOptions(answer);
    }

private:
    enum class Stage { FileDialog, FileName, Options, Objects, Version };

    bool AnswerFileName(const std::string& answer) {
        if (answer.empty()) return false;
        path_ = WithDxfExtension(answer);
        stage_ = Stage::Options;
        return false;
    }
    bool AnswerObjects(const std::string& answer) {
        if (selection_->Answer(answer)) stage_ = Stage::Options;
        return false;
    }
    bool AnswerVersion(const std::string& answer) {
        std::string version = UpperAscii(answer);
        if (version.empty() || version == "2000") {
            stage_ = Stage::Options;
        } else {
            cad_.log.Event("unsupported DXF version", answer);
        }
        return false;
    }
    bool AnswerOptions(const std::string& answer) {
        std::string option = UpperAscii(answer);
        if (option == "O") {
            selection_.emplace(cad_);
            stage_ = Stage::Objects;
            return false;
        }
        if (option == "V") {
            stage_ = Stage::Version;
            return false;
        }
        std::optional<int> decimals = answer.empty() ? kDefaultDecimals : Decimals(answer);
        if (!decimals) {
            cad_.log.Event("invalid option", answer);
            return false;
        }
        Write(*decimals);
        return true;
    }

    void Write(int decimals) {
        SelectionSet entities = selection_ ? selection_->Picked() : SelectAllEntities(cad_.drawing);
        bool saved = SaveText(path_, WriteDxf2000(cad_.drawing, entities, decimals));
        cad_.log.Write(JsonLine()
                           .Text("event", saved ? "dxfout" : "dxfout failed")
                           .Text("path", path_)
                           .Number("count", static_cast<double>(entities.size()))
                           .Number("decimals", decimals));
    }

    CadContext& cad_;
    Stage stage_ = Stage::FileName;
    std::string path_;
    std::optional<SelectionPrompt> selection_;
};

}  // namespace

std::unique_ptr<CadCommand> MakeDxfOutCommand(CadContext& cad) { return std::make_unique<DxfOutCommand>(cad); }
