#pragma once
// The names of the steps of the history, as the 編集 menu shows them ("元に戻す: パン").
inline constexpr char kRightCaptureStep[] = "右立面の取り込み";
inline constexpr char kLeftCaptureStep[] = "左立面の取り込み";
inline constexpr char kPlanCaptureStep[] = "平面の取り込み";
inline constexpr char kRightClearStep[] = "右立面の線の消去";
inline constexpr char kLeftClearStep[] = "左立面の線の消去";
inline constexpr char kPlanClearStep[] = "平面の線の消去";
inline constexpr char kRightVisibleStep[] = "右立面の表示";
inline constexpr char kLeftVisibleStep[] = "左立面の表示";
inline constexpr char kPlanVisibleStep[] = "平面の表示";
inline constexpr char kPlanDragStep[] = "カメラの移動";
inline constexpr char kHeightDragStep[] = "目の高さの移動";
inline constexpr char kPanStep[] = "パン";
inline constexpr char kSwingStep[] = "スイング角度";
inline constexpr char kScaleStep[] = "表示尺度";
inline constexpr char kParallelStep[] = "投影図";
inline constexpr char kIsometricStep[] = "等角";
inline constexpr char kHiddenLinesStep[] = "隠線";
inline constexpr char kKeepLayersStep[] = "画層を保つ";
inline constexpr char kFitCameraViewsStep[] = "カメラ図の全体";
inline constexpr char kCameraViewsMoveStep[] = "カメラ図の移動";
inline constexpr char kSectionDistanceStep[] = "断面距離";
inline constexpr char kAngleOfViewStep[] = "画角";
inline constexpr char kCameraXStep[] = "カメラの X";
inline constexpr char kCameraYStep[] = "カメラの Y";
inline constexpr char kCameraZStep[] = "カメラの Z";
inline constexpr char kEyeHeightStep[] = "目の高さ";
inline constexpr char kNamedViewStep[] = "ビュー";
// The runs of steps that join when they follow quickly: the arrows and ↑/↓ of each angle, the
// notches of the wheel over a camera view, the moves of a middle-button drag, and the
// keystrokes typed into one box (so that "1500" is one step, not four).
inline constexpr char kPanArrowsRun[] = "pan arrows";
inline constexpr char kSwingArrowsRun[] = "swing arrows";
inline constexpr char kWheelRun[] = "camera views wheel";
inline constexpr char kCameraViewsMoveRun[] = "camera views move";
inline constexpr char kPanTypedRun[] = "pan typed";
inline constexpr char kSwingTypedRun[] = "swing typed";
inline constexpr char kScaleTypedRun[] = "scale typed";
inline constexpr char kSectionDistanceTypedRun[] = "section distance typed";
inline constexpr char kAngleOfViewTypedRun[] = "angle of view typed";
inline constexpr char kCameraXTypedRun[] = "camera x typed";
inline constexpr char kCameraYTypedRun[] = "camera y typed";
inline constexpr char kCameraZTypedRun[] = "camera z typed";
