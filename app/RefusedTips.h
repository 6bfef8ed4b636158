#pragma once
// What a number box of the window says when it refuses the text typed into it.
inline constexpr char kRefusedScaleTip[] = "表示尺度には 1 以上の整数を入れてください。カメラ図は前の尺度のままです";
inline constexpr char kRefusedSectionTip[] = "断面距離には 0 より大きい数を入れてください。絵は前の断面距離のままです";
inline constexpr char kRefusedAngleTip[] =
    "画角には 0 より大きく 180 より小さい数を入れてください。絵は前の画角のままです";
inline constexpr char kRefusedCameraXTip[] =
    "カメラの X には -2147483648～2147483647 の整数を入れてください。カメラは前の位置のままです";
inline constexpr char kRefusedCameraYTip[] =
    "カメラの Y には -2147483648～2147483647 の整数を入れてください。カメラは前の位置のままです";
inline constexpr char kRefusedCameraZTip[] =
    "カメラの Z には -2147483648～2147483647 の整数を入れてください。カメラは前の高さのままです";
