#include "RenderRun.h"

#include <charconv>
#include <fstream>

#include "Canvas.h"
#include "Drawing.h"
#include "InsertContent.h"
#include "SceneFile.h"
#include "SceneFromViews.h"

namespace {

// A capture of a file that is not there places nothing, silently; on the command line a
// missing file is a mistake worth saying.
void RequireReadable(const std::string& path)
{
    if (!std::ifstream(path))
        throw RenderError("ファイルを読めません: " + path);
}

// The scene file's scene and view, or an empty scene seen as the window starts.
SceneFileContent StartingScene(const std::string& scenePath)
{
    if (scenePath.empty())
        return {};
    try {
        std::optional<SceneFileContent> content = ReadSceneFile(scenePath);
        if (!content)
            throw RenderError("シーンファイルがありません: " + scenePath);
        return std::move(*content);
    } catch (const SceneFileError& e) {
        throw RenderError(e.what());
    }
}

SceneFileContent BuildScene(const RenderOptions& options, std::ostream& err)
{
    SceneFileContent content = StartingScene(options.scenePath);
    for (const ViewInput& input : options.views) {
        RequireReadable(input.file);
        // A malformed file keeps what was read before the fault, as a capture does.
        AddViewFromFile(content.scene, input.view, input.file, input.base, input.d, [&](const std::string& text) {
            err << kDxfReportCaption << ": " << input.file << ": " << text << '\n';
        });
    }
    ApplyRenderOptions(options, content.scene, content.view);
    return content;
}

std::string Shortest(double v)
{
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
}

void PrintLines(const TLineSet& lines, std::ostream& out)
{
    for (const Tacline& line : lines)
        out << line.men << ' ' << Shortest(line.stpt.x) << ' ' << Shortest(line.stpt.y) << ' '
            << Shortest(line.edpt.x) << ' ' << Shortest(line.edpt.y) << '\n';
}

void WriteInsertFile(const Scene& scene, const ViewSettings& view, const std::string& dxfPath, std::ostream& out,
                     std::ostream& err)
{
    const auto content = BuildInsertContent(scene, view);
    if (!content) {
        err << "挿入する線がありません。ファイルは書きませんでした。\n";
        return;
    }
    try {
        DxfSaveOutput(content->list, dxfPath);
    } catch (const std::runtime_error& e) {
        throw RenderError(std::string("ファイルを書けません: ") + dxfPath + " (" + e.what() + ")");
    }
    out << "scale " << InsertScaleText(content->InsertScale) << '\n';
}

}  // namespace

void RunRender(const RenderOptions& options, std::ostream& out, std::ostream& err)
{
    auto [scene, view] = BuildScene(options, err);
    Canvas image1(kImage1Width, kImage1Height);
    Toushi(scene, view, image1);

    if (options.print)
        PrintLines(view.parallel ? scene.ParallelLines : scene.PerspLines, out);
    if (!options.pngPath.empty() && !image1.image().save(QString::fromStdString(options.pngPath), "PNG"))
        throw RenderError("ファイルを書けません: " + options.pngPath);
    if (!options.dxfPath.empty())
        WriteInsertFile(scene, view, options.dxfPath, out, err);
}
