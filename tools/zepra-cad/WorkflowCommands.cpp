/*
 * Runs capture, capture-file and insert on a scene file and turns each outcome into a report and
 * an exit code. A capture reads the scene, or starts with a default one when the file is absent,
 * lets the workflow change it through a shared reference, and has SaveAndReport write it back when
 * lines were placed. Insert needs an existing file; the named view and the overrides change the
 * content in memory, which RunInsert does not write back. Scene file errors are caught and become
 * kExitFileError.
 */
#include "WorkflowCommands.h"

#include <filesystem>

#include "workflows/CaptureWorkflow.h"
#include "ConsoleWindow.h"
#include "ExitCodes.h"
#include "workflows/InsertContent.h"
#include "workflows/InsertWorkflow.h"
#include "workflows/OutcomeTexts.h"
#include "document/NamedViews.h"
#include "document/SceneFile.h"
#include "usertexts/UserTexts.h"
#include "usertexts/WorkflowTexts.h"
#include "platform/NativePath.h"
#include "text/ShownText.h"

namespace {

constexpr const char* kUnchanged = "シーンファイルは変更していません．";

int FileError(const std::string& what, std::ostream& err) {
    err << "zepra-cad: " << what << '\n';
    return kExitFileError;
}

// The CAD writes the exchange file beside the scene file; without that folder the user would
// select and pick for nothing.
bool ParentFolderExists(const std::string& programPath) {
    return std::filesystem::is_directory(platform::NativePath(programPath).parent_path());
}

int CaptureExitCode(CaptureOutcome::End end) {
    switch (end) {
    case CaptureOutcome::End::Placed: return kExitDone;
    case CaptureOutcome::End::CadNotActive: return kExitCadNotActive;
    case CaptureOutcome::End::NothingSelected:
    case CaptureOutcome::End::NothingRead:
    case CaptureOutcome::End::NoLinesInFile: return kExitNothing;
    default: return kExitAbandoned;
    }
}

// viewLines is the size of the view's whole line set after the capture, not the number of lines
// just read.
int ReportCapture(const CaptureOutcome& outcome, const CaptureRequest& request, std::size_t viewLines,
                  const std::string& progId, std::ostream& out) {
    out << CaptureOutcomeText(request.view, outcome, progId);
    if (outcome.end == CaptureOutcome::End::Placed) {
        out << "（" << CaptureViewTable(request.view).name << "は計 " << viewLines
            << " 本）．シーンファイル: " << text::ShownText(request.scenePath) << '\n';
    } else {
        out << "．" << kUnchanged << '\n';
    }
    return CaptureExitCode(outcome.end);
}

// The scene file rewritten when lines were placed, then the report.
int SaveAndReport(const CaptureOutcome& outcome, const CaptureRequest& request, SceneFileContent& content,
                  const std::string& progId, std::ostream& out, std::ostream& err) {
    // The write comes before the report, so that a failed write gives the error and kExitFileError
    // and no message says the lines were saved.
    if (outcome.end == CaptureOutcome::End::Placed) {
        try {
            WriteSceneFile(request.scenePath, content);
        } catch (const SceneFileError& error) {
            return FileError(error.what(), err);
        }
    }
    return ReportCapture(outcome, request, CaptureLineSet(content.scene, request.view).size(), progId, out);
}

int ReportInsert(const InsertOutcome& outcome, const std::string& progId, std::ostream& out) {
    // The file and scale are reported also when the CAD is not active or the insert was abandoned;
    // only with nothing to insert are they left out.
    if (outcome.end != InsertOutcome::End::NothingToInsert) {
        out << InsertFileWrittenText(outcome.file) << '\n' << "尺度: " << InsertScaleText(outcome.scale) << '\n';
    }
    out << InsertOutcomeText(outcome, progId) << "．\n";
    // No default here, so that a compiler's switch warning can point out an end added later;
    // Abandoned leaves by the break.
    switch (outcome.end) {
    case InsertOutcome::End::Sent: return kExitDone;
    case InsertOutcome::End::NothingToInsert: return kExitNothing;
    case InsertOutcome::End::CadNotActive: return kExitCadNotActive;
    case InsertOutcome::End::Abandoned: break;
    }
    return kExitAbandoned;
}

// Numbers replace the file's when given, while the flags can only switch something on: a scene
// saved with hidden lines keeps them without --hidden.
void ApplyOverrides(const InsertRequest& request, SceneFileContent& content) {
    if (request.camera) {
        content.scene.CameraX = (*request.camera)[0];
        content.scene.CameraY = (*request.camera)[1];
        content.scene.CameraZ = (*request.camera)[2];
    }
    // The optional tells a typed 0 from no option: with a pan of 5 in the file, --pan 0 gives 0
    // and no --pan leaves 5.
    content.view.pan = request.pan.value_or(content.view.pan);
    content.view.swing = request.swing.value_or(content.view.swing);
    content.view.parallel = content.view.parallel || request.parallel;
    PictureOptions& picture = content.picture;
    picture.hiddenLines = picture.hiddenLines || request.picture.hiddenLines;
    if (request.sectionGiven) picture.sectionDistance = request.picture.sectionDistance;
    if (request.angleGiven) picture.angleOfView = request.picture.angleOfView;
    picture.keepLayers = picture.keepLayers || request.picture.keepLayers;
}

}  // namespace

int RunCapture(const std::string& progId, const CaptureRequest& request, std::ostream& out, std::ostream& err) {
    SceneFileContent content;
    try {
        // No file is no error: content keeps its defaults, and a capture that places lines creates
        // the file.
        if (std::optional<SceneFileContent> read = ReadSceneFile(request.scenePath)) content = std::move(*read);
    } catch (const SceneFileError& error) {
        return FileError(error.what(), err);
    }
    const std::string programPath = ProgramPathBesideScene(request.scenePath);
    if (!ParentFolderExists(programPath))
        return FileError("シーンファイルのフォルダがありません: " + text::ShownText(request.scenePath), err);

    // The braces fill ConsoleAnswers in order: append, distance, picture, base point. Window and
    // workflow both refer to content.scene, so the captured lines are in content when
    // SaveAndReport writes it.
    ConsoleWindow window(content.scene, content.view, {request.append, request.distance, {}, {}}, out, err);
    std::string dxfFileName;
    const CaptureOutcome outcome =
        CaptureFromCad(request.view, {content.scene, dxfFileName}, window, progId, programPath);
    return SaveAndReport(outcome, request, content, progId, out, err);
}

int RunCaptureFile(const CaptureFileRequest& request, std::ostream& out, std::ostream& err) {
    const CaptureRequest& capture = request.capture;
    SceneFileContent content;
    try {
        if (std::optional<SceneFileContent> read = ReadSceneFile(capture.scenePath)) content = std::move(*read);
    } catch (const SceneFileError& error) {
        return FileError(error.what(), err);
    }
    ConsoleWindow window(content.scene, content.view, {capture.append, capture.distance, {}, request.base}, out, err);
    std::string dxfFileName;
    const CaptureOutcome outcome = CaptureFromFile(capture.view, {content.scene, dxfFileName}, window, request.dxfPath);
    return SaveAndReport(outcome, capture, content, "", out, err);
}

int RunInsert(const std::string& progId, const InsertRequest& request, std::ostream& out, std::ostream& err) {
    std::optional<SceneFileContent> content;
    try {
        content = ReadSceneFile(request.scenePath);
    } catch (const SceneFileError& error) {
        return FileError(error.what(), err);
    }
    if (!content) return FileError("シーンファイルがありません: " + text::ShownText(request.scenePath), err);
    try {
        if (!request.namedView.empty()) LookThroughNamedView(*content, request.namedView);
    } catch (const UnknownNamedViewError& error) {
        err << "zepra-cad: " << error.what() << '\n';
        // A usage error rather than a file error: the file was read, and it is the name typed that
        // it does not hold.
        return kExitUsage;
    }
    // After the named view, so that typed values win over it, and before the window, which copies
    // the view and picture options when it is made.
    ApplyOverrides(request, *content);

    ConsoleWindow window(content->scene, content->view, {false, std::nullopt, content->picture, {}}, out, err);
    std::string dxfFileName;
    try {
        const InsertOutcome outcome =
            InsertIntoCad({content->scene, dxfFileName}, window, progId, ProgramPathBesideScene(request.scenePath));
        return ReportInsert(outcome, progId, out);
    } catch (const std::exception& error) {  // the picture without height, a zero depth, an unwritable file
        return FileError(UserText(error), err);
    }
}
