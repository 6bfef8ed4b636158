#include "RenderRun.h"

#include <charconv>
#include <fstream>

#include "Canvas.h"
#include "Drawing.h"
#include "InsertContent.h"
#include "SceneFromViews.h"

namespace {

// A capture of a file that is not there places nothing, silently; on the command line a
// missing file is a mistake worth saying.
void RequireReadable(const std::string& path)
{
    if (!std::ifstream(path))
        throw RenderError("ファイルを読めません: " + path);
}

Scene BuildScene(const RenderOptions& options, std::ostream& err)
{
    Scene scene;
    for (const ViewInput& input : options.views) {
        RequireReadable(input.file);
        // A malformed file keeps what was read before the fault, as a capture does.
        AddViewFromFile(scene, input.view, input.file, input.base, input.d, [&](const std::string& text) {
            err << kDxfReportCaption << ": " << input.file << ": " << text << '\n';
        });
    }
    scene.CameraX = options.cameraX;
    scene.CameraY = options.cameraY;
    scene.CameraZ = options.cameraZ;
    return scene;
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

void WriteInsertFile(const Scene& scene, const RenderOptions& options, std::ostream& out, std::ostream& err)
{
    const auto content = BuildInsertContent(scene, options.view);
    if (!content) {
        err << "挿入する線がありません。ファイルは書きませんでした。\n";
        return;
    }
    try {
        DxfSaveOutput(content->list, options.dxfPath);
    } catch (const std::runtime_error& e) {
        throw RenderError(std::string("ファイルを書けません: ") + options.dxfPath + " (" + e.what() + ")");
    }
    out << "scale " << InsertScaleText(content->InsertScale, '.') << '\n';
}

}  // namespace

void RunRender(const RenderOptions& options, std::ostream& out, std::ostream& err)
{
    Scene scene = BuildScene(options, err);
    Canvas image1(kImage1Width, kImage1Height);
    Toushi(scene, options.view, image1);

    if (options.print)
        PrintLines(options.view.parallel ? scene.ParallelLines : scene.PerspLines, out);
    if (!options.pngPath.empty() && !image1.image().save(QString::fromStdString(options.pngPath), "PNG"))
        throw RenderError("ファイルを書けません: " + options.pngPath);
    if (!options.dxfPath.empty())
        WriteInsertFile(scene, options, out, err);
}
