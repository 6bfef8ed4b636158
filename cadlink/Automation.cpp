#include "Automation.h"

namespace {

const char* LogTextOf(AutomationFailure failure) {
    switch (failure) {
    case AutomationFailure::CadSaid: return "the CAD failed";
    case AutomationFailure::NotRegistered: return "ProgID not registered";
    case AutomationFailure::NotRunning: return "CAD not running";
    case AutomationFailure::ResultNotObject: return "result is no object";
    case AutomationFailure::ResultNotBool: return "result is no boolean";
    case AutomationFailure::ResultNotInteger: return "result is no integer";
    case AutomationFailure::TextNotUtf8: return "text is not UTF-8";
    case AutomationFailure::UnsupportedVariantType: return "unsupported VARIANT type";
    case AutomationFailure::NoMemoryForText: return "out of memory for a string";
    case AutomationFailure::NoMemoryForArray: return "out of memory for an array";
    case AutomationFailure::NotComObject: return "not a COM object";
    }
    return "automation failure";
}

std::string LogText(AutomationFailure failure, const std::string& subject) {
    return subject.empty() ? LogTextOf(failure) : LogTextOf(failure) + std::string(": ") + subject;
}

AutomationError WrongResultType(AutomationFailure failure, const std::string& member) {
    return AutomationError(automation_code::kTypeMismatch, failure, member);
}

}  // namespace

AutomationError::AutomationError(std::int32_t code, AutomationFailure failure, const std::string& subject)
    : std::runtime_error(LogText(failure, subject)), code_(code), failure_(failure), subject_(subject) {}

AutomationRef InvokeObject(AutomationObject& target, const std::string& member, const std::vector<Variant>& args) {
    Variant result = target.Invoke(member, args);
    auto* object = std::get_if<AutomationRef>(&result);
    if (object == nullptr || *object == nullptr) throw WrongResultType(AutomationFailure::ResultNotObject, member);
    return *object;
}

bool InvokeBool(AutomationObject& target, const std::string& member, const std::vector<Variant>& args) {
    Variant result = target.Invoke(member, args);
    if (auto* value = std::get_if<bool>(&result)) return *value;
    // Some CADs answer their flags as integers; any non-zero value is true, as in COM.
    if (auto* value = std::get_if<std::int64_t>(&result)) return *value != 0;
    throw WrongResultType(AutomationFailure::ResultNotBool, member);
}

std::int64_t InvokeInteger(AutomationObject& target, const std::string& member, const std::vector<Variant>& args) {
    Variant result = target.Invoke(member, args);
    if (auto* value = std::get_if<std::int64_t>(&result)) return *value;
    throw WrongResultType(AutomationFailure::ResultNotInteger, member);
}
