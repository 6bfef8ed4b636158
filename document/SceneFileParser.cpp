/*
 * Turns the text of a scene file into a SceneFileContent, or throws a SceneFileError that names
 * the path and the line. Parse makes one forward pass: each helper takes its line through
 * NextLine, which advances rest_ and lineNumber_, splits it into words and converts them with
 * checks that end in Fail. The version from the first line decides which rows are expected, and
 * the layer table must be read before the line sets, whose rows refer to it. The words are views
 * into the caller's text, not copies.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "SceneFileFormat.h"
#include "SceneNameText.h"
#include "document/SceneFile.h"
#include "text/ShownText.h"

namespace {

// Any run of spaces and tabs separates words, so a blank line gives an empty vector; for the last
// word find_first_of may return npos, which min turns into the end of the line.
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

// A version number as the writer writes one: digits without a leading zero.
bool IsVersionNumber(std::string_view text) {
    return !text.empty() && text[0] != '0' && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A row that starts with a name: the name and the words after it.
struct NamedRow {
    std::string name;
    std::vector<std::string_view> values;
};

// Reads the text line by line in the one order that the writer writes; every fault is
// reported with the number of the line where it shows.
class SceneParser {
public:
    SceneParser(const std::string& path, std::string_view text) : path_(path), text_(text) {
        if (text_.starts_with(kSceneByteOrderMark)) rest_ = kSceneByteOrderMark.size();
    }

    SceneFileContent Parse() {
        ReadFirstLine();
        SceneFileContent content;
        // Each Keyed call consumes one line, so the order of these statements is the order of the
        // rows in the file and has to match SceneWriter::Text.
        content.scene.MaxHeight = Coordinate(Keyed("MaxHeight", 1)[1]);
        const std::vector<std::string_view> camera = Keyed("Camera", 3);
        content.scene.CameraX = Whole(camera[1]);
        content.scene.CameraY = Whole(camera[2]);
        content.scene.CameraZ = Whole(camera[3]);
        content.view.pan = Real(Keyed("Pan", 1)[1]);
        content.view.swing = Real(Keyed("Swing", 1)[1]);
        content.view.parallel = Switch("Parallel", Keyed("Parallel", 1)[1]);
        // Version 1 has none of these rows; the fields then keep the values SceneFileContent
        // starts with.
        if (version_ >= 2) {
            const std::vector<std::string_view> visible = Keyed("Visible", 3);
            for (int men = 0; men < 3; ++men) content.view.visible[men] = Switch("Visible", visible[men + 1]);
            content.picture.hiddenLines = Switch("HiddenLines", Keyed("HiddenLines", 1)[1]);
            content.picture.sectionDistance = SectionDistance(Keyed("SectionDistance", 1)[1]);
            content.picture.angleOfView = AngleOfView(Keyed("AngleOfView", 1)[1]);
            content.picture.keepLayers = Switch("KeepLayers", Keyed("KeepLayers", 1)[1]);
            content.scene.Layers = Layers();
        }
        // Set before the line sets are read, because LineOfSet checks version 2 layer numbers
        // against it.
        layerCount_ = content.scene.Layers.size();
        content.scene.RightLines = LineSet("RightLines", 0);
        content.scene.LeftLines = LineSet("LeftLines", 1);
        content.scene.PlanLines = LineSet("PlanLines", 2);
        if (version_ >= 2) content.namedViews = NamedViews();
        Keyed("END", 0);
        // The newline that ends the END row does not start another line, but a blank line after it
        // counts as surplus.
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
        // Counted before the end test, so a file that breaks off is reported at the line that
        // should have come next.
        ++lineNumber_;
        if (rest_ >= text_.size()) return std::nullopt;
        // A last line without a newline runs to the end of the text; rest_ then lies one past the
        // size, which the test above covers.
        const std::size_t end = std::min(text_.find('\n', rest_), text_.size());
        std::string_view line = text_.substr(rest_, end - rest_);
        rest_ = end + 1;
        if (!line.empty() && line.back() == '\r')  // saved by an editor on Windows
            line.remove_suffix(1);
        return line;
    }

    std::string_view Line(const std::string& expected) {
        const std::optional<std::string_view> line = NextLine();
        if (!line) Fail("ファイルが途中で終わっています（" + expected + "があるはずです）");
        return *line;
    }

    std::vector<std::string_view> WordsOfNextLine(const std::string& expected) { return Words(Line(expected)); }

    void ReadFirstLine() {
        const std::string firstLine = std::string(kSceneMagic) + " " + std::to_string(kSceneVersion);
        const std::vector<std::string_view> words = WordsOfNextLine(Quoted(firstLine));
        if (words.size() != 2 || words[0] != kSceneMagic)
            Fail("シーンファイルではありません（1 行目は " + Quoted(firstLine) + " のはずです）");
        // Compared as text, so 02 matches no version and version_ stays 0, the mark for not
        // recognised.
        for (int version = 1; version <= kSceneVersion; ++version)
            if (words[1] == std::to_string(version)) version_ = version;
        if (version_ != 0) return;
        const std::string readable = "（読めるのは版 " + std::to_string(kSceneVersion) + " までです）";
        // A well-formed number that gets here is higher than kSceneVersion: 3 is called newer,
        // while 0, 02 or abc is just unreadable.
        if (IsVersionNumber(words[1]))
            Fail("版 " + Quoted(words[1]) + " のシーンファイルは新しい ZEPRA が書いたものです" + readable);
        Fail("版 " + Quoted(words[1]) + " のシーンファイルは読めません" + readable);
    }

    void CheckValueCount(const std::string& what, std::size_t count, std::size_t expected) const {
        if (count != expected)
            Fail(what + "の値は " + std::to_string(expected) + " 個のはずですが " + std::to_string(count) + " 個あります");
    }

    // A line "keyword value…" with exactly valueCount values; the words, keyword first.
    std::vector<std::string_view> Keyed(const std::string& keyword, std::size_t valueCount) {
        const std::vector<std::string_view> words = WordsOfNextLine(Quoted(keyword) + " の行");
        if (words.empty() || words[0] != keyword) Fail(Quoted(keyword) + " の行があるはずです");
        // The keyword is not a value: "Camera 1 2" has three words and is refused for having 2
        // values instead of 3.
        CheckValueCount(Quoted(keyword) + " ", words.size() - 1, valueCount);
        return words;
    }

    // A line "keyword count" that opens a list of rows, with at most most rows.
    std::size_t Count(const std::string& keyword, const std::string& what, std::size_t most) {
        // The vector is gone after this statement, but the view points into the parsed text and
        // stays valid.
        const std::string_view text = Keyed(keyword, 1)[1];
        std::size_t count = 0;
        if (!ReadsAll(text, count)) Fail(what + "の数ではありません: " + Quoted(text));
        if (count > most) Fail(what + "が多すぎます（" + std::to_string(most) + " まで）: " + Quoted(text));
        return count;
    }

    // A row "name value…" with the fields' count of values after the name.
    NamedRow Named(const std::string& what, const SceneRowFields& fields) {
        const std::string_view line = Line(what);
        std::size_t position = std::min(line.find_first_not_of(" \t"), line.size());
        NamedRow row;
        try {
            // Moves position behind the name, where the values begin. Its own error carries no
            // line number of the file, so it is reported again through Fail.
            row.name = ReadWrittenName(line, position);
        } catch (const NameTextError& error) {
            Fail(what + ": " + error.what());
        }
        const std::string_view rest = line.substr(position);
        // A value must not touch the name, or the two would be read apart without a separator. An
        // empty rest passes here and fails the count below.
        if (!rest.empty() && rest[0] != ' ' && rest[0] != '\t') Fail(what + "の名前の後に空白がありません");
        row.values = Words(rest);
        if (row.values.size() != fields.count)
            Fail(what + "の値は名前の後に " + std::to_string(fields.count) + " 個（" + std::string(fields.names) +
                 "）のはずですが " + std::to_string(row.values.size()) + " 個あります");
        return row;
    }

    std::vector<SceneLayer> Layers() {
        const std::size_t count = Count("Layers", "画層", kMostSceneLayers);
        if (count == 0) Fail("画層が 1 つもありません（最初は画層 \"0\" です）");
        std::vector<SceneLayer> layers;
        for (std::size_t i = 0; i < count; ++i) {
            NamedRow row = Named("画層", kLayerFields);
            // Lines refer to these rows by position, starting at 0, so their order is kept.
            if (i == 0 && row.name != "0") Fail("最初の画層は \"0\" のはずです: " + Quoted(row.name));
            const std::int32_t colour = Whole(row.values[0]);
            if (colour == 0 || std::abs(colour) > 255)
                Fail("画層の色は 1～255（消えている画層は負）のはずです: " + Quoted(row.values[0]));
            layers.push_back({std::move(row.name), static_cast<std::int16_t>(colour)});
        }
        return layers;
    }

    // Every line of a set belongs to the set's view, whose men it carries.
    TLineSet LineSet(const std::string& name, std::int32_t men) {
        const std::string_view countText = Keyed(name, 1)[1];
        std::size_t count = 0;
        if (!ReadsAll(countText, count)) Fail("線の本数ではありません: " + Quoted(countText));
        TLineSet set;
        // The count has no upper limit, so nothing is reserved for it: a huge count over a short
        // file ends at the missing line, with memory used only for rows that exist.
        for (std::size_t i = 0; i < count; ++i) set.push_back(LineOfSet(name, men));
        return set;
    }

    Tacline LineOfSet(const std::string& setName, std::int32_t men) {
        const std::vector<std::string_view> w = WordsOfNextLine(setName + " の線");
        const SceneRowFields& fields = version_ >= 2 ? kLineFields : kVersion1LineFields;
        if (w.size() != fields.count)
            Fail("線の値は " + std::to_string(fields.count) + " 個（" + std::string(fields.names) + "）のはずですが " +
                 std::to_string(w.size()) + " 個あります");
        Tacline line{{Coordinate(w[0]), Coordinate(w[1]), Coordinate(w[2])},
                     {Coordinate(w[3]), Coordinate(w[4]), Coordinate(w[5])},
                     Whole(w[6])};
        // The number repeats what the set already says, 0 for RightLines, 1 for LeftLines and 2
        // for PlanLines, so a row under the wrong heading is caught here.
        if (line.men != men) Fail(setName + " の線の men は " + std::to_string(men) + " のはずです: " + Quoted(w[6]));
        // Version 1 rows end after men, and layer and colour keep the defaults of Tacline.
        if (version_ >= 2) {
            const std::int32_t layer = Whole(w[7]);
            if (layer < 0 || static_cast<std::size_t>(layer) >= layerCount_)
                Fail(setName + " の線の画層 " + Quoted(w[7]) + " は画層の表にありません（0～" +
                     std::to_string(layerCount_ - 1) + "）");
            const std::int32_t colour = Whole(w[8]);
            if (colour < kColourByBlock || colour > kColourByLayer)
                Fail(setName + " の線の色は 0～256 のはずです: " + Quoted(w[8]));
            // Narrowed only after the range checks, which saw the full 32-bit values: 65536 cut to
            // 16 bits would pass as layer 0.
            line.layer = static_cast<std::uint16_t>(layer);
            line.colour = static_cast<std::int16_t>(colour);
        }
        return line;
    }

    std::vector<NamedView> NamedViews() {
        const std::size_t count = Count("NamedViews", "名前付きビュー", kMostNamedViews);
        std::vector<NamedView> views;
        // Keeps the line where each name was first used, for the message, and spares a search
        // through the earlier views for every row.
        std::unordered_map<std::string, int> lineOfName;
        for (std::size_t i = 0; i < count; ++i) {
            NamedRow row = Named("名前付きビュー", kNamedViewFields);
            if (row.name.empty()) Fail("名前付きビューの名前が空です");
            if (NameLength(row.name) > kLongestViewName)
                Fail("名前付きビューの名前が長すぎます（" + std::to_string(kLongestViewName) + " 文字まで）");
            if (const auto [at, added] = lineOfName.emplace(row.name, lineNumber_); !added)
                Fail("名前付きビュー " + Quoted(row.name) + " は " + std::to_string(at->second) + " 行目にもあります");
            views.push_back(View(std::move(row)));
        }
        return views;
    }

    NamedView View(NamedRow row) const {
        // Named has checked that there are exactly ten values, in the order of kNamedViewFields.
        const std::vector<std::string_view>& v = row.values;
        NamedView view;
        view.name = std::move(row.name);
        view.CameraX = Whole(v[0]);
        view.CameraY = Whole(v[1]);
        view.CameraZ = Whole(v[2]);
        view.pan = Real(v[3]);
        view.swing = Real(v[4]);
        view.parallel = Switch("Parallel", v[5]);
        view.picture.hiddenLines = Switch("HiddenLines", v[6]);
        view.picture.sectionDistance = SectionDistance(v[7]);
        view.picture.angleOfView = AngleOfView(v[8]);
        view.picture.keepLayers = Switch("KeepLayers", v[9]);
        return view;
    }

    // The whole text is one number of the type.
    template <typename Number>
    bool ReadsAll(std::string_view text, Number& value) const {
        // from_chars ignores the locale and accepts neither leading blanks nor a plus sign. It
        // stops at the first character that does not fit, so 12x reads as 12 and only the end test
        // refuses it.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return error == std::errc() && end == text.data() + text.size();
    }

    double Real(std::string_view text) const {
        double value = 0;
        if (!ReadsAll(text, value)) Fail("数値ではありません: " + Quoted(text));
        // from_chars accepts inf and nan as doubles; a number out of range such as 1e999 has
        // already failed above.
        if (!std::isfinite(value)) Fail("有限の数値ではありません: " + Quoted(text));
        return value;
    }

    double Coordinate(std::string_view text) const {
        const double value = Real(text);
        // Real has already refused nan, which would slip through this comparison.
        if (std::fabs(value) > kLargestCoordinate) Fail("座標が大きすぎます（絶対値 1e15 まで）: " + Quoted(text));
        return value;
    }

    double SectionDistance(std::string_view text) const {
        const std::optional<double> value = ValidSectionDistance(Real(text));
        if (!value) Fail("断面距離は 0 より大きい数のはずです: " + Quoted(text));
        return *value;
    }

    double AngleOfView(std::string_view text) const {
        const std::optional<double> value = ValidAngleOfView(Real(text));
        if (!value) Fail("画角は 0 より大きく 180 より小さい数のはずです: " + Quoted(text));
        return *value;
    }

    std::int32_t Whole(std::string_view text) const {
        std::int32_t value = 0;
        if (!ReadsAll(text, value)) Fail("整数ではありません: " + Quoted(text));
        return value;
    }

    bool Switch(const std::string& keyword, std::string_view text) const {
        if (text != "0" && text != "1") Fail(keyword + " は 0 か 1 です: " + Quoted(text));
        return text == "1";
    }

    const std::string& path_;
    std::string_view text_;
    std::size_t rest_ = 0;
    // The line read last, counting from 1; 0 before the first.
    int lineNumber_ = 0;
    int version_ = 0;
    std::size_t layerCount_ = 0;
};

}  // namespace

SceneFileContent ParseSceneText(const std::string& path, std::string_view text) {
    // The parser refers to path and text instead of copying them, so it must not outlive this
    // call.
    return SceneParser(path, text).Parse();
}
