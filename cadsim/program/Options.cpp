/*
 * Reads the arguments in one pass and finds a drawing to open when none is named. An option given
 * twice keeps its last value, while a second drawing is refused.
 */
#include "cadsim/Options.h"

#include <filesystem>
#include <stdexcept>

namespace {

const char* kUsage =
    "usage: cadsim [--progid PROGID] [--headless] [--scenario FILE] [--log FILE]\n"
    "              [--save FILE] [--snapshot FILE.png] [DRAWING.dxf]\n"
    "  --save FILE          when cadsim ends, write the whole drawing to FILE (DXF 2000)\n"
    "  --snapshot FILE.png  when cadsim ends, write a picture of the whole drawing to FILE.png";

}  // namespace

CadsimOptions ParseOptions(const std::vector<std::string>& args) {
    CadsimOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves i onto the value so that the loop does not read it again: for "--log a.txt", i
        // goes from 0 to 1 and the loop carries on at 2. The next argument is taken whatever it
        // looks like.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(arg + " needs a value\n" + kUsage);
            return args[++i];
        };
        if (arg == "--headless")
            options.headless = true;
        else if (arg == "--progid")
            options.progId = value();
        else if (arg == "--scenario")
            options.scenario = value();
        else if (arg == "--log")
            options.log = value();
        else if (arg == "--save")
            options.save = value();
        else if (arg == "--snapshot")
            options.snapshot = value();
        else if (arg.rfind("--", 0) == 0 || !options.drawing.empty())
            throw std::invalid_argument("unexpected " + arg + "\n" + kUsage);
        else
            options.drawing = arg;
    }
    return options;
}

std::string DefaultDrawing(const std::string& executable) {
    std::filesystem::path folder = std::filesystem::path(executable).parent_path();
    // The first regular file wins. An executable name without a folder gives an empty parent path,
    // so the search then starts from the current directory.
    for (const auto& candidate : {folder / "samples" / "house.dxf", folder / ".." / "samples" / "house.dxf"}) {
        if (std::filesystem::is_regular_file(candidate)) return candidate.string();
    }
    return std::string(ZEPRA_SAMPLES_DIR) + "/house.dxf";
}
