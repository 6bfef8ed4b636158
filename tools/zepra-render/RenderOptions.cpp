#include "RenderOptions.h"

#include <functional>
#include <map>

#include "NumberText.h"

const char* const kRenderUsage =
    "使い方: zepra-render [オプション]\n"
    "  --scene FILE       シーンファイルのシーン・カメラ位置・角度から始める (下のオプションで置き換え)\n"
    "  --view right|left|plan FILE BX,BY,BZ D  ビューを取り込む (基点と距離または高さ、繰り返し可)\n"
    "  --camera X,Y,Z     カメラ位置 (整数、既定 シーンファイルの値、なければ -25000,-25000,1600)\n"
    "  --pan P            パン (度、既定 シーンファイルの値、なければ 45)\n"
    "  --swing S          スイング角度 (度、既定 シーンファイルの値、なければ 0)\n"
    "  --parallel         投影図 (シーンファイルが投影図ならこの指定がなくても投影図)\n"
    "  --hide right|left|plan  そのビューを表示しない (繰り返し可)\n"
    "  --png OUT.png      Image1 を書き出す (329 x 326)\n"
    "  --dxf OUT.dxf      CAD へ挿入するファイルを書き出し、尺度を \"scale S\" と出力する\n"
    "  --print            現在のモードの計算済み線分を \"men x1 y1 x2 y2\" で出力する\n";

namespace {

class ArgumentCursor {
public:
    explicit ArgumentCursor(const std::vector<std::string>& args) : args_(args) {}
    bool AtEnd() const { return next_ == args_.size(); }
    const std::string& Take() { return args_[next_++]; }

    // The value of an option; a value may start with '-' ("--swing -10").
    const std::string& Value(const std::string& option)
    {
        if (AtEnd())
            throw UsageError(option + " の値がありません");
        return Take();
    }

private:
    const std::vector<std::string>& args_;
    std::size_t next_ = 0;
};

double Decimal(const std::string& text, const std::string& what)
{
    const auto value = ParseDecimal(text, '.');
    if (!value)
        throw UsageError(what + " が数値ではありません: " + text);
    return *value;
}

std::vector<std::string> SplitCommas(const std::string& text)
{
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == ',')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

std::vector<std::string> ThreeParts(const std::string& text, const std::string& what)
{
    std::vector<std::string> parts = SplitCommas(text);
    if (parts.size() != 3)
        throw UsageError(what + " は X,Y,Z の形で指定してください: " + text);
    return parts;
}

cadpt Point(const std::string& text, const std::string& what)
{
    const std::vector<std::string> parts = ThreeParts(text, what);
    return {Decimal(parts[0], what), Decimal(parts[1], what), Decimal(parts[2], what)};
}

std::int32_t Whole(const std::string& text, const std::string& what)
{
    const auto value = ParseWholeNumber(text);
    if (!value)
        throw UsageError(what + " が整数ではありません: " + text);
    return *value;
}

CaptureView ViewNamed(const std::string& name)
{
    static const std::map<std::string, CaptureView> views = {
        {"right", CaptureView::Right}, {"left", CaptureView::Left}, {"plan", CaptureView::Plan}};
    const auto it = views.find(name);
    if (it == views.end())
        throw UsageError("ビューは right, left, plan のいずれかです: " + name);
    return it->second;
}

void ReadView(ArgumentCursor& args, RenderOptions& options)
{
    ViewInput input;
    input.view = ViewNamed(args.Value("--view"));
    input.file = args.Value("--view");
    input.base = Point(args.Value("--view"), "基点");
    input.d = Decimal(args.Value("--view"), "距離");
    options.views.push_back(input);
}

void ReadCamera(ArgumentCursor& args, RenderOptions& options)
{
    const std::vector<std::string> parts = ThreeParts(args.Value("--camera"), "カメラ位置");
    options.camera = std::array<std::int32_t, 3>{Whole(parts[0], "カメラ位置"), Whole(parts[1], "カメラ位置"), Whole(parts[2], "カメラ位置")};
}

}  // namespace

RenderOptions ParseRenderOptions(const std::vector<std::string>& arguments)
{
    RenderOptions options;
    ArgumentCursor args(arguments);
    using Handler = std::function<void()>;
    const std::map<std::string, Handler> handlers = {
        {"--scene", [&] { options.scenePath = args.Value("--scene"); }},
        {"--view", [&] { ReadView(args, options); }},
        {"--camera", [&] { ReadCamera(args, options); }},
        {"--pan", [&] { options.pan = Decimal(args.Value("--pan"), "パン"); }},
        {"--swing", [&] { options.swing = Decimal(args.Value("--swing"), "スイング角度"); }},
        {"--parallel", [&] { options.parallel = true; }},
        {"--hide", [&] { options.hidden[CaptureViewTable(ViewNamed(args.Value("--hide"))).men] = true; }},
        {"--png", [&] { options.pngPath = args.Value("--png"); }},
        {"--dxf", [&] { options.dxfPath = args.Value("--dxf"); }},
        {"--print", [&] { options.print = true; }},
        {"--help", [&] { options.help = true; }},
    };
    while (!args.AtEnd()) {
        const std::string& option = args.Take();
        const auto it = handlers.find(option);
        if (it == handlers.end())
            throw UsageError("不明な引数です: " + option);
        it->second();
    }
    return options;
}

void ApplyRenderOptions(const RenderOptions& options, Scene& scene, ViewSettings& view)
{
    if (options.camera) {
        scene.CameraX = (*options.camera)[0];
        scene.CameraY = (*options.camera)[1];
        scene.CameraZ = (*options.camera)[2];
    }
    view.pan = options.pan.value_or(view.pan);
    view.swing = options.swing.value_or(view.swing);
    view.parallel = view.parallel || options.parallel;
    for (int men = 0; men < 3; ++men)
        view.visible[men] = view.visible[men] && !options.hidden[men];
}
