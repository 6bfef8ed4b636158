#include "UserTexts.h"

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string WrongResultText(const std::string& member, const char* expected) {
    return "メンバー " + Quoted(member) + " の結果が" + expected + "ではありません．";
}

// Empty where the error's own text is a whole sentence of ours.
std::string WhatWentWrong(std::int32_t code) {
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
    case AutomationFailure::CadSaid: break;
    case AutomationFailure::NotRegistered: return "ProgID " + Quoted(subject) + " は登録されていません．";
    case AutomationFailure::NotRunning: return Quoted(subject) + " の CAD は起動していません．";
    case AutomationFailure::ResultNotObject: return WrongResultText(subject, "オブジェクト");
    case AutomationFailure::ResultNotBool: return WrongResultText(subject, "真偽値");
    case AutomationFailure::ResultNotInteger: return WrongResultText(subject, "整数");
    case AutomationFailure::TextNotUtf8: return "UTF-8 として無効な文字列です";
    case AutomationFailure::UnsupportedVariantType: return "対応していない VARIANT の型です: " + subject;
    case AutomationFailure::NoMemoryForText: return "文字列を確保できません";
    case AutomationFailure::NoMemoryForArray: return "配列を確保できません";
    case AutomationFailure::NotComObject: return "COM のオブジェクトではありません";
    }
    return error.what();
}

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
    case ZeroDivideError::Divisor::EyeDepth: break;
    }
    return "0 で除算しました（視点と同じ奥行きにある点は透視できません）";
}

std::string UserText(const std::exception& error) {
    if (const auto* automation = dynamic_cast<const AutomationError*>(&error)) return AutomationErrorText(*automation);
    if (const auto* list = dynamic_cast<const TargetCadListError*>(&error)) return TargetCadListErrorText(*list);
    if (const auto* zero = dynamic_cast<const ZeroDivideError*>(&error)) return ZeroDivideText(*zero);
    return error.what();
}

std::string UnknownErrorText() { return "不明なエラー"; }
