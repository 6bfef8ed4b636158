// zepra-cad: the CAD link from the command line: looks at the CAD that ZEPRA drives, and
// captures views into a scene file and inserts its picture, as the main window does.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "CadCommands.h"
#include "cadlink/Platform.h"
#include "CallTimeout.h"
#include "CommandText.h"
#include "ExitCodes.h"
#include "platform/Console.h"
#include "usertexts/UserTexts.h"
#include "WorkflowCommands.h"

namespace {

// Turns the arguments into one command run and its exit code. main deals with help and with
// capture from a DXF file first, as neither needs the CAD; for the rest it takes the timeout out
// of the arguments and hands them to RunWithCad, which sets up the automation thread and the call
// filter around RunCommand. RunCommand picks the command by its word and turns exceptions into
// exit codes, so that RunWithCad can still ask the filter afterwards whether the time ran out.
// Results go to standard output; usage errors and failures caught here go to standard error.
const char kUsage[] =
    "使い方:\n"
    "  zepra-cad PROGID status          登録・実行・待機の状態を表示します（実行中で待機中なら終了コード 0）\n"
    "  zepra-cad PROGID send TEXT       TEXT を CAD のコマンドラインへ送ります（ActiveDocument.SendCommand）\n"
    "  zepra-cad PROGID getpoint PROMPT CAD で点を指示させ、\"x y z\" を表示します（キャンセルは終了コード 1）\n"
    "  zepra-cad PROGID capture right|left|plan [DISTANCE] [--append] --scene FILE\n"
    "                                   CAD で選択したビューを取り込み、シーンファイルに保存します\n"
    "  zepra-cad capture-file right|left|plan DXF [DISTANCE] [--base X,Y] [--append] --scene FILE\n"
    "                                   DXF ファイルの図形をビューとして取り込み、シーンファイルに保存します（CAD は不要）\n"
    "  zepra-cad PROGID insert --scene FILE [--named-view NAME] [--camera X,Y,Z] [--pan P] [--swing S]\n"
    "                                   [--parallel] [--hidden] [--section D] [--angle A] [--layers]\n"
    "                                   シーンの透視図（--parallel で投影図、--hidden で隠線消去）を CAD へ\n"
    "                                   ブロックとして挿入します（--layers で線に元の画層と色を付けます）\n"
    "\n"
    "--timeout SECONDS（どのコマンドにも付けられます）: CAD の応答を 1 回の呼び出しにつき待つ秒数\n"
    "  （既定 30）．CAD が止まっている、ダイアログを開いている、ビジーのままのときはそこで終わります．\n"
    "\n"
    "TEXT の中の \\r は復帰（CR）、\\n は改行（LF）、\\\\ は \\ 1 文字として送ります．\n"
    "例: zepra-cad BricscadApp.AcadApplication send '(command \"SELECT\")\\r'\n"
    "\n"
    "capture: CAD でビューを選択して基点を指示すると、線をシーンファイルに取り込みます．\n"
    "  DISTANCE は立面の距離（カメラ側がプラス）または平面の高さです．省略すると既定値\n"
    "  （立面は 0、平面は立面の最高の高さ MaxHeight）を使います．\n"
    "  ビューに線があるとき、--append は追加、省略すると置き換えです．\n"
    "  シーンファイルがなければ空のシーンから始めます．線を取り込めたときだけシーンファイルを書き換えます\n"
    "  （名前付きビューと絵のオプションはそのまま残ります）．\n"
    "capture-file: DXF ファイルのすべての図形を選択したものとして取り込みます．--base X,Y は基点\n"
    "  （図面の単位）で、省略すると図面の $INSBASE、それもなければ原点です．DISTANCE と --append は capture と同じです．\n"
    "insert: シーンファイルのカメラ位置・角度・絵のオプション（--named-view NAME ではその名前付きビューの\n"
    "  カメラ位置・角度・投影図・絵のオプション）を使います．--camera などを指定するとその値を使います\n"
    "  （シーンファイルは変えません）．投影図・隠線・画層を保つはシーンファイルで入っていれば指定が\n"
    "  なくても入ります．--section D は断面距離（図面の単位、0 より大きい数、既定 シーンファイルの値、\n"
    "  なければ 1）で、透視図では目からこれより近い部分を描きません．--angle A は画角（度、0 より大きく\n"
    "  180 より小さい数、既定 シーンファイルの値、なければ 60）で、断面で線が切れた透視図はこの画角の枠で\n"
    "  切って挿入します．\n"
    "交換ファイルはシーンファイルと同じフォルダの zepra.dxf、挿入ファイルは zepra_YYMMDD_HHMMSS.dxf\n"
    "（同じ名前のファイルがあれば zepra_YYMMDD_HHMMSS_2.dxf、_3 … の空いている名前）です．\n"
    "数値は小数点 \".\" で書きます．\n"
    "\n"
    "終了コード:\n"
    "  0 成功\n"
    "  1 status・send・getpoint の失敗（待機中でない、送れない、キャンセル）\n"
    "  2 使い方の誤り、シーンファイルにない名前付きビュー\n"
    "  3 CAD が起動していない（または ProgID が無効）\n"
    "  4 選択が取り消された・空だった・線がない（capture）、DXF ファイルに線がない（capture-file）、\n"
    "    挿入する線がない（insert）\n"
    "  5 中断（基点の指示のキャンセル、CAD との通信の誤り、DXF ファイルを読めない）\n"
    "  6 シーンファイル・挿入ファイルの誤り（壊れている、ない、書けない）、または図を計算できない\n"
    "  7 CAD が --timeout の秒数のうちに応答しなかった\n";

// Matches a whole argument at any position, so "ID capture --help" shows the help before a missing
// --scene can be reported.
bool WantsHelp(const std::vector<std::string>& args) {
    return std::any_of(args.begin(), args.end(), [](const std::string& arg) { return arg == "--help" || arg == "-h"; });
}

// An empty problem prints the usage text alone, for a command line that fits no command.
int Usage(const std::string& problem) {
    if (!problem.empty()) std::cerr << "zepra-cad: " << problem << '\n';
    std::cerr << kUsage;
    return kExitUsage;
}

// Expects the ProgID in args[0] and the command word in args[1], with --timeout already removed.
int RunCommand(const std::vector<std::string>& args) {
    const std::string command = args.size() >= 2 ? args[1] : "";
    // The min keeps the start within the vector: for a lone ProgID it gives 1, so begin() + 1 is
    // end() and rest is empty. The command is then "" and no branch below reads args[0].
    const std::vector<std::string> rest(args.begin() + std::min<std::size_t>(args.size(), 2), args.end());
    try {
        // The first three commands need an exact count: "ID status extra" has three arguments,
        // matches nothing and ends at the usage text. capture and insert leave the checking of
        // their options to their parsers.
        if (args.size() == 2 && command == "status") return RunStatus(args[0], std::cout);
        // The text is unescaped here, so a \r typed in the shell reaches the CAD as a carriage
        // return; the prompt of getpoint is passed on as typed.
        if (args.size() == 3 && command == "send") return RunSend(args[0], UnescapeCommandText(args[2]), std::cout);
        if (args.size() == 3 && command == "getpoint") return RunGetPoint(args[0], args[2], std::cout);
        if (command == "capture") return RunCapture(args[0], ParseCaptureArguments(rest), std::cout, std::cerr);
        if (command == "insert") return RunInsert(args[0], ParseInsertArguments(rest), std::cout, std::cerr);
    } catch (const UsageError& error) {
        return Usage(error.what());
    } catch (const std::exception& error) {
        std::cerr << "zepra-cad: " << UserText(error) << '\n';
        return kExitFailed;
    }
    return Usage("");
}

// The calls to the CAD run in the automation runtime, with the message filter that ends a call
// the CAD leaves unanswered; both are gone again before main returns.
int RunWithCad(const std::vector<std::string>& args, double timeoutSeconds) {
    try {
        // Declared before the filter and so destroyed after it: the filter lives wholly within the
        // automation runtime.
        const AutomationThread automation;
        const CallTimeoutFilter filter(timeoutSeconds);
        const int exitCode = RunCommand(args);
        // Whatever the command made of the cancelled call, the reason is said once, here.
        if (filter.TimedOut()) {
            std::cerr << "zepra-cad: " << filter.Message() << '\n';
            // Replaces the command's own code: a status that would return 1 because its call was
            // cancelled ends with 7 instead.
            return kExitTimedOut;
        }
        return exitCode;
    } catch (const AutomationError& error) {
        // Reached when setting up the thread or the filter throws, which lies outside RunCommand's
        // handlers.
        std::cerr << "zepra-cad: " << UserText(error) << '\n';
        return kExitFailed;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Stays in scope until main returns, so it covers every message written below.
    const platform::Utf8Console console;
    std::vector<std::string> args = platform::Utf8Arguments(argc, argv);
    if (WantsHelp(args)) {
        std::cout << kUsage;
        return kExitDone;
    }
    // A capture from a file needs no CAD, and so no ProgID.
    if (!args.empty() && args[0] == "capture-file") {
        try {
            // Drops the command word; args is known not to be empty here, so begin() + 1 is valid.
            return RunCaptureFile(ParseCaptureFileArguments({args.begin() + 1, args.end()}), std::cout, std::cerr);
        } catch (const UsageError& error) {
            return Usage(error.what());
        }
    }
    double timeoutSeconds = kDefaultTimeoutSeconds;
    try {
        // Must run before RunCommand, which goes by position and count: "--timeout 2 ID status"
        // has to shrink to the two arguments "ID status" to be recognised.
        timeoutSeconds = TakeTimeoutOption(args);
    } catch (const UsageError& error) {
        return Usage(error.what());
    }
    return RunWithCad(args, timeoutSeconds);
}
