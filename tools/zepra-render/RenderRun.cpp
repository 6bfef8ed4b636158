#include "RenderRun.h"

#include <QBuffer>
#include <QByteArray>
#include <charconv>
#include <optional>
#include <string_view>

#include "export/PictureExport.h"
#include "projection/Canvas.h"
#include "projection/Drawing.h"
#include "hiddenlines/HiddenLines.h"
#include "workflows/InsertContent.h"
#include "document/NamedViews.h"
#include "document/SceneFile.h"
#include "workflows/SceneFromViews.h"
#include "platform/WholeFile.h"
#include "tool-files/ToolFiles.h"
#include "text/ShownText.h"

namespace {

// The scene file's scene and view (those of its named view when one is asked for), or an
// empty scene seen as the window starts.
SceneFileContent StartingScene(const std::string& scenePath, const std::string& namedView) {
    if (scenePath.empty()) return {};
    RequireReadableFile(scenePath, platform::kWholeFileLimit, "シーンファイル");
    try {
        std::optional<SceneFileContent> content = ReadSceneFile(scenePath);
        if (!content) throw RenderError("シーンファイルがありません: " + text::ShownText(scenePath));
        if (!namedView.empty()) LookThroughNamedView(*content, namedView);
        return std::move(*content);
    } catch (const SceneFileError& e) {
        throw RenderError(e.what());
    } catch (const UnknownNamedViewError& e) {
        throw RenderError(e.what());
    }
}

// A capture of a file that is not there places nothing, silently; on the command line a
// missing file is a mistake worth saying. A malformed file keeps what was read before the
// fault, as a capture does.
SceneFileContent BuildScene(const RenderOptions& options, RenderInput& input, std::ostream& err) {
    SceneFileContent content = StartingScene(options.scenePath, options.namedView);
    for (const ViewInput& view : options.views) {
        RequireReadableFile(view.file, kDxfFileLimit);
        AddViewFromFile(content.scene, view.view, view.file, view.base, view.d, [&](const std::string& text) {
            err << kDxfReportCaption << ": " << text::ShownText(view.file) << ": " << text << '\n';
            input = RenderInput::Malformed;
        });
    }
    ApplyRenderOptions(options, content.scene, content.view);
    content.picture = ChosenPictureOptions(options, content.picture);
    return content;
}

std::string Shortest(double v) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
}

// A line that the section cuts away wholly is not printed.
void PrintLines(const TLineSet& lines, std::ostream& out) {
    for (const Tacline& line : lines)
        if (!IsCutAway(line))
            out << line.men << ' ' << Shortest(line.stpt.x) << ' ' << Shortest(line.stpt.y) << ' '
                << Shortest(line.edpt.x) << ' ' << Shortest(line.edpt.y) << '\n';
}

void WriteInsertFile(const std::optional<InsertContent>& content, const std::string& dxfPath, std::ostream& out,
                     std::ostream& err) {
    if (!content) {
        err << "挿入する線がありません。ファイルは書きませんでした。\n";
        return;
    }
    WriteWholeFile(dxfPath, DxfOutputText(content->list));
    out << "scale " << InsertScaleText(content->InsertScale) << '\n';
}

// Encoded in memory and written by us, so that a failure has the system's reason.
void WritePng(const QImage& image, const std::string& pngPath) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    WriteWholeFile(pngPath, std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
}

struct ExportFile {
    std::string path, bytes;
};

bool ExportsTheInsertsLines(const RenderOptions& options) {
    return !options.exportPngPath.empty() || !options.svgPath.empty() || !options.pdfPath.empty();
}

// The exports of the insert's lines, made before any is written: a page that the picture does
// not fit at its scale leaves no file. None when the insert has no lines.
std::vector<ExportFile> ExportFiles(const RenderOptions& options, const Scene& scene, const ViewSettings& view,
                                    const PictureOptions& pictureOptions, const TLineSet* pieces, std::ostream& err) {
    if (!ExportsTheInsertsLines(options)) return {};
    const std::optional<ExportPicture> picture =
        PictureForExport(scene, view, pieces, pictureOptions, {options.width, options.height});
    if (!picture) {
        err << "書き出す線がありません。--export-png、--svg、--pdf のファイルは書きませんでした。\n";
        return {};
    }
    std::vector<ExportFile> files;
    const PixelSize size = options.exportSize.value_or(PixelSize{});
    if (!options.exportPngPath.empty())
        files.push_back({options.exportPngPath, PngBytes(*picture, size, options.colours)});
    if (!options.svgPath.empty()) files.push_back({options.svgPath, SvgBytes(*picture, size, options.colours)});
    if (!options.pdfPath.empty()) files.push_back({options.pdfPath, PdfBytes(*picture, options.page)});
    return files;
}

// printed: the lines that --print shows, the computed set or its visible pieces.
// pieces: the hidden-line picture's, or nullptr for the wireframe.
void WriteOutputs(const RenderOptions& options, const Scene& scene, const ViewSettings& view,
                  const PictureOptions& picture, const Canvas& image1,
                  const TLineSet* pieces, std::ostream& out, std::ostream& err) {
    const TLineSet& printed = pieces ? *pieces : view.parallel ? scene.ParallelLines : scene.PerspLines;
    // Made before anything is written, so that a picture that cannot be inserted leaves no file.
    std::optional<InsertContent> insert;
    if (!options.dxfPath.empty())
        insert = BuildInsertContent(scene, view, pieces, picture, {options.width, options.height});
    const std::vector<ExportFile> exports = ExportFiles(options, scene, view, picture, pieces, err);
    if (options.print) PrintLines(printed, out);
    if (!options.pngPath.empty()) WritePng(image1.image(), options.pngPath);
    for (const ExportFile& file : exports) WriteWholeFile(file.path, file.bytes);
    if (!options.dxfPath.empty()) WriteInsertFile(insert, options.dxfPath, out, err);
}

}  // namespace

RenderInput RunRender(const RenderOptions& options, std::ostream& out, std::ostream& err) {
    RenderInput input = RenderInput::Whole;
    SceneFileContent content = BuildScene(options, input, err);
    Scene& scene = content.scene;
    const ViewSettings& view = content.view;
    const PictureOptions& picture = content.picture;
    Canvas image1(options.width, options.height);
    Toushi(scene, view, image1, picture);
    if (picture.hiddenLines) {
        ScenePanels panels;
        const TLineSet pieces = HiddenLinePieces(scene, view, panels, picture);
        DrawVisiblePieces(image1, scene, view, pieces, picture);
        WriteOutputs(options, scene, view, picture, image1, &pieces, out, err);
    } else {
        WriteOutputs(options, scene, view, picture, image1, nullptr, out, err);
    }
    return input;
}
