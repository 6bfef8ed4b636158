// zepra-dxf: reads DXF files with ZEPRA's own reader and flattening, and writes the
// line-only DXF that ZEPRA inserts into the CAD.
#include <iostream>
#include <string>

#include "ToolCommands.h"

namespace {

int Usage() {
    std::cerr << "usage: zepra-dxf lines FILE    lines a capture takes from FILE: x1 y1 z1 x2 y2 z2 colour layer\n"
                 "       zepra-dxf stats FILE    number of records in each array after reading FILE\n"
                 "       zepra-dxf dump FILE     every record read from FILE, as JSON\n"
                 "       zepra-dxf write OUT.dxf writes lines x1 y1 z1 x2 y2 z2 from standard input\n";
    return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Usage();
    const std::string command = argv[1];
    const std::string path = argv[2];
    if (command == "lines") return RunLines(path, std::cout, std::cerr);
    if (command == "stats") return RunStats(path, std::cout, std::cerr);
    if (command == "dump") return RunDump(path, std::cout, std::cerr);
    if (command == "write") return RunWrite(path, std::cin, std::cerr);
    return Usage();
}
