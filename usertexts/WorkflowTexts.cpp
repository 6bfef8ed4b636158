/*
 * Builds the Japanese messages and prompts for capturing lines into a view and inserting the
 * result into the CAD. The functions are independent and only assemble their arguments into fixed
 * sentences. Messages for a capture that ended without new lines close with a shared note that the
 * view's lines are unchanged. ProgIDs and the unreadable file's path pass through the text
 * helpers, while the other strings are inserted as given.
 */
#include "usertexts/WorkflowTexts.h"

#include "text/ShownText.h"

namespace {

// The lines already captured stay; saying so spares the user a look at the picture.
constexpr const char* kViewUnchanged = "（線は変わっていません）";

}  // namespace

// For view 正面 and 12 lines this gives 正面: 12 本の線を取り込みました. Captures that find nothing have their
// own sentences below.
std::string LinesCapturedText(const std::string& view, std::size_t lines) {
    return view + ": " + std::to_string(lines) + " 本の線を取り込みました";
}

std::string CaptureDeclinedText(const std::string& view) {
    return view + ": 取り込みを取り消しました" + kViewUnchanged;
}

// The ProgID comes from the settings file or a command line: quoted back escaped and cut.
std::string CadNotRunningText(const std::string& progId) {
    return "CAD が起動していません（ProgID: " + text::ShownText(progId) + "）";
}

std::string NothingSelectedText(const std::string& view) {
    return view + ": 選択された図形がありません" + kViewUnchanged;
}

// Differs from NothingSelectedText in that something was selected, but none of it was of a kind
// that yields lines.
std::string NoLinesSelectedText(const std::string& view) {
    return view + ": 選択された図形に線・円・円弧・ポリラインがありません" + kViewUnchanged;
}

std::string PickCancelledText(const std::string& view) {
    return view + ": 基点の指示が取り消されました" + kViewUnchanged;
}

std::string DistanceCancelledText(const std::string& view) {
    return view + ": 距離の入力が取り消されました" + kViewUnchanged;
}

std::string NoLinesInFileText(const std::string& view) {
    return view + ": ファイルに線・円・円弧・ポリラインがありません" + kViewUnchanged;
}

// The reason lands between the colon and the closing note, so it may be a whole sentence, such as
// one from UserText.
std::string CaptureAbandonedText(const std::string& view, const std::string& why) {
    return view + ": 中断しました: " + why + kViewUnchanged;
}

// The limit is written out as text, so a change to the accepted range needs an edit here too.
std::string CoordinatesTooLargeText() { return "図形の座標が大きすぎます（基点からの絶対値 1e15 まで）"; }

std::string FileUnreadableText(const std::string& path, const std::string& reason) {
    return "ファイルを読めません: " + text::QuotedText(path) + "（" + reason + "）";
}

std::string NotDxfText(const std::string& report) { return "DXF ファイルとして読めません（" + report + "）"; }

std::string WindowClosingText() { return "ZEPRA の窓が閉じられたため中断しました"; }

std::string SelectInCadText(const std::string& view) {
    return "CAD で" + view + "の図形を選択し、Enter で終えてください（Esc で取り消し）";
}

// View and corner are joined by の and must be nouns: 正面 and 左下 read as 正面の左下の基点.
std::string PickInCadText(const std::string& view, const std::string& corner) {
    return "CAD で" + view + "の" + corner + "の基点を指示してください（Esc で取り消し）";
}

std::string TypeBasePointText(const std::string& view, const std::string& corner) {
    return view + "の" + corner + "の基点の座標（図面の単位）を入力:";
}

std::string InsBaseOfferedText() { return "図面の基点（$INSBASE）です．"; }

std::string NoInsBaseText() { return "図面に基点（$INSBASE）がないため原点です．"; }

std::string NothingToInsertText() { return "挿入する線がありません（ファイルは書いていません）"; }

std::string InsertFileWrittenText(const std::string& file) { return "挿入ファイルを書きました: " + file; }

std::string InsertNotSentText(const std::string& progId) {
    return "CAD が起動していないため挿入できません（ProgID: " + text::ShownText(progId) + "）";
}

std::string InsertNotSentBecauseText(const std::string& why) { return "CAD へ送れませんでした: " + why; }

std::string PlaceBlockInCadText() { return "CAD で挿入点を指示してください"; }

std::string InsertEndedText(const std::string& file) { return "CAD での挿入が終わりました: " + file; }
