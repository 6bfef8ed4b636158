/*
 * Runs the commands that talk to a CAD through automation: its state, a command to send, a point
 * to pick. Each writes its outcome to out and returns 0 for success or 1 otherwise. Sending and
 * picking both go from the running CAD object to its active document, and a caught AutomationError
 * becomes a printed line.
 */
#include "CadCommands.h"

#include <charconv>
#include <vector>

#include "cadlink/Connection.h"
#include "usertexts/UserTexts.h"

namespace {

std::string NumberText(double value) {
    // The shortest form that reads back to the same double takes at most 24 characters, as in
    // -1.7976931348623157e+308, so 32 are enough.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;  // locale-free
    return std::string(buffer, end);
}

// An AutomationError here means that the state is unknown, and becomes a line of its own so that
// RunStatus can still finish its report.
std::string IdleLine(const std::string& progId, AutomationObject& application) {
    try {
        AutomationRef state = InvokeObject(application, StateMemberOf(CadKindOf(progId)));
        return InvokeBool(*state, "IsQuiescent") ? "待機中: はい（コマンドを受け付けます）"
                                                 : "待機中: いいえ（コマンドを実行中です）";
    } catch (const AutomationError& error) {
        return "待機中: 不明（" + CadErrorText(error) + "）";
    }
}

}  // namespace

int RunStatus(const std::string& progId, std::ostream& out) {
    AutomationPlatform& platform = CurrentPlatform();
    const std::optional<std::string> classId = platform.ClassFromProgID(progId);
    out << (classId ? "登録: あり（クラス " + *classId + "）" : "登録: なし（この ProgID の CAD は登録されていません）")
        << '\n';
    // Without a class id there is nothing to look up, so an unregistered CAD is reported as not
    // running.
    AutomationRef application = classId ? platform.ActiveObject(*classId) : nullptr;
    out << (application ? "実行: あり" : "実行: なし（CAD が起動していません）") << '\n';
    if (!application) {
        out << "待機中: 不明（CAD が起動していません）\n";
        return 1;
    }
    const std::string idle = IdleLine(progId, *application);
    out << idle << '\n';
    // The result is read from the start of the line, so it depends on IdleLine's wording: busy and
    // unknown both give 1.
    return idle.rfind("待機中: はい", 0) == 0 ? 0 : 1;
}

int RunSend(const std::string& progId, const std::string& text, std::ostream& out) {
    try {
        AutomationRef document = InvokeObject(*RunningCadObject(progId), "ActiveDocument");
        // text goes as it was given; nothing is added to it here.
        document->Invoke("SendCommand", {text});
        out << "送信しました．\n";
        return 0;
    } catch (const AutomationError& error) {
        out << "送信できません: " << CadErrorText(error) << '\n';
        return 1;
    }
}

int RunGetPoint(const std::string& progId, const std::string& prompt, std::ostream& out) {
    try {
        AutomationRef document = InvokeObject(*RunningCadObject(progId), "ActiveDocument");
        AutomationRef utility = InvokeObject(*document, "Utility");
        // The empty first argument holds its place so that prompt arrives as the second.
        const Variant result = utility->Invoke("GetPoint", {OptionalArgument{}, prompt});
        const auto* point = std::get_if<std::vector<double>>(&result);
        // get_if gives null when the result holds another type, and the size check guards the
        // three reads below.
        if (point == nullptr || point->size() < 3) {
            out << "点を取得できません: GetPoint の結果が 3 つの数値ではありません．\n";
            return 1;
        }
        out << NumberText((*point)[0]) << ' ' << NumberText((*point)[1]) << ' ' << NumberText((*point)[2]) << '\n';
        return 0;
    } catch (const AutomationError& error) {
        // This code is reported as a cancel; other codes are printed with their error text.
        if (error.code() == automation_code::kException) {
            out << "キャンセルされました．\n";
        } else {
            out << "点を取得できません: " << CadErrorText(error) << '\n';
        }
        return 1;
    }
}
