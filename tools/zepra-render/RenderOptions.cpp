/*
 * Turns the command line into a RenderOptions, then lays those options over a scene, its view and
 * its picture options. ParseRenderOptions looks each option up in a table of handlers, which take
 * their values from one shared cursor and convert them with the small readers above it. A bad
 * argument leaves as a UsageError, so the caller gets either a complete result or none. Rules that
 * span several options are checked after the last argument, which lets options come in any order.
 * ApplyRenderOptions and ChosenPictureOptions do the laying over, each for its own part of the
 * settings.
 */
#include "RenderOptions.h"

#include <functional>
#include <map>

#include "projection/NumberText.h"
#include "text/ShownText.h"

// The header's extern declaration gives this constant external linkage; without that include it
// would be local to this file. Limits and defaults are typed into the text, so a change to
// kLargestPictureSide, for one, has to be repeated here by hand.
const char* const kRenderUsage =
    "使い方: zepra-render [オプション]\n"
    "  --scene FILE       シーンファイルのシーン・カメラ位置・角度・絵のオプションから始める (下のオプションで置き換え)\n"
    "  --named-view NAME  --scene のシーンファイルの名前付きビューのカメラ位置・角度・投影図・絵のオプションで見る\n"
    "  --view right|left|plan FILE BX,BY,BZ D  ビューを取り込む (基点と距離または高さ、繰り返し可)\n"
    "  --camera X,Y,Z     カメラ位置 (整数、既定 シーンファイルの値、なければ -25000,-25000,1600)\n"
    "  --pan P            パン (度、既定 シーンファイルの値、なければ 45)\n"
    "  --swing S          スイング角度 (度、既定 シーンファイルの値、なければ 0)\n"
    "  --parallel         投影図 (シーンファイルが投影図ならこの指定がなくても投影図)\n"
    "  --section D        断面距離 (図面の単位、0 より大きい数、既定 シーンファイルの値、なければ 1): 目からこれより近い部分を描かない\n"
    "  --angle A          画角 (度、0 より大きく 180 より小さい、既定 シーンファイルの値、なければ 60): 断面で切れた透視図の Image1 の幅\n"
    "  --hide right|left|plan  そのビューを表示しない (繰り返し可)\n"
    "  --hidden           隠線: 各ビューの外形に隠れる部分を消す (--png、--dxf、--print の線)\n"
    "  --layers           画層を保つ: Image1 の線を元の図形の色で描き、--dxf の線に元の画層と色を付ける\n"
    "  --size WxH         Image1 の大きさ (ピクセル、1～8192、既定 329x326): 大きくしても同じ絵を大きく描く\n"
    "  --png OUT.png      Image1 を書き出す (--size の大きさ)\n"
    "  --export-png OUT.png  挿入の線を PNG に描く (白地に黒、アンチエイリアス、--export-size の大きさ)\n"
    "  --svg OUT.svg      挿入の線を SVG で書き出す (--export-size の大きさ)\n"
    "  --export-size WxH  --export-png と --svg の大きさ (ピクセル、各辺 1～8000、既定 329x326)\n"
    "  --screen-colours   --export-png と --svg を Image1 の色 (黒地) で描く (既定 白地に黒)\n"
    "  --pdf OUT.pdf      挿入の線を PDF の 1 ページに書き出す (用紙の中央、余白 10 mm)\n"
    "  --paper A4|A3      --pdf の用紙 (既定 A4)\n"
    "  --landscape        --pdf の用紙を横向きにする\n"
    "  --scale 1:N|fit    --pdf の尺度 (図面の単位 N が用紙の 1 mm、既定 fit: 用紙に合わせる)\n"
    "  --line-width MM    --pdf の線の太さ (mm、0 より大きく 10 まで、既定 0.25)\n"
    "  --dxf OUT.dxf      CAD へ挿入するファイルを書き出し、尺度を \"scale S\" と出力する\n"
    "  --print            現在のモードの計算済み線分 (--hidden では見える部分) を \"men x1 y1 x2 y2\" で出力する\n"
    "  --help             この使い方を表示する\n"
    "数値は小数点 \".\" で書く。シーンファイルの値は --named-view のビューの値で、それは指定したオプションで置き換わる。\n"
    "シーンファイルまたはそのビューで投影図・隠線・画層を保つが入っていれば、--parallel、--hidden、--layers がなくても入る。\n"
    "\n"
    "終了コード:\n"
    "  0 成功\n"
    "  2 引数の誤り、ファイルを読めない・書けない、図を計算できない\n"
    "  3 --view の DXF ファイルに読めない組がある (DxfReport を表示し、その組の手前までの線で出力する)\n";

namespace {

// The parameter does not hide the namespace of the same name: a name before :: is looked up among
// namespaces and types only.
std::string Quoted(const std::string& text) { return text::QuotedText(text); }

// Walks the arguments once, front to back. The loop in ParseRenderOptions and its handlers share
// one cursor, so a value that a handler takes is never looked up as an option. It keeps a
// reference, so the vector must outlive it.
class ArgumentCursor {
public:
    explicit ArgumentCursor(const std::vector<std::string>& args) : args_(args) {}
    bool AtEnd() const { return next_ == args_.size(); }
    // Has no bounds check: AtEnd must be false, which both the parse loop and Value test first.
    const std::string& Take() { return args_[next_++]; }

    // The value of an option; a value may start with '-' ("--swing -10").
    const std::string& Value(const std::string& option, const std::string& what = "値") {
        if (AtEnd()) throw UsageError(option + " の" + what + "がありません");
        return Take();
    }

private:
    const std::vector<std::string>& args_;
    std::size_t next_ = 0;
};

// label names the argument: "--pan の値", "--view の基点の Y".
double Decimal(const std::string& text, const std::string& label) {
    const auto value = ParseDecimal(text, '.');
    if (!value) {
        // A comma in the rejected text, as in "1,5", adds a hint to the message that the decimal
        // point is written ".".
        const bool comma = text.find(',') != std::string::npos;
        throw UsageError(label + " " + Quoted(text) + " は数値ではありません" +
                         (comma ? "（小数点は \".\" で書きます）" : ""));
    }
    return *value;
}

double AngleOfView(const std::string& text) {
    // Two stages with separate messages: Decimal throws for text that is no number, and the check
    // here for a number outside the permitted range.
    const std::optional<double> value = ValidAngleOfView(Decimal(text, "--angle の値"));
    if (!value) throw UsageError("--angle の値 " + Quoted(text) + " は 0 より大きく 180 より小さい数ではありません");
    return *value;
}

double SectionDistance(const std::string& text) {
    const std::optional<double> value = ValidSectionDistance(Decimal(text, "--section の値"));
    if (!value) throw UsageError("--section の値 " + Quoted(text) + " は 0 より大きい有限の数ではありません");
    return *value;
}

std::vector<std::string> SplitCommas(const std::string& text) {
    // Starts with one empty part, so the result has one part more than the text has commas: "1,,3"
    // gives "1", "" and "3", and a text without commas gives itself.
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == ',')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

constexpr const char* kAxes[3] = {"X", "Y", "Z"};

std::vector<std::string> ThreeParts(const std::string& text, const std::string& label) {
    std::vector<std::string> parts = SplitCommas(text);
    // Only the count is checked here; whether each part is a number is left to the caller, which
    // can name the axis in its message.
    if (parts.size() != 3) throw UsageError(label + " " + Quoted(text) + " は X,Y,Z の形で書きます");
    return parts;
}

cadpt Point(const std::string& text, const std::string& label) {
    const std::vector<std::string> parts = ThreeParts(text, label);
    // Builds a label for each axis, so a bad second part of --view's base point is reported as
    // "--view の基点の Y".
    const auto axis = [&](int i) { return Decimal(parts[i], label + "の " + kAxes[i]); };
    return {axis(0), axis(1), axis(2)};
}

std::int32_t Whole(const std::string& text, const std::string& label) {
    const auto value = ParseWholeNumber(text);
    if (!value) throw UsageError(label + " " + Quoted(text) + " は整数ではありません");
    return *value;
}

void ReadSize(const std::string& text, RenderOptions& options) {
    const std::size_t x = text.find('x');
    // Form and range share one message, which quotes the whole WxH text rather than the side that
    // failed.
    const auto side = [&](const std::string& part) {
        const std::optional<int> value = ParseWholeNumber(part);
        if (!value || *value < 1 || *value > kLargestPictureSide)
            throw UsageError("--size の値 " + Quoted(text) + " は 1～" + std::to_string(kLargestPictureSide) +
                             " の整数 2 つを WxH の形で書きます");
        return *value;
    };
    // The missing x has to be dealt with before the substr calls: npos + 1 wraps to 0, and the
    // second one would then yield the whole text.
    if (x == std::string::npos) side("");
    // For "800x600" x is 3, so the width is read from "800" and the height from "600".
    options.width = side(text.substr(0, x));
    options.height = side(text.substr(x + 1));
}

CaptureView ViewNamed(const std::string& name, const std::string& label) {
    // Built on the first call and kept for later ones. The match is exact, so "Right" is rejected.
    static const std::map<std::string, CaptureView> views = {
        {"right", CaptureView::Right}, {"left", CaptureView::Left}, {"plan", CaptureView::Plan}};
    const auto it = views.find(name);
    if (it == views.end()) throw UsageError(label + " " + Quoted(name) + " は right、left、plan のいずれかです");
    return it->second;
}

void ReadView(ArgumentCursor& args, RenderOptions& options) {
    // Each Value call moves the cursor on, so these statements must stay in the order of the
    // command line: view, file, base point, distance. In "--view plan a.dxf 0,0,0 500" the last
    // one reads 500. The input is appended only once all four are read, and repeated --view
    // options keep their order.
    ViewInput input;
    input.view = ViewNamed(args.Value("--view", "ビュー"), "--view のビュー");
    input.file = args.Value("--view", "ファイル");
    input.base = Point(args.Value("--view", "基点"), "--view の基点");
    input.d = Decimal(args.Value("--view", "距離または高さ"), "--view の距離または高さ");
    options.views.push_back(input);
}

CaptureView HiddenView(ArgumentCursor& args) { return ViewNamed(args.Value("--hide", "ビュー"), "--hide のビュー"); }

void ReadCamera(ArgumentCursor& args, RenderOptions& options) {
    const std::vector<std::string> parts = ThreeParts(args.Value("--camera"), "--camera の値");
    // Camera coordinates go through Whole, not Decimal, so a fraction is an error here although a
    // --view base point may have one.
    const auto axis = [&](int i) { return Whole(parts[i], std::string("--camera の ") + kAxes[i]); };
    options.camera = std::array<std::int32_t, 3>{axis(0), axis(1), axis(2)};
}

PixelSize ExportSize(const std::string& text) {
    const std::size_t x = text.find('x');
    const auto side = [&](std::string_view part) { return ParseWholeNumber(part); };
    // Without an x both sides stay empty and the form error follows. The views point into text,
    // which outlives them.
    const std::optional<int> w = x == std::string::npos ? std::nullopt : side(std::string_view(text).substr(0, x));
    const std::optional<int> h = x == std::string::npos ? std::nullopt : side(std::string_view(text).substr(x + 1));
    if (!w || !h) throw UsageError("--export-size の値 " + Quoted(text) + " は 幅x高さ (800x600 など) の形で書きます");
    const PixelSize size{*w, *h};
    // Reached only with two whole numbers; the limits come from PixelSizeProblem, whose own words
    // end the message.
    if (const std::optional<std::string> problem = PixelSizeProblem(size))
        throw UsageError("--export-size の値 " + Quoted(text) + ": " + *problem);
    return size;
}

PaperSize Paper(const std::string& text) {
    if (text == "A4" || text == "a4") return PaperSize::A4;
    if (text == "A3" || text == "a3") return PaperSize::A3;
    throw UsageError("--paper の値 " + Quoted(text) + " は A4 か A3 です");
}

// "1:100" or "fit".
std::optional<double> PaperScale(const std::string& text) {
    // An empty result means fit and is no error; bad text throws instead.
    if (text == "fit") return std::nullopt;
    // "1:100" loses its first two characters and yields 100. A text with another start, such as
    // "2:1", gives no number and ends in the error below.
    const std::optional<double> n = text.starts_with("1:") ? ParseDecimal(text.substr(2), '.') : std::nullopt;
    const std::optional<double> valid = n ? ValidPaperScale(*n) : std::nullopt;
    if (!valid)
        throw UsageError("--scale の値 " + Quoted(text) + " は 1:N (N は 0 より大きく 1000000 までの数) か fit です");
    return valid;
}

double LineWidth(const std::string& text) {
    const std::optional<double> valid = ValidLineWidth(Decimal(text, "--line-width の値"));
    if (!valid) throw UsageError("--line-width の値 " + Quoted(text) + " は 0 より大きく 10 までの数 (mm) です");
    return *valid;
}

// Options of an export that is not asked for would be silently lost.
void RequireTheirExport(const RenderOptions& options, bool pageOptionGiven, bool coloursGiven) {
    // The flag is needed because options.page holds defaults: its values alone cannot show whether
    // a page option was given.
    if (pageOptionGiven && options.pdfPath.empty())
        throw UsageError("--paper、--landscape、--scale、--line-width は --pdf と使います");
    // One of the two exports is enough, since the SVG and the PNG share the size and the colours.
    const bool sized = !options.svgPath.empty() || !options.exportPngPath.empty();
    if (options.exportSize && !sized) throw UsageError("--export-size は --export-png か --svg と使います");
    if (coloursGiven && !sized) throw UsageError("--screen-colours は --export-png か --svg と使います");
}

// An option that we do not know, or a word where an option should be (often a value too many).
[[noreturn]] void RejectArgument(const std::string& argument) {
    if (argument.starts_with("-")) throw UsageError("不明なオプションです: " + Quoted(argument));
    throw UsageError("余分な引数です: " + Quoted(argument) + "（オプションは -- で始まります）");
}

}  // namespace

RenderOptions ParseRenderOptions(const std::vector<std::string>& arguments) {
    RenderOptions options;
    ArgumentCursor args(arguments);
    bool pageOptionGiven = false, coloursGiven = false;
    using Handler = std::function<void()>;
    // The handlers capture the locals by reference, so the table is valid only within this call. A
    // repeated option overwrites its earlier value, except that --view appends and --hide adds to
    // the hidden views.
    const std::map<std::string, Handler> handlers = {
        {"--scene", [&] { options.scenePath = args.Value("--scene", "ファイル"); }},
        {"--named-view", [&] { options.namedView = args.Value("--named-view", "名前"); }},
        {"--view", [&] { ReadView(args, options); }},
        {"--camera", [&] { ReadCamera(args, options); }},
        {"--pan", [&] { options.pan = Decimal(args.Value("--pan"), "--pan の値"); }},
        {"--swing", [&] { options.swing = Decimal(args.Value("--swing"), "--swing の値"); }},
        {"--parallel", [&] { options.parallel = true; }},
        {"--section",
         [&] {
             // The flag records that the number was given; ChosenPictureOptions could not
             // otherwise tell it from the default already in picture.
             options.picture.sectionDistance = SectionDistance(args.Value("--section"));
             options.sectionGiven = true;
         }},
        {"--angle",
         [&] {
             options.picture.angleOfView = AngleOfView(args.Value("--angle"));
             options.angleGiven = true;
         }},
        {"--hide", [&] { options.hidden[CaptureViewTable(HiddenView(args)).men] = true; }},
        {"--hidden", [&] { options.picture.hiddenLines = true; }},
        {"--layers", [&] { options.picture.keepLayers = true; }},
        {"--size", [&] { ReadSize(args.Value("--size"), options); }},
        {"--png", [&] { options.pngPath = args.Value("--png", "ファイル"); }},
        {"--dxf", [&] { options.dxfPath = args.Value("--dxf", "ファイル"); }},
        {"--export-png", [&] { options.exportPngPath = args.Value("--export-png", "ファイル"); }},
        {"--export-size", [&] { options.exportSize = ExportSize(args.Value("--export-size")); }},
        {"--svg", [&] { options.svgPath = args.Value("--svg", "ファイル"); }},
        {"--screen-colours",
         [&] {
             options.colours = ExportColours::Screen;
             coloursGiven = true;
         }},
        {"--pdf", [&] { options.pdfPath = args.Value("--pdf", "ファイル"); }},
        {"--paper",
         [&] {
             options.page.paper = Paper(args.Value("--paper"));
             pageOptionGiven = true;
         }},
        {"--landscape", [&] { options.page.landscape = pageOptionGiven = true; }},
        {"--scale",
         [&] {
             options.page.scale = PaperScale(args.Value("--scale"));
             pageOptionGiven = true;
         }},
        {"--line-width",
         [&] {
             options.page.lineWidth = LineWidth(args.Value("--line-width"));
             pageOptionGiven = true;
         }},
        {"--print", [&] { options.print = true; }},
        {"--help", [&] { options.help = true; }},
    };
    while (!args.AtEnd()) {
        // The reference points into the caller's vector, so it stays valid while the handler moves
        // the cursor.
        const std::string& option = args.Take();
        const auto it = handlers.find(option);
        // RejectArgument does not return, so the iterator is used only when the option was found.
        if (it == handlers.end()) RejectArgument(option);
        it->second();
    }
    // Checked after the loop so that --named-view may come before --scene.
    if (!options.namedView.empty() && options.scenePath.empty())
        throw UsageError("--named-view は --scene のシーンファイルの名前付きビューです（--scene がありません）");
    RequireTheirExport(options, pageOptionGiven, coloursGiven);
    return options;
}

void ApplyRenderOptions(const RenderOptions& options, Scene& scene, ViewSettings& view) {
    // The three coordinates are replaced together or not at all.
    if (options.camera) {
        scene.CameraX = (*options.camera)[0];
        scene.CameraY = (*options.camera)[1];
        scene.CameraZ = (*options.camera)[2];
    }
    view.pan = options.pan.value_or(view.pan);
    view.swing = options.swing.value_or(view.swing);
    // The switches work one way: --parallel can turn the projection on but its absence does not
    // turn it off, and --hide cannot bring back a view that is already invisible. With visible
    // true, false, true and men 0 hidden, the result is false, false, true.
    view.parallel = view.parallel || options.parallel;
    for (int men = 0; men < 3; ++men) view.visible[men] = view.visible[men] && !options.hidden[men];
}

PictureOptions ChosenPictureOptions(const RenderOptions& options, PictureOptions picture) {
    picture.hiddenLines = picture.hiddenLines || options.picture.hiddenLines;
    // With a scene distance of 5 and no --section, 5 stays, whatever default options.picture
    // holds; --section 2 makes it 2.
    if (options.sectionGiven) picture.sectionDistance = options.picture.sectionDistance;
    if (options.angleGiven) picture.angleOfView = options.picture.angleOfView;
    picture.keepLayers = picture.keepLayers || options.picture.keepLayers;
    return picture;
}
