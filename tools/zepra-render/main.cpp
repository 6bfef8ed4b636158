// zepra-render: builds a scene from DXF files of the views and writes the main picture, the
// insert file or the computed lines, without a CAD and without a display.
#include <QGuiApplication>
#include <cstdlib>
#include <iostream>

#include "InsertContent.h"
#include "Projection.h"
#include "RenderRun.h"

namespace {

constexpr int kExitFailure = 2;

int Fail(const std::string& message)
{
    std::cerr << "zepra-render: " << message << '\n';
    return kExitFailure;
}

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);

    RenderOptions options;
    try {
        options = ParseRenderOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& e) {
        std::cerr << kRenderUsage;
        return Fail(e.what());
    }
    if (options.help) {
        std::cout << kRenderUsage;
        return 0;
    }
    try {
        RunRender(options, std::cout, std::cerr);
    } catch (const RenderError& e) {
        return Fail(e.what());
    } catch (const ZeroDivideError& e) {
        return Fail(e.what());
    } catch (const InsertHeightError& e) {
        return Fail(e.what());
    }
    return 0;
}
