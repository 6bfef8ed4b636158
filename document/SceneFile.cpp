#include "document/SceneFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/AtomicReplace.h"
#include "platform/NativePath.h"
#include "platform/WholeFile.h"
#include "text/ShownText.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFirstLine = "ZEPRA-SCENE 1";
constexpr std::string_view kMagic = "ZEPRA-SCENE";
constexpr int kLineFields = 7;                               // x1 y1 z1 x2 y2 z2 men
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";  // as editors on Windows save UTF-8

template <typename Number>
std::string NumberText(Number value) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);  // locale-free
}

void WriteSet(std::ostringstream& out, const char* name, const TLineSet& set) {
    out << name << ' ' << set.size() << '\n';
    for (const Tacline& line : set) {
        for (double v : {line.stpt.x, line.stpt.y, line.stpt.z, line.edpt.x, line.edpt.y, line.edpt.z})
            out << NumberText(v) << ' ';
        out << NumberText(line.men) << '\n';
    }
}

std::string SceneText(const Scene& scene, const ViewSettings& view) {
    std::ostringstream out;
    out << kFirstLine << '\n'
        << "MaxHeight " << NumberText(scene.MaxHeight) << '\n'
        << "Camera " << NumberText(scene.CameraX) << ' ' << NumberText(scene.CameraY) << ' '
        << NumberText(scene.CameraZ) << '\n'
        << "Pan " << NumberText(view.pan) << '\n'
        << "Swing " << NumberText(view.swing) << '\n'
        << "Parallel " << (view.parallel ? 1 : 0) << '\n';
    WriteSet(out, "RightLines", scene.RightLines);
    WriteSet(out, "LeftLines", scene.LeftLines);
    WriteSet(out, "PlanLines", scene.PlanLines);
    out << "END\n";
    return out.str();
}

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while ((start = line.find_first_not_of(" \t", start)) != std::string_view::npos) {
        const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
        words.push_back(line.substr(start, end - start));
        start = end;
    }
    return words;
}

// What the file holds is quoted back escaped and cut: it may be binary garbage or a huge word.
std::string Quoted(std::string_view text) { return text::QuotedText(text); }

// Reads the text line by line in the one order that the writer writes; every fault is
// reported with the number of the line where it shows.
class SceneParser {
public:
    SceneParser(const std::string& path, std::string_view text) : path_(path), text_(text) {
        if (text_.starts_with(kByteOrderMark)) rest_ = kByteOrderMark.size();
    }

    SceneFileContent Parse() {
        ReadFirstLine();
        SceneFileContent content;
        content.scene.MaxHeight = Coordinate(Keyed("MaxHeight", 1)[1]);
        const std::vector<std::string_view> camera = Keyed("Camera", 3);
        content.scene.CameraX = Whole(camera[1]);
        content.scene.CameraY = Whole(camera[2]);
        content.scene.CameraZ = Whole(camera[3]);
        content.view.pan = Real(Keyed("Pan", 1)[1]);
        content.view.swing = Real(Keyed("Swing", 1)[1]);
        content.view.parallel = Switch(Keyed("Parallel", 1)[1]);
        content.scene.RightLines = LineSet("RightLines", 0);
        content.scene.LeftLines = LineSet("LeftLines", 1);
        content.scene.PlanLines = LineSet("PlanLines", 2);
        Keyed("END", 0);
        if (NextLine()) Fail("END の後に余分な行があります");
        return content;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw SceneFileError("シーンファイル " + Quoted(path_) + " の " + std::to_string(lineNumber_) +
                             " 行目: " + what);
    }

    // The next line without its line end; nullopt at the end of the text.
    std::optional<std::string_view> NextLine() {
        ++lineNumber_;
        if (rest_ >= text_.size()) return std::nullopt;
        const std::size_t end = std::min(text_.find('\n', rest_), text_.size());
        std::string_view line = text_.substr(rest_, end - rest_);
        rest_ = end + 1;
        if (!line.empty() && line.back() == '\r')  // saved by an editor on Windows
            line.remove_suffix(1);
        return line;
    }

    std::vector<std::string_view> WordsOfNextLine(const std::string& expected) {
        const std::optional<std::string_view> line = NextLine();
        if (!line) Fail("ファイルが途中で終わっています（" + expected + "があるはずです）");
        return Words(*line);
    }

    void ReadFirstLine() {
        const std::vector<std::string_view> words = WordsOfNextLine(Quoted(kFirstLine));
        if (words.size() == 2 && words[0] == kMagic && words[1] != "1")
            Fail("版 " + Quoted(words[1]) + " のシーンファイルは読めません（読めるのは版 1 です）");
        if (words.size() != 2 || words[0] != kMagic)
            Fail("シーンファイルではありません（1 行目は " + Quoted(kFirstLine) + " のはずです）");
    }

    // A line "keyword value…" with exactly valueCount values; the words, keyword first.
    std::vector<std::string_view> Keyed(const std::string& keyword, std::size_t valueCount) {
        const std::vector<std::string_view> words = WordsOfNextLine(Quoted(keyword) + " の行");
        if (words.empty() || words[0] != keyword) Fail(Quoted(keyword) + " の行があるはずです");
        if (words.size() != valueCount + 1)
            Fail(Quoted(keyword) + " の値は " + std::to_string(valueCount) + " 個のはずですが " +
                 std::to_string(words.size() - 1) + " 個あります");
        return words;
    }

    // Every line of a set belongs to the set's view, whose men it carries.
    TLineSet LineSet(const std::string& name, std::int32_t men) {
        const std::string_view countText = Keyed(name, 1)[1];
        std::size_t count = 0;
        if (!ReadsAll(countText, count)) Fail("線の本数ではありません: " + Quoted(countText));
        TLineSet set;
        for (std::size_t i = 0; i < count; ++i) set.push_back(Line(name, men));
        return set;
    }

    Tacline Line(const std::string& setName, std::int32_t men) {
        const std::vector<std::string_view> w = WordsOfNextLine(setName + " の線");
        if (w.size() != kLineFields)
            Fail("線の値は 7 個（x1 y1 z1 x2 y2 z2 men）のはずですが " + std::to_string(w.size()) + " 個あります");
        const Tacline line{{Coordinate(w[0]), Coordinate(w[1]), Coordinate(w[2])},
                           {Coordinate(w[3]), Coordinate(w[4]), Coordinate(w[5])},
                           Whole(w[6])};
        if (line.men != men) Fail(setName + " の線の men は " + std::to_string(men) + " のはずです: " + Quoted(w[6]));
        return line;
    }

    // The whole text is one number of the type.
    template <typename Number>
    bool ReadsAll(std::string_view text, Number& value) const {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return error == std::errc() && end == text.data() + text.size();
    }

    double Real(std::string_view text) const {
        double value = 0;
        if (!ReadsAll(text, value)) Fail("数値ではありません: " + Quoted(text));
        if (!std::isfinite(value)) Fail("有限の数値ではありません: " + Quoted(text));
        return value;
    }

    double Coordinate(std::string_view text) const {
        const double value = Real(text);
        if (std::fabs(value) > kLargestCoordinate) Fail("座標が大きすぎます（絶対値 1e15 まで）: " + Quoted(text));
        return value;
    }

    std::int32_t Whole(std::string_view text) const {
        std::int32_t value = 0;
        if (!ReadsAll(text, value)) Fail("整数ではありません: " + Quoted(text));
        return value;
    }

    bool Switch(std::string_view text) const {
        if (text != "0" && text != "1") Fail("Parallel は 0 か 1 です: " + Quoted(text));
        return text == "1";
    }

    const std::string& path_;
    std::string_view text_;
    std::size_t rest_ = 0;
    int lineNumber_ = 0;
};

}  // namespace

std::optional<SceneFileContent> ReadSceneFile(const std::string& path) {
    std::error_code error;
    if (!fs::exists(platform::NativePath(path), error) && !error) return std::nullopt;
    const std::optional<std::string> text = platform::ReadWholeFile(path, error);
    if (!text) throw SceneFileError("シーンファイルを読めません: " + Quoted(path));
    return ParseSceneText(path, *text);
}

SceneFileContent ParseSceneText(const std::string& path, std::string_view text) {
    return SceneParser(path, text).Parse();
}

void WriteSceneFile(const std::string& path, const Scene& scene, const ViewSettings& view) {
    // Written beside the old file and renamed over it, so that the old file stays whole
    // until the new one is complete.
    switch (platform::ReplaceWholeFile(path, SceneText(scene, view))) {
    case platform::ReplaceResult::Replaced: return;
    case platform::ReplaceResult::TemporaryNotWritten:
        throw SceneFileError("シーンファイルを書けません: " + Quoted(path) + " の横に一時ファイルを書き込めません");
    case platform::ReplaceResult::NotReplaced:
        throw SceneFileError("シーンファイルを書けません: " + Quoted(path) + " を置き換えられません");
    }
}

std::string ProgramPathBesideScene(const std::string& scenePath) {
    return platform::Utf8FromPath(fs::absolute(platform::NativePath(scenePath)).parent_path() / "zepra");
}
