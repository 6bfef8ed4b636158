/*
 * Turns failures of calls to a CAD into exceptions, and checks the type of what such a call
 * returns. An AutomationError carries a code, the kind of failure and its subject, and its what()
 * text is put together once, at construction, from a fixed phrase and those facts. The Invoke
 * helpers each make one call on the target and unpack the Variant it returns; a result of the
 * wrong type becomes an AutomationError that names the member called. What the target itself
 * throws passes through them unchanged.
 */
#include "cadlink/Automation.h"

#include <utility>

namespace {

// The switch has no default label, so a compiler that checks switches can report an enumerator
// that has no phrase here.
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
    case AutomationFailure::CannotWriteFile: return "cannot write a file";
    case AutomationFailure::CannotCreateFile: return "cannot create";
    case AutomationFailure::CannotOpenFile: return "cannot open";
    case AutomationFailure::CannotLockFile: return "cannot lock";
    case AutomationFailure::FolderMissing: return "folder missing";
    case AutomationFailure::FolderNotFolder: return "not a folder";
    case AutomationFailure::FolderOfOtherUser: return "folder of another user";
    case AutomationFailure::FolderOpenToOthers: return "folder open to others";
    case AutomationFailure::FolderNotCreated: return "cannot create folder";
    case AutomationFailure::FolderPathTooLong: return "folder path too long for sockets";
    case AutomationFailure::FolderInOpenParent: return "folder in a parent open to others";
    case AutomationFailure::NoHomeFolder: return "no home folder";
    case AutomationFailure::ProgIdUnusable: return "ProgID with unusable characters";
    case AutomationFailure::ServerRegistered: return "server already registered";
    case AutomationFailure::ServerRunning: return "server already running";
    case AutomationFailure::ServerNotStarted: return "cannot start server";
    case AutomationFailure::ServerOfOtherUser: return "server of another user";
    case AutomationFailure::RetriesGivenUp: return "retries given up";
    case AutomationFailure::WaitAbandoned: return "wait for the CAD abandoned";
    case AutomationFailure::ForeignObject: return "object of another CAD";
    case AutomationFailure::ConnectionLost: return "connection lost";
    case AutomationFailure::ConnectionLeftBroken: return "connection broken by an earlier call";
    case AutomationFailure::ConnectionClosed: return "connection closed by the CAD";
    case AutomationFailure::InvalidAnswer: return "invalid answer";
    }
    // Reached only by a value that matches no case; the text is then still a valid string, never
    // null.
    return "automation failure";
}

// Joins phrase, subject and detail with colons and leaves out empty parts: NotRunning with subject
// "A" and detail "b" gives "CAD not running: A: b", and without a subject "CAD not running: b".
std::string LogText(AutomationFailure failure, const std::string& subject, const std::string& detail = {}) {
    std::string text = LogTextOf(failure);
    for (const std::string* fact : {&subject, &detail})
        if (!fact->empty()) text += ": " + *fact;
    return text;
}

// Rethrowing is the only standard way to look into an exception_ptr. The exception is caught again
// here, so it does not escape.
std::string LogText(AutomationFailure failure, const std::string& subject, const std::exception_ptr& cause) {
    try {
        if (cause) std::rethrow_exception(cause);
    } catch (const std::exception& error) {
        return LogText(failure, subject, error.what());
    } catch (...) {
    }
    // Reached with a null cause, or one not derived from std::exception, which has no text to add.
    return LogText(failure, subject);
}

// Returned rather than thrown, so that the throw stands in the caller and visibly ends its path
// without a result.
AutomationError WrongResultType(AutomationFailure failure, const std::string& member) {
    return AutomationError(automation_code::kTypeMismatch, failure, member);
}

}  // namespace

AutomationError::AutomationError(std::int32_t code, AutomationFailure failure, const std::string& subject,
                                 const std::string& detail)
    : std::runtime_error(LogText(failure, subject, detail)),
      code_(code),
      failure_(failure),
      subject_(subject),
      detail_(detail) {}

// The base is initialised before the members, so the text is built from cause before it is moved
// into cause_. The cause's message goes into what() only, not into detail_.
AutomationError::AutomationError(std::int32_t code, AutomationFailure failure, const std::string& subject,
                                 std::exception_ptr cause)
    : std::runtime_error(LogText(failure, subject, cause)),
      code_(code),
      failure_(failure),
      subject_(subject),
      cause_(std::move(cause)) {}

AutomationRef InvokeObject(AutomationObject& target, const std::string& member, const std::vector<Variant>& args) {
    Variant result = target.Invoke(member, args);
    auto* object = std::get_if<AutomationRef>(&result);
    // An empty reference is refused too, so callers can use the returned object without a null
    // check.
    if (object == nullptr || *object == nullptr) throw WrongResultType(AutomationFailure::ResultNotObject, member);
    return *object;
}

// Accepts a boolean or an integer: 0 gives false, 1 and -1 give true. Anything else, text
// included, throws.
bool InvokeBool(AutomationObject& target, const std::string& member, const std::vector<Variant>& args) {
    Variant result = target.Invoke(member, args);
    if (auto* value = std::get_if<bool>(&result)) return *value;
    // Some CADs answer their flags as integers; any non-zero value is true, as in COM.
    if (auto* value = std::get_if<std::int64_t>(&result)) return *value != 0;
    throw WrongResultType(AutomationFailure::ResultNotBool, member);
}

// Stricter than InvokeBool: nothing is converted, so a boolean or a floating-point result throws
// even where its value is whole.
std::int64_t InvokeInteger(AutomationObject& target, const std::string& member, const std::vector<Variant>& args) {
    Variant result = target.Invoke(member, args);
    if (auto* value = std::get_if<std::int64_t>(&result)) return *value;
    throw WrongResultType(AutomationFailure::ResultNotInteger, member);
}
