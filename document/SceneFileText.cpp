/*
 * Builds the whole text of a scene file in memory, in the current version, row by row in the order
 * that SceneParser reads. SceneWriter goes through the content once and checks pictures, layers,
 * the layer and colour of lines, and view names before it writes them. A failed check throws
 * SceneFileError through Refuse, so the caller gets either the complete text or none.
 */
#include "SceneFileText.h"

#include <charconv>
#include <cstdlib>
#include <sstream>
#include <unordered_set>

#include "SceneFileFormat.h"
#include "SceneNameText.h"
#include "text/ShownText.h"
#include "text/Utf8.h"

namespace {

// For a double, to_chars writes the shortest text that reads back as the same value, so 0.1 stays
// 0.1. Such a text has at most 24 characters, so the buffer of 32 is enough and the error code
// needs no test.
template <typename Number>
std::string NumberText(Number value) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);  // locale-free
}

std::string SwitchText(bool on) { return on ? "1" : "0"; }

class SceneWriter {
public:
    SceneWriter(const std::string& path, const SceneFileContent& content) : path_(path), content_(content) {}

    std::string Text() {
        const Scene& scene = content_.scene;
        const ViewSettings& view = content_.view;
        // A change to these rows or their order needs the same change in SceneParser::Parse.
        out_ << kSceneMagic << ' ' << NumberText(kSceneVersion) << '\n'
             << "MaxHeight " << NumberText(scene.MaxHeight) << '\n'
             << "Camera " << NumberText(scene.CameraX) << ' ' << NumberText(scene.CameraY) << ' '
             << NumberText(scene.CameraZ) << '\n'
             << "Pan " << NumberText(view.pan) << '\n'
             << "Swing " << NumberText(view.swing) << '\n'
             << "Parallel " << SwitchText(view.parallel) << '\n'
             << "Visible " << SwitchText(view.visible[0]) << ' ' << SwitchText(view.visible[1]) << ' '
             << SwitchText(view.visible[2]) << '\n';
        WritePicture(content_.picture);
        WriteLayers();
        WriteSet("RightLines", scene.RightLines);
        WriteSet("LeftLines", scene.LeftLines);
        WriteSet("PlanLines", scene.PlanLines);
        WriteNamedViews();
        out_ << "END\n";
        return out_.str();
    }

private:
    [[noreturn]] void Refuse(const std::string& why) const {
        throw SceneFileError("シーンファイルを書けません: " + text::QuotedText(path_) + ": " + why);
    }

    std::string Name(std::string_view name, const std::string& whose) const {
        std::optional<std::string> written = WrittenName(name);
        // WrittenName gives nothing for such a name; Refuse does not return, so the value below is
        // there.
        if (!written) Refuse(whose + "の名前 " + text::QuotedText(name) + " が UTF-8 ではありません");
        return std::move(*written);
    }

    // Uses the same ValidSectionDistance and ValidAngleOfView as the parser, so both sides keep
    // one rule. The text in whose starts the message: empty for the document's own picture, the
    // view's name for a named one.
    void CheckPicture(const PictureOptions& picture, const std::string& whose) const {
        if (!ValidSectionDistance(picture.sectionDistance))
            Refuse(whose + "断面距離 " + NumberText(picture.sectionDistance) + " は 0 より大きい有限の数ではありません");
        if (!ValidAngleOfView(picture.angleOfView))
            Refuse(whose + "画角 " + NumberText(picture.angleOfView) + " は 0 より大きく 180 より小さい数ではありません");
    }

    void WritePicture(const PictureOptions& picture) {
        CheckPicture(picture, "");
        out_ << "HiddenLines " << SwitchText(picture.hiddenLines) << '\n'
             << "SectionDistance " << NumberText(picture.sectionDistance) << '\n'
             << "AngleOfView " << NumberText(picture.angleOfView) << '\n'
             << "KeepLayers " << SwitchText(picture.keepLayers) << '\n';
    }

    void WriteLayers() {
        const std::vector<SceneLayer>& layers = content_.scene.Layers;
        // The empty test comes first, since layers[0] needs an element; the parser demands the
        // same first layer.
        if (layers.empty() || layers[0].name != "0") Refuse("最初の画層が \"0\" ではありません");
        if (layers.size() > kMostSceneLayers) Refuse("画層が " + std::to_string(kMostSceneLayers) + " より多くあります");
        out_ << "Layers " << NumberText(layers.size()) << '\n';
        for (const SceneLayer& layer : layers) {
            // A negative colour is judged by its magnitude: -7 passes as 7, while 0 and 256 are
            // refused.
            const int magnitude = std::abs(int{layer.colour});
            if (magnitude < 1 || magnitude > 255)
                Refuse("画層 " + text::QuotedText(layer.name) + " の色 " + NumberText(layer.colour) + " は色番号ではありません");
            out_ << Name(layer.name, "画層") << ' ' << NumberText(layer.colour) << '\n';
        }
    }

    void WriteSet(const char* name, const TLineSet& set) {
        out_ << name << ' ' << NumberText(set.size()) << '\n';
        for (const Tacline& line : set) {
            // Layers are referred to by index, so with 3 layers 0 to 2 are allowed.
            if (line.layer >= content_.scene.Layers.size())
                Refuse(std::string(name) + " の線の画層 " + NumberText(line.layer) + " が画層の表にありません");
            if (line.colour < kColourByBlock || line.colour > kColourByLayer)
                Refuse(std::string(name) + " の線の色 " + NumberText(line.colour) + " は 0～256 ではありません");
            for (double v : {line.stpt.x, line.stpt.y, line.stpt.z, line.edpt.x, line.edpt.y, line.edpt.z})
                out_ << NumberText(v) << ' ';
            // The parser accepts only the set's own men: 0, 1 and 2 in the order the sets are
            // written.
            out_ << NumberText(line.men) << ' ' << NumberText(line.layer) << ' ' << NumberText(line.colour) << '\n';
        }
    }

    void CheckViewName(const std::string& name, std::unordered_set<std::string_view>& names) const {
        if (name.empty()) Refuse("名前付きビューの名前が空です");
        // Length is measured only in valid UTF-8; a malformed name passes this test and is refused
        // by Name, with the fitting message.
        if (text::IsValidUtf8(name) && NameLength(name) > kLongestViewName)
            Refuse("名前付きビューの名前 " + text::QuotedText(name) + " が " + std::to_string(kLongestViewName) + " 文字より長いです");
        // The set holds views of the names in content_, which outlives it, so name must stay a
        // reference; a copy would leave them dangling.
        if (!names.insert(name).second) Refuse("名前付きビュー " + text::QuotedText(name) + " が 2 つあります");
    }

    void WriteNamedViews() {
        const std::vector<NamedView>& views = content_.namedViews;
        if (views.size() > kMostNamedViews)
            Refuse("名前付きビューが " + std::to_string(kMostNamedViews) + " より多くあります");
        out_ << "NamedViews " << NumberText(views.size()) << '\n';
        std::unordered_set<std::string_view> names;
        for (const NamedView& view : views) {
            CheckViewName(view.name, names);
            CheckPicture(view.picture, "名前付きビュー " + text::QuotedText(view.name) + " の");
            // Ten values follow the name, in the order of kNamedViewFields, by which the parser
            // picks them.
            out_ << Name(view.name, "名前付きビュー") << ' ' << NumberText(view.CameraX) << ' '
                 << NumberText(view.CameraY) << ' ' << NumberText(view.CameraZ) << ' ' << NumberText(view.pan) << ' '
                 << NumberText(view.swing) << ' ' << SwitchText(view.parallel) << ' '
                 << SwitchText(view.picture.hiddenLines) << ' ' << NumberText(view.picture.sectionDistance) << ' '
                 << NumberText(view.picture.angleOfView) << ' ' << SwitchText(view.picture.keepLayers) << '\n';
        }
    }

    const std::string& path_;
    const SceneFileContent& content_;
    std::ostringstream out_;
};

}  // namespace

std::string SceneFileText(const std::string& path, const SceneFileContent& content) {
    return SceneWriter(path, content).Text();
}
