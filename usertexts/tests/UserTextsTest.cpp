// Each kind of failure of the layers below becomes its one Japanese sentence, with its facts
// filled in, whichever way the error reaches the user.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

#include "usertexts/UserTexts.h"
#include "usertexts/WorkflowTexts.h"

namespace {

using namespace automation_code;

// Each row builds an AutomationError from its code, its failure kind and up to two facts, and
// expects the one exact sentence. With FolderPathTooLong, "/x" fills the quotes and "59" lands
// before バイト. The last row has only a code and a text, which must come back untouched.
TEST(UserTexts, EachFailureOfTheLinkHasItsSentence) {
    // The kind alone does not always settle the sentence: ResultNotObject for "Utility" names the
    // member, while the same code and kind for "ActiveDocument" must say that no drawing is open.
    const struct {
        AutomationError error;
        // Compared as a whole, so the closing "．" counts: some sentences carry it and others, such
        // as the one for NoMemoryForText, do not.
        const char* sentence;
    } cases[] = {
        {{kClassString, AutomationFailure::NotRegistered, "My.Cad"}, "ProgID \"My.Cad\" は登録されていません．"},
        {{kUnavailable, AutomationFailure::NotRunning, "My.Cad"}, "\"My.Cad\" の CAD は起動していません．"},
        {{kTypeMismatch, AutomationFailure::ResultNotObject, "Utility"},
         "メンバー \"Utility\" の結果がオブジェクトではありません．"},
        {{kTypeMismatch, AutomationFailure::ResultNotObject, "ActiveDocument"}, "図面が開かれていません．"},
        {{kTypeMismatch, AutomationFailure::ResultNotBool, "IsQuiescent"},
         "メンバー \"IsQuiescent\" の結果が真偽値ではありません．"},
        {{kTypeMismatch, AutomationFailure::ResultNotInteger, "HWND"},
         "メンバー \"HWND\" の結果が整数ではありません．"},
        {{kTypeMismatch, AutomationFailure::TextNotUtf8}, "UTF-8 として無効な文字列です"},
        {{kTypeMismatch, AutomationFailure::UnsupportedVariantType, "13"}, "対応していない VARIANT の型です: 13"},
        {{kFail, AutomationFailure::NoMemoryForText}, "文字列を確保できません"},
        {{kFail, AutomationFailure::NoMemoryForArray}, "配列を確保できません"},
        {{kTypeMismatch, AutomationFailure::NotComObject}, "COM のオブジェクトではありません"},
        {{kFail, AutomationFailure::CannotWriteFile}, "ファイルに書けません．"},
        {{kFail, AutomationFailure::CannotCreateFile, "/x/classes/my.cad"}, "\"/x/classes/my.cad\" を作成できません．"},
        {{kFail, AutomationFailure::CannotOpenFile, "/x/claims/a"}, "\"/x/claims/a\" を開けません．"},
        {{kFail, AutomationFailure::CannotLockFile, "/x/claims/a"}, "\"/x/claims/a\" をロックできません．"},
        {{kFail, AutomationFailure::FolderMissing, "/x"}, "フォルダー \"/x\" は使えません: 見つかりません．"},
        {{kFail, AutomationFailure::FolderNotFolder, "/x"},
         "フォルダー \"/x\" は使えません: フォルダーではありません．"},
        {{kFail, AutomationFailure::FolderOfOtherUser, "/x"},
         "フォルダー \"/x\" は使えません: ほかのユーザーのものです．"},
        {{kFail, AutomationFailure::FolderOpenToOthers, "/x"},
         "フォルダー \"/x\" は使えません: ほかのユーザーにも開かれています（0700 にしてください）．"},
        {{kFail, AutomationFailure::FolderNotCreated, "/x"}, "フォルダー \"/x\" は使えません: 作成できません．"},
        {{kFail, AutomationFailure::FolderPathTooLong, "/x", "59"},
         "フォルダー \"/x\" は使えません: パスが長すぎて CAD との接続口（ソケット）を置けません（59 "
         "バイトまでにしてください）．"},
        {{kFail, AutomationFailure::FolderInOpenParent, "/x/y/zepra", "/x"},
         "フォルダー \"/x/y/zepra\" は使えません: その親フォルダー \"/x\" "
         "にほかのユーザーが書き込めるため、入れ替えられるおそれがあります．"},
        {{kFail, AutomationFailure::NoHomeFolder},
         "ホームフォルダーがわからないため、CAD との接続に使うフォルダーを決められません．"},
        {{kClassString, AutomationFailure::ProgIdUnusable, "My/Cad"}, "ProgID \"My/Cad\" は使えない文字を含みます．"},
        {{kFail, AutomationFailure::ServerRegistered}, "すでに登録済みです．"},
        {{kFail, AutomationFailure::ServerRunning, "My.Cad"},
         "\"My.Cad\" のサーバーはすでに動いています（同じ ProgID で開始できるのは一つだけです）．"},
        {{kFail, AutomationFailure::ServerOfOtherUser, "/x/running/c"},
         "CAD との接続口 \"/x/running/c\" はほかのユーザーのプロセスが開いています．接続しませんでした．"},
        {{kCallRejected, AutomationFailure::RetriesGivenUp}, "再試行を打ち切りました．"},
        {{kCallCanceled, AutomationFailure::WaitAbandoned}, "CAD の応答を待つのをやめました．"},
        {{kTypeMismatch, AutomationFailure::ForeignObject}, "この CAD のものではないオブジェクトは渡せません．"},
        {{kDisconnected, AutomationFailure::ConnectionLeftBroken},
         "CAD との接続が切れました: 前の呼び出しで切れたままです．"},
        {{kDisconnected, AutomationFailure::ConnectionClosed}, "CAD との接続が切れました: CAD が接続を閉じました．"},
        {{kDisconnected, AutomationFailure::InvalidAnswer}, "CAD との接続が切れました: CAD の応答が不正です．"},
        // The CAD's or the system's own words come through as they are.
        {{kException, "ユーザー入力はキャンセルされました"}, "ユーザー入力はキャンセルされました"},
    };
    // EXPECT_EQ does not stop the loop, so one run shows all the sentences that differ; what() in
    // the message tells which row it was.
    for (const auto& c : cases) {
        EXPECT_EQ(AutomationErrorText(c.error), c.sentence) << c.error.what();
        // UserText takes a plain std::exception, so it must find the AutomationError behind the
        // reference and arrive at the same sentence as the direct call above.
        EXPECT_EQ(UserText(c.error), c.sentence) << c.error.what();
    }
}

// CadErrorText adds a clause chosen by the code and puts the link's sentence in full-width
// parentheses after it, unless that sentence can stand alone. One case of each is held here.
TEST(UserTexts, ACadCallThatTheLinkRefusedSaysWhatWentWrongFirst) {
    // kTypeMismatch gives the general clause for a failed call. The link's sentence goes inside
    // whole, with its own "．" kept before the closing parenthesis.
    EXPECT_EQ(CadErrorText(AutomationError(kTypeMismatch, AutomationFailure::ResultNotInteger, "HWND")),
              "CAD の呼び出しに失敗しました（メンバー \"HWND\" の結果が整数ではありません．）");
    // NotRunning already says what went wrong, so neither a leading clause nor parentheses may
    // appear.
    EXPECT_EQ(CadErrorText(AutomationError(kUnavailable, AutomationFailure::NotRunning, "My.Cad")),
              "\"My.Cad\" の CAD は起動していません．");
}

// These errors share no type but std::exception, so each is thrown and caught by that base, and
// UserText has only the object's dynamic type to go by. The std::runtime_error row checks the
// fallback to the error's own text.
TEST(UserTexts, EachOtherErrorOfTheLayersHasItsSentence) {
    using Divisor = ZeroDivideError::Divisor;
    using ListFailure = TargetCadListError::Failure;
    const struct {
        // A callable rather than a stored error: rows of different types fit one table, and a copy
        // held as std::exception would be sliced and lose the kind under test.
        std::function<void()> fail;
        std::string sentence;
    } cases[] = {
        {[] { throw TargetCadListError(ListFailure::CannotOpen, "/x/TargetCAD_APIVersion.txt"); },
         "ファイル /x/TargetCAD_APIVersion.txt を開けません。"},
        {[] { throw TargetCadListError(ListFailure::CannotCreate, "/x/TargetCAD_APIVersion.txt"); },
         "ファイル /x/TargetCAD_APIVersion.txt を作成できません。"},
        {[] { throw ZeroDivideError(Divisor::FigureSize); }, "0 で除算しました（図の大きさが 0 です）"},
        {[] { throw ZeroDivideError(Divisor::ViewScale); }, "0 で除算しました（表示尺度が 0 です）"},
        {[] { throw ZeroDivideError(Divisor::EyeDepth); },
         "0 で除算しました（視点と同じ奥行きにある点は透視できません）"},
        {[] { throw NonFinitePictureError(NonFinitePictureError::Value::Point); },
         "図を計算できません（無限大か非数になる点があります: 視点とほぼ同じ奥行きの点か、数値でない角度です）"},
        {[] { throw NonFinitePictureError(NonFinitePictureError::Value::Scale); },
         "図の尺度を計算できません（図の高さが小さすぎるか大きすぎます）"},
        {[] { throw DxfNumberError(); }, "無限大か非数の座標は DXF ファイルに書けません。"},
        // An error without a kind of ours keeps its own text.
        {[] { throw std::runtime_error("シーンファイルを読めません"); }, "シーンファイルを読めません"},
    };
    for (const auto& c : cases) {
        try {
            c.fail();
            // Reached only when fail() returns without throwing; otherwise such a row would pass
            // with nothing compared.
            ADD_FAILURE() << "no error for " << c.sentence;
        } catch (const std::exception& error) {
            // Caught by reference, which keeps the derived type that UserText needs to choose the
            // sentence.
            EXPECT_EQ(UserText(error), c.sentence);
        }
    }
}

}  // namespace

namespace {

// A ProgID may hold anything, so the sentence must show control characters in readable form and
// stay short however long the name is.
TEST(WorkflowTexts, AProgIdIsQuotedBackEscapedAndCut) {
    // The hex escape ends at "[", which is no hex digit, so the name is "Bad", one ESC byte,
    // "[2JProgID" and 5000 times "x": 5013 bytes in all.
    const std::string said = CadNotRunningText("Bad\x1b[2JProgID" + std::string(5000, 'x'));
    EXPECT_EQ(said.find('\x1b'), std::string::npos);
    // The ESC byte comes out as the four characters \x1B, with an upper-case B, and the text
    // around it is unchanged.
    EXPECT_NE(said.find("\\x1B[2JProgID"), std::string::npos) << said;
    // Bounds the whole sentence in bytes, the Japanese around the name included; it does not fix
    // where the name is cut.
    EXPECT_LT(said.size(), 1200u);
    // An ordinary ProgID passes through without escapes or a cut.
    EXPECT_EQ(CadNotRunningText("BricscadApp.AcadApplication"),
              "CAD が起動していません（ProgID: BricscadApp.AcadApplication）");
}

}  // namespace
