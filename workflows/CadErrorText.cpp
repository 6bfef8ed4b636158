/*
 * Joins a sentence chosen by the error's code with the text the error carries, or returns one of
 * them alone when the other would add nothing.
 */
#include "CadErrorText.h"

namespace {

// Empty where the link's text is a whole sentence of our own.
std::string WhatWentWrong(std::int32_t code)
{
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

std::string CadErrorText(const AutomationError& error)
{
    const std::string said = error.what();
    const std::string wrong = WhatWentWrong(error.code());
    if (said.empty()) return wrong + "．";
    // A kDisconnected error whose text is "CAD との接続が切れました: x" comes back unchanged, because the
    // text already holds the sentence.
    if (wrong.empty() || said.find(wrong) != std::string::npos) return said;
    return wrong + "（" + said + "）";
}
