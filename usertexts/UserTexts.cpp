/*
 * Turns exceptions into the Japanese sentences a user reads. UserText picks the wording by the
 * exception's dynamic type; an AutomationError goes on to AutomationErrorText, which hands
 * failures it does not list to StandinFailureText. Some of those sentences end with a cause, and
 * CauseText sends that cause back through UserText, so nested errors are worded by the same rules.
 * CadErrorText is a separate entry that also weighs the error's code. No state is kept between
 * calls.
 */
#include "usertexts/UserTexts.h"

#include "PlatformLinkTexts.h"

#include <cstring>
#include <optional>

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The expected word is a bare noun that the sentence continues: member Count with 整数 gives メンバー
// "Count" の結果が整数ではありません．
std::string WrongResultText(const std::string& member, const char* expected) {
    return "メンバー " + Quoted(member) + " の結果が" + expected + "ではありません．";
}

// Gives only the second half of a sentence; StandinFailureText puts the folder's name in front.
// The detail matters in two cases: it is the byte limit for FolderPathTooLong and the parent's
// path for FolderInOpenParent.
std::string FolderFaultText(AutomationFailure fault, const std::string& detail) {
    switch (fault) {
    case AutomationFailure::FolderMissing: return "見つかりません．";
    case AutomationFailure::FolderNotFolder: return "フォルダーではありません．";
    case AutomationFailure::FolderOfOtherUser: return "ほかのユーザーのものです．";
    case AutomationFailure::FolderOpenToOthers: return "ほかのユーザーにも開かれています（0700 にしてください）．";
    case AutomationFailure::FolderNotCreated: return "作成できません．";
    case AutomationFailure::FolderPathTooLong:
        return "パスが長すぎて CAD との接続口（ソケット）を置けません（" + detail + " バイトまでにしてください）．";
    case AutomationFailure::FolderInOpenParent:
        return "その親フォルダー " + Quoted(detail) +
               " にほかのユーザーが書き込めるため、入れ替えられるおそれがあります．";
    default: return {};
    }
}

// Rethrowing is the way to look inside an exception_ptr. A null cause throws nothing and, like an
// exception not derived from std::exception, ends at the unknown-error text. A cause that carries
// its own cause recurses through UserText until the chain ends.
std::string CauseText(const std::exception_ptr& cause) {
    try {
        if (cause) std::rethrow_exception(cause);
    } catch (const std::exception& error) {
        return UserText(error);
    } catch (...) {
    }
    return UnknownErrorText();
}

// The part before the colon matches WhatWentWrong's text for kDisconnected, and CadErrorText
// relies on that to avoid saying it twice; change both together. Being a plain pointer, it needs a
// std::string on the other side of each +.
const char* const kConnectionLost = "CAD との接続が切れました: ";

// The link's sentences off Windows; empty for a failure that is not one of them.
std::string StandinFailureText(const AutomationError& error) {
    const std::string& subject = error.subject();
    switch (error.failure()) {
    case AutomationFailure::CannotWriteFile: return "ファイルに書けません．";
    case AutomationFailure::CannotCreateFile: return Quoted(subject) + " を作成できません．";
    case AutomationFailure::CannotOpenFile: return Quoted(subject) + " を開けません．";
    case AutomationFailure::CannotLockFile: return Quoted(subject) + " をロックできません．";
    case AutomationFailure::FolderMissing:
    case AutomationFailure::FolderNotFolder:
    case AutomationFailure::FolderOfOtherUser:
    case AutomationFailure::FolderOpenToOthers:
    case AutomationFailure::FolderNotCreated:
    case AutomationFailure::FolderPathTooLong:
    case AutomationFailure::FolderInOpenParent:
        // The folder failures share this opening, so a new one needs a case both here and in
        // FolderFaultText, whose default would leave nothing after the colon.
        return "フォルダー " + Quoted(subject) + " は使えません: " + FolderFaultText(error.failure(), error.detail());
    case AutomationFailure::NoHomeFolder:
        return "ホームフォルダーがわからないため、CAD との接続に使うフォルダーを決められません．";
    case AutomationFailure::ProgIdUnusable: return "ProgID " + Quoted(subject) + " は使えない文字を含みます．";
    case AutomationFailure::ServerRegistered: return "すでに登録済みです．";
    case AutomationFailure::ServerRunning:
        return Quoted(subject) + " のサーバーはすでに動いています（同じ ProgID で開始できるのは一つだけです）．";
    case AutomationFailure::ServerNotStarted:
        return Quoted(subject) + " のサーバーを開始できません: " + CauseText(error.cause());
    case AutomationFailure::ServerOfOtherUser:
        return "CAD との接続口 " + Quoted(subject) + " はほかのユーザーのプロセスが開いています．接続しませんでした．";
    case AutomationFailure::RetriesGivenUp: return "再試行を打ち切りました．";
    case AutomationFailure::WaitAbandoned: return "CAD の応答を待つのをやめました．";
    case AutomationFailure::ForeignObject: return "この CAD のものではないオブジェクトは渡せません．";
    case AutomationFailure::ConnectionLost: return kConnectionLost + CauseText(error.cause());
    case AutomationFailure::ConnectionLeftBroken:
        return kConnectionLost + std::string("前の呼び出しで切れたままです．");
    case AutomationFailure::ConnectionClosed: return kConnectionLost + std::string("CAD が接続を閉じました．");
    case AutomationFailure::InvalidAnswer:
        // Without this test a null cause would come out of CauseText as an unknown error, hiding
        // that the answer itself was invalid.
        if (!error.cause()) return kConnectionLost + std::string("CAD の応答が不正です．");
        return kConnectionLost + std::string("CAD の応答が不正です: ") + CauseText(error.cause());
    default: return {};
    }
}

// Empty where the error's own text is a whole sentence of ours.
std::string WhatWentWrong(std::int32_t code) {
    // These pieces carry no full stop, because CadErrorText adds either a stop or a bracketed
    // detail after them.
    switch (code) {
    case automation_code::kClassString:
    case automation_code::kUnavailable: return {};
    case automation_code::kCallRejected: return "CAD がビジーです";
    case automation_code::kDisconnected: return "CAD との接続が切れました";
    case automation_code::kException: return "CAD がエラーを返しました";
    default: return "CAD の呼び出しに失敗しました";
    }
}

}  // namespace

std::string AutomationErrorText(const AutomationError& error) {
    const std::string& subject = error.subject();
    switch (error.failure()) {
    // What the CAD itself reported has no sentence here; it leaves the switch and is returned
    // unchanged from what().
    case AutomationFailure::CadSaid: break;
    case AutomationFailure::NotRegistered: return "ProgID " + Quoted(subject) + " は登録されていません．";
    case AutomationFailure::NotRunning: return Quoted(subject) + " の CAD は起動していません．";
    case AutomationFailure::ResultNotObject:
        // A CAD with no drawing open has no document to give: say that, not what the call returned.
        if (subject == "ActiveDocument") return "図面が開かれていません．";
        return WrongResultText(subject, "オブジェクト");
    case AutomationFailure::ResultNotBool: return WrongResultText(subject, "真偽値");
    case AutomationFailure::ResultNotInteger: return WrongResultText(subject, "整数");
    case AutomationFailure::TextNotUtf8: return "UTF-8 として無効な文字列です";
    case AutomationFailure::UnsupportedVariantType: return "対応していない VARIANT の型です: " + subject;
    case AutomationFailure::NoMemoryForText: return "文字列を確保できません";
    case AutomationFailure::NoMemoryForArray: return "配列を確保できません";
    case AutomationFailure::NotComObject: return "COM のオブジェクトではありません";
    // The result may be empty for a failure that neither switch lists; CadErrorText then falls
    // back on the code's wording.
    default: return StandinFailureText(error);
    }
    return error.what();
}

// Joins what the code means with what the error says. If kCallRejected comes with RetriesGivenUp,
// the result is CAD がビジーです（再試行を打ち切りました．）. With kDisconnected and ConnectionClosed, the error's
// sentence already contains the code's wording and is returned alone.
std::string CadErrorText(const AutomationError& error) {
    const std::string said = AutomationErrorText(error);
    const std::string wrong = WhatWentWrong(error.code());
    if (said.empty()) return wrong + "．";
    if (wrong.empty() || said.find(wrong) != std::string::npos) return said;
    return wrong + "（" + said + "）";
}

std::string TargetCadListErrorText(const TargetCadListError& error) {
    const bool open = error.failure() == TargetCadListError::Failure::CannotOpen;
    return "ファイル " + error.path() + (open ? " を開けません。" : " を作成できません。");
}

std::string ZeroDivideText(const ZeroDivideError& error) {
    switch (error.divisor()) {
    case ZeroDivideError::Divisor::FigureSize: return "0 で除算しました（図の大きさが 0 です）";
    case ZeroDivideError::Divisor::ViewScale: return "0 で除算しました（表示尺度が 0 です）";
    // Leaves the switch for the return below, which also gives the function a result for a value
    // outside the enumeration.
    case ZeroDivideError::Divisor::EyeDepth: break;
    }
    return "0 で除算しました（視点と同じ奥行きにある点は透視できません）";
}

std::string NonFinitePictureText(const NonFinitePictureError& error) {
    if (error.value() == NonFinitePictureError::Value::Scale)
        return "図の尺度を計算できません（図の高さが小さすぎるか大きすぎます）";
    return "図を計算できません（無限大か非数になる点があります: 視点とほぼ同じ奥行きの点か、数値でない角度です）";
}

std::string DxfNumberText() { return "無限大か非数の座標は DXF ファイルに書けません。"; }

// Takes the error by reference so that the casts see its real type; a copy made as std::exception
// would match none of them. The first match wins, and a derived class matches its base's line. The
// platform layer is asked only after the program's own types, and what() serves whatever remains.
// Automation errors get AutomationErrorText here, without the code's wording that CadErrorText
// adds.
std::string UserText(const std::exception& error) {
    if (const auto* automation = dynamic_cast<const AutomationError*>(&error)) return AutomationErrorText(*automation);
    if (const auto* list = dynamic_cast<const TargetCadListError*>(&error)) return TargetCadListErrorText(*list);
    if (const auto* zero = dynamic_cast<const ZeroDivideError*>(&error)) return ZeroDivideText(*zero);
    if (const auto* picture = dynamic_cast<const NonFinitePictureError*>(&error)) return NonFinitePictureText(*picture);
    if (dynamic_cast<const DxfNumberError*>(&error)) return DxfNumberText();
    if (std::optional<std::string> text = PlatformLinkText(error)) return *text;
    return error.what();
}

std::string UnknownErrorText() { return "不明なエラー"; }
