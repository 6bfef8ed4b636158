// zepra-dxf: reads DXF files with ZEPRA's own reader and flattening, and writes the
// line-only DXF that ZEPRA inserts into the CAD.
#include <functional>
#include <iostream>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "ToolCommands.h"
#include "platform/Console.h"
#include "tool-files/ToolFiles.h"
#include "text/ShownText.h"

namespace {

const char kUsage[] =
    "使い方:\n"
    "  zepra-dxf lines FILE     取り込みで使う線を \"x1 y1 z1 x2 y2 z2 色 画層\" で出力する\n"
    "  zepra-dxf stats FILE     FILE を読み取った後の各配列のレコード数を出力する\n"
    "  zepra-dxf dump FILE      FILE から読み取ったすべてのレコードを JSON で出力する\n"
    "  zepra-dxf write OUT.dxf  標準入力の行 \"x1 y1 z1 x2 y2 z2\" を挿入ファイルと同じ形の DXF に書き出す\n"
    "\n"
    "終了コード:\n"
    "  0 成功\n"
    "  1 ファイルを読めない・書けない\n"
    "  2 引数の誤り、標準入力の行の誤り\n"
    "  3 DXF ファイルに読めない組がある (DxfReport を表示し、その組の手前までを出力する)\n";

// The problem first: after the usage text it would scroll out of sight.
int Usage(const std::string& problem) {
    // An empty problem means no arguments were given, and the usage text alone is enough.
    if (!problem.empty()) std::cerr << "zepra-dxf: " << problem << '\n';
    std::cerr << kUsage;
    // Returned here so that main can report and leave in one statement.
    return kExitUsage;
}

using Command = std::function<int(const std::string& path)>;

// Maps the exact command word to its action, binding the standard streams so that the commands
// themselves can run on any stream. It is built on the first call and then reused. A new command
// needs an entry here and a line in kUsage.
const std::map<std::string, Command>& Commands() {
    static const std::map<std::string, Command> commands = {
        {"lines", [](const std::string& path) { return RunLines(path, std::cout, std::cerr); }},
        {"stats", [](const std::string& path) { return RunStats(path, std::cout, std::cerr); }},
        {"dump", [](const std::string& path) { return RunDump(path, std::cout, std::cerr); }},
        {"write", [](const std::string& path) { return RunWrite(path, std::cin, std::cerr); }},
    };
    return commands;
}

}  // namespace

int main(int argc, char** argv) {
    // Created before the arguments are read and kept until main returns, so it spans all output,
    // error messages included.
    const platform::Utf8Console console;
    const std::vector<std::string> args = platform::Utf8Arguments(argc, argv);
    if (args.empty()) return Usage({});
    // The program name is not in args, so the command is the first element and its file the
    // second.
    const std::string& command = args[0];
    const auto found = Commands().find(command);
    // The command is checked before the number of arguments, so a mistyped command with too many
    // files is reported as unknown.
    if (found == Commands().end()) return Usage("不明なコマンドです: " + text::QuotedText(command));
    if (args.size() < 2) return Usage(text::ShownText(command) + " のファイルがありません");
    if (args.size() > 2) return Usage("余分な引数です: " + text::QuotedText(args[2]));
    try {
        return found->second(args[1]);
    } catch (const std::bad_alloc&) {  // a drawing of more records than memory holds
        std::cerr << "zepra-dxf: " << kOutOfMemoryText << '\n';
        return kExitFailure;
    }
}
