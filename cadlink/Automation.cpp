#include "Automation.h"

namespace {

AutomationError WrongResultType(const std::string& member, const char* expected) {
    return AutomationError(automation_code::kTypeMismatch,
                           "メンバー \"" + member + "\" の結果が" + expected + "ではありません．");
}

}  // namespace

AutomationRef InvokeObject(AutomationObject& target, const std::string& member, const std::vector<Variant>& args) {
    Variant result = target.Invoke(member, args);
    auto* object = std::get_if<AutomationRef>(&result);
    if (object == nullptr || *object == nullptr) throw WrongResultType(member, "オブジェクト");
    return *object;
}

bool InvokeBool(AutomationObject& target, const std::string& member, const std::vector<Variant>& args) {
    Variant result = target.Invoke(member, args);
    if (auto* value = std::get_if<bool>(&result)) return *value;
    // Some CADs answer their flags as integers; any non-zero value is true, as in COM.
    if (auto* value = std::get_if<std::int64_t>(&result)) return *value != 0;
    throw WrongResultType(member, "真偽値");
}

std::int64_t InvokeInteger(AutomationObject& target, const std::string& member, const std::vector<Variant>& args) {
    Variant result = target.Invoke(member, args);
    if (auto* value = std::get_if<std::int64_t>(&result)) return *value;
    throw WrongResultType(member, "整数");
}
