/*
 * Keeps the fixed texts and placing rules of the three views in one table, and finds a view's row
 * and its line list in the scene.
 */
#include "workflows/CaptureViews.h"

namespace {

// Rows must follow the numeric order of CaptureView, since the lookup uses the value as an
// unchecked index.
const CaptureViewRow kRows[] = {
    {CaptureView::Right, "右立面", "右立面", 0, "右立面を追加しますか？", true, true, "左下基点を指示 : ", "左下",
     "指示原点からの距離", "右 X-Y 平面での Z 値(カメラ側がプラス)を入力:", false, "", true, CaptureTurn::StandUp},
    {CaptureView::Left, "左立面", "左立面", 1, "左立面を追加しますか？", true, false, "右下基点を指示 : ", "右下",
     "指示した原点からの距離", "左 X-Y 平面での Z 値(カメラ側がプラス)を入力", false, "", true,
     CaptureTurn::StandUpAndTurnLeft},
    {CaptureView::Plan, "平面／３Ｄ", "平面", 2, "平面を追加しますか？", false, true, "左下基点を指示 : ", "左下",
     "平面の高さ", "平面の高さを入力:", true, "立面の上端です．床の平面図なら 0 を入力します．", false,
     CaptureTurn::None},
};

}  // namespace

const CaptureViewRow& CaptureViewTable(CaptureView view) { return kRows[static_cast<int>(view)]; }

TLineSet& CaptureLineSet(Scene& scene, CaptureView view) {
    switch (view) {
    case CaptureView::Right: return scene.RightLines;
    case CaptureView::Left: return scene.LeftLines;
    // Leaves the switch for the return below, which gives every path a result.
    case CaptureView::Plan: break;
    }
    return scene.PlanLines;
}
