// zepra-render: builds a scene from DXF files of the views and writes the main picture, the
// insert file or the computed lines, without a CAD and without a display.
#include <QGuiApplication>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "export/PictureExport.h"
#include "platform/Console.h"
#include "workflows/InsertContent.h"
#include "projection/Projection.h"
#include "RenderExitCodes.h"
#include "RenderRun.h"
#include "tool-files/ToolFiles.h"
#include "usertexts/UserTexts.h"

namespace {

int Fail(const std::string& message) {
    std::cerr << "zepra-render: " << message << '\n';
    return kRenderFailed;
}

// The problem first: after the long usage text it would scroll out of sight.
int Usage(const std::string& problem) {
    if (!problem.empty()) std::cerr << "zepra-render: " << problem << '\n';
    std::cerr << kRenderUsage;
    return kRenderFailed;
}

}  // namespace

int main(int argc, char** argv) {
    // Fonts need a platform plugin; the tool shows no window, so a headless one unless the
    // caller chose another.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", ZEPRA_HEADLESS_QPA);
    QGuiApplication app(argc, argv);
    const platform::Utf8Console console;
    const std::vector<std::string> args = platform::Utf8Arguments(argc, argv);

    if (args.empty()) return Usage({});
    RenderOptions options;
    try {
        options = ParseRenderOptions(args);
    } catch (const UsageError& e) {
        return Usage(e.what());
    }
    if (options.help) {
        std::cout << kRenderUsage;
        return kRenderDone;
    }
    try {
        const RenderInput input = RunRender(options, std::cout, std::cerr);
        return input == RenderInput::Malformed ? kRenderMalformedInput : kRenderDone;
    } catch (const ToolFileError& e) {
        return Fail(e.what());
    } catch (const RenderError& e) {
        return Fail(e.what());
    } catch (const ZeroDivideError& e) {
        return Fail(ZeroDivideText(e));
    } catch (const NonFinitePictureError& e) {
        return Fail(NonFinitePictureText(e));
    } catch (const InsertHeightError& e) {
        return Fail(e.what());
    } catch (const ExportError& e) {
        return Fail(e.what());
    } catch (const std::bad_alloc&) {  // a drawing of more lines than memory holds
        return Fail(kOutOfMemoryText);
    }
}
