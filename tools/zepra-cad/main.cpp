// zepra-cad: looks at the CAD that ZEPRA drives, for when ZEPRA cannot reach it.
#include <cstring>
#include <iostream>
#include <string>

#include "CadCommands.h"
#include "CommandText.h"
#include "Automation.h"

namespace {

const char kUsage[] =
    "使い方:\n"
    "  zepra-cad PROGID status          登録・実行・待機の状態を表示します（実行中で待機中なら終了コード 0）\n"
    "  zepra-cad PROGID send TEXT       TEXT を CAD のコマンドラインへ送ります（ActiveDocument.SendCommand）\n"
    "  zepra-cad PROGID getpoint PROMPT CAD で点を指示させ、\"x y z\" を表示します（キャンセルは終了コード 1）\n"
    "\n"
    "TEXT の中の \\r は復帰（CR）、\\n は改行（LF）、\\\\ は \\ 1 文字として送ります．\n"
    "例: zepra-cad BricscadApp.AcadApplication send '(command \"SELECT\")\\r'\n";

bool WantsHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (WantsHelp(argc, argv)) {
        std::cout << kUsage;
        return 0;
    }
    const std::string command = argc >= 3 ? argv[2] : "";
    try {
        if (argc == 3 && command == "status") return RunStatus(argv[1], std::cout);
        if (argc == 4 && command == "send") return RunSend(argv[1], UnescapeCommandText(argv[3]), std::cout);
        if (argc == 4 && command == "getpoint") return RunGetPoint(argv[1], argv[3], std::cout);
    } catch (const std::exception& error) {
        std::cerr << "zepra-cad: " << error.what() << '\n';
        return 1;
    }
    std::cerr << kUsage;
    return 2;
}
