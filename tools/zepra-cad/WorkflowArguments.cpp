/*
 * Turns the words after capture, capture-file and insert into request structs and throws
 * UsageError at the first mistake, quoting the offending text in printable form where there is
 * one. Each parser walks the words once with a cursor, and a repeated option overwrites its
 * earlier value. The two capture forms share one walk, which collects the plain words for the
 * caller to read by position. The scene option is required in all three and is checked last.
 */
#include "WorkflowArguments.h"

#include <cmath>

#include "projection/NumberText.h"
#include "text/ShownText.h"

namespace {

CaptureView ViewNamed(const std::string& name) {
    if (name == "right") return CaptureView::Right;
    if (name == "left") return CaptureView::Left;
    if (name == "plan") return CaptureView::Plan;
    throw UsageError("ビューは right, left, plan のいずれかです: " + text::ShownText(name));
}

double Decimal(const std::string& text, const std::string& what) {
    const std::optional<double> value = ParseDecimal(text, '.');
    if (!value) throw UsageError(what + " が数値ではありません: " + text::ShownText(text));
    return *value;
}

double SectionDistance(const std::string& text) {
    // Two refusals with two messages: Decimal for text that is no number, ValidSectionDistance for
    // a number outside the range.
    const std::optional<double> value = ValidSectionDistance(Decimal(text, "断面距離"));
    if (!value) throw UsageError("断面距離は 0 より大きい有限の数値で指定してください: " + text::ShownText(text));
    return *value;
}

double AngleOfView(const std::string& text) {
    const std::optional<double> value = ValidAngleOfView(Decimal(text, "画角"));
    if (!value) throw UsageError("画角は 0 より大きく 180 より小さい数値で指定してください: " + text::ShownText(text));
    return *value;
}

// Splits at the commas: for "10,5,20" the commas at 2 and 4 give "10" and "5", and the last round
// takes "20" from position 5 to the end.
std::array<std::int32_t, 3> Camera(const std::string& text) {
    std::array<std::int32_t, 3> camera{};
    std::size_t start = 0;
    for (std::size_t i = 0; i < camera.size(); ++i) {
        // Only the first two numbers end at a comma. The third takes all that is left, so
        // "1,2,3,4" hands "3,4" to ParseWholeNumber rather than dropping the 4.
        const std::size_t comma = i + 1 < camera.size() ? text.find(',', start) : text.size();
        // Without a comma, as for the second number of "1,2", npos must not reach the substr
        // arithmetic; the number counts as missing and the whole text is refused.
        const std::optional<int> value =
            comma == std::string::npos ? std::nullopt : ParseWholeNumber(text.substr(start, comma - start));
        if (!value) throw UsageError("カメラ位置は整数で X,Y,Z の形に指定してください: " + text::ShownText(text));
        camera[i] = *value;
        start = comma + 1;
    }
    return camera;
}

// "X,Y" in the drawing's units, within what a scene holds.
cadpt BasePoint(const std::string& text) {
    const std::size_t comma = text.find(',');
    const std::optional<double> x = comma == std::string::npos ? std::nullopt : ParseDecimal(text.substr(0, comma), '.');
    const std::optional<double> y = comma == std::string::npos ? std::nullopt : ParseDecimal(text.substr(comma + 1), '.');
    // An absent number fails here as well, which makes the dereferences below valid, and NaN fails
    // because its comparison is false.
    const auto inRange = [](const std::optional<double>& v) { return v && std::fabs(*v) <= kLargestCoordinate; };
    if (!inRange(x) || !inRange(y)) throw UsageError("基点は数値で X,Y の形に指定してください: " + text::ShownText(text));
    return {*x, *y, 0};
}

// A cursor over the words. It keeps a reference, so the vector must outlive it, and Take may be
// called only when AtEnd is false.
class Arguments {
public:
    explicit Arguments(const std::vector<std::string>& args) : args_(args) {}
    bool AtEnd() const { return next_ == args_.size(); }
    const std::string& Take() { return args_[next_++]; }
    // The next word is taken as the value without a look at its form; checking it is left to the
    // caller.
    const std::string& Value(const std::string& option) {
        if (AtEnd()) throw UsageError(option + " の値がありません");
        return Take();
    }

private:
    const std::vector<std::string>& args_;
    std::size_t next_ = 0;
};

bool IsOption(const std::string& arg) { return arg.rfind("--", 0) == 0; }

void RequireScene(const std::string& scenePath) {
    if (scenePath.empty()) throw UsageError("--scene FILE を指定してください");
}

// The words of a capture: the options of both captures (--base only where base is given),
// and the plain arguments in their order.
CaptureRequest ParseCaptureWords(const std::vector<std::string>& args, std::vector<std::string>& plain,
                                 std::optional<cadpt>* base) {
    // With base null the --base branch is passed over and the word ends up refused as an unknown
    // option; that is how capture rejects it.
    CaptureRequest request;
    for (Arguments cursor(args); !cursor.AtEnd();) {
        const std::string& arg = cursor.Take();
        if (arg == "--append")
            request.append = true;
        else if (arg == "--scene")
            request.scenePath = cursor.Value(arg);
        else if (arg == "--base" && base)
            *base = BasePoint(cursor.Value(arg));
        else if (IsOption(arg))
            throw UsageError("不明なオプションです: " + text::ShownText(arg));
        else
            plain.push_back(arg);
    }
    return request;
}

}  // namespace

CaptureRequest ParseCaptureArguments(const std::vector<std::string>& args) {
    std::vector<std::string> plain;
    CaptureRequest request = ParseCaptureWords(args, plain, nullptr);
    if (plain.empty() || plain.size() > 2)
        throw UsageError("capture にはビュー (right, left, plan) と、省略できる距離を指定します");
    request.view = ViewNamed(plain[0]);
    if (plain.size() == 2) request.distance = Decimal(plain[1], "距離");
    RequireScene(request.scenePath);
    return request;
}

CaptureFileRequest ParseCaptureFileArguments(const std::vector<std::string>& args) {
    CaptureFileRequest request;
    std::vector<std::string> plain;
    request.capture = ParseCaptureWords(args, plain, &request.base);
    if (plain.size() < 2 || plain.size() > 3)
        throw UsageError("capture-file にはビュー (right, left, plan)、DXF ファイルと、省略できる距離を指定します");
    request.capture.view = ViewNamed(plain[0]);
    request.dxfPath = plain[1];
    if (plain.size() == 3) request.capture.distance = Decimal(plain[2], "距離");
    RequireScene(request.capture.scenePath);
    return request;
}

InsertRequest ParseInsertArguments(const std::vector<std::string>& args) {
    InsertRequest request;
    // Plain words have no place here: whatever matches no option is refused, with or without
    // dashes.
    for (Arguments cursor(args); !cursor.AtEnd();) {
        const std::string& arg = cursor.Take();
        if (arg == "--scene")
            request.scenePath = cursor.Value(arg);
        else if (arg == "--named-view")
            request.namedView = cursor.Value(arg);
        else if (arg == "--camera")
            request.camera = Camera(cursor.Value(arg));
        else if (arg == "--pan")
            request.pan = Decimal(cursor.Value(arg), "パン");
        else if (arg == "--swing")
            request.swing = Decimal(cursor.Value(arg), "スイング角度");
        else if (arg == "--parallel")
            request.parallel = true;
        else if (arg == "--hidden")
            request.picture.hiddenLines = true;
        else if (arg == "--section") {
            // The flag records that a number was typed, since picture has a value in either case
            // and ApplyOverrides must not replace the file's distance with a default.
            request.picture.sectionDistance = SectionDistance(cursor.Value(arg));
            request.sectionGiven = true;
        } else if (arg == "--layers")
            request.picture.keepLayers = true;
        else if (arg == "--angle") {
            request.picture.angleOfView = AngleOfView(cursor.Value(arg));
            request.angleGiven = true;
        } else
            throw UsageError("不明な引数です: " + text::ShownText(arg));
    }
    RequireScene(request.scenePath);
    return request;
}
