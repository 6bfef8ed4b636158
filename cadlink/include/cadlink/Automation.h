#pragma once
// Late-bound automation: an object on which members are called by name with variant
// arguments. On Windows this is IDispatch; elsewhere our own stand-in layer. Free of Qt.
#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

class AutomationObject;
using AutomationRef = std::shared_ptr<AutomationObject>;

// The marker of a left-out optional argument (VT_ERROR / DISP_E_PARAMNOTFOUND on Windows).
struct OptionalArgument {
    bool operator==(const OptionalArgument&) const = default;
};

// Texts are UTF-8.
using Variant = std::variant<std::monostate, OptionalArgument, bool, std::int64_t, double, std::string,
                             std::vector<double>, AutomationRef>;

// HRESULT-style codes that the link produces or that callers test for.
namespace automation_code {
inline constexpr std::int32_t kCallRejected = static_cast<std::int32_t>(0x80010001);   // RPC_E_CALL_REJECTED
inline constexpr std::int32_t kCallCanceled = static_cast<std::int32_t>(0x80010002);   // RPC_E_CALL_CANCELED
inline constexpr std::int32_t kException = static_cast<std::int32_t>(0x80020009);      // DISP_E_EXCEPTION
inline constexpr std::int32_t kUnknownName = static_cast<std::int32_t>(0x80020006);    // DISP_E_UNKNOWNNAME
inline constexpr std::int32_t kBadParamCount = static_cast<std::int32_t>(0x8002000E);  // DISP_E_BADPARAMCOUNT
inline constexpr std::int32_t kTypeMismatch = static_cast<std::int32_t>(0x80020005);   // DISP_E_TYPEMISMATCH
inline constexpr std::int32_t kClassString = static_cast<std::int32_t>(0x800401F3);    // CO_E_CLASSSTRING
inline constexpr std::int32_t kUnavailable = static_cast<std::int32_t>(0x800401E3);    // MK_E_UNAVAILABLE
inline constexpr std::int32_t kDisconnected = static_cast<std::int32_t>(0x80010108);   // RPC_E_DISCONNECTED
inline constexpr std::int32_t kFail = static_cast<std::int32_t>(0x80004005);           // E_FAIL
}  // namespace automation_code

// What went wrong, as the link found it. The sentence that the user reads is made above the
// link (usertexts/), from the failure and its subject; CadSaid carries the CAD's or the
// system's own words instead.
enum class AutomationFailure {
    CadSaid,
    NotRegistered,     // subject: the ProgID
    NotRunning,        // subject: the ProgID
    ResultNotObject,   // subject: the member
    ResultNotBool,     // subject: the member
    ResultNotInteger,  // subject: the member
    TextNotUtf8,
    UnsupportedVariantType,  // subject: the VARTYPE number
    NoMemoryForText,
    NoMemoryForArray,
    NotComObject,
    // The stand-in link's own, off Windows.
    CannotWriteFile,
    CannotCreateFile,  // subject: the path
    CannotOpenFile,    // subject: the path
    CannotLockFile,    // subject: the path
    FolderMissing,     // subject: the folder, as are the folder's other faults
    FolderNotFolder,
    FolderOfOtherUser,
    FolderOpenToOthers,
    FolderNotCreated,
    FolderPathTooLong,   // detail: the longest folder path in bytes
    FolderInOpenParent,  // detail: the parent folder that others may write or own
    NoHomeFolder,
    ProgIdUnusable,     // subject: the ProgID
    ServerRegistered,   // a second Register on the same server
    ServerRunning,      // subject: the ProgID
    ServerNotStarted,   // subject: the ProgID; cause: the socket's error
    ServerOfOtherUser,  // subject: the socket's path
    RetriesGivenUp,
    WaitAbandoned,
    ForeignObject,
    ConnectionLost,  // cause: the socket's or the wire's error
    ConnectionLeftBroken,
    ConnectionClosed,
    InvalidAnswer,  // cause: the wire's error, when there is one
};

class AutomationError : public std::runtime_error {
public:
    // The CAD's or the system's own words.
    AutomationError(std::int32_t code, const std::string& message) : std::runtime_error(message), code_(code) {}
    // A failure found by the link itself; what() is a short technical text for logs.
    AutomationError(std::int32_t code, AutomationFailure failure, const std::string& subject = {},
                    const std::string& detail = {});
    // A failure that another error caused; the user reads both.
    AutomationError(std::int32_t code, AutomationFailure failure, const std::string& subject, std::exception_ptr cause);
    std::int32_t code() const { return code_; }
    AutomationFailure failure() const { return failure_; }
    const std::string& subject() const { return subject_; }
    const std::string& detail() const { return detail_; }
    // Null when nothing else caused it.
    const std::exception_ptr& cause() const { return cause_; }

private:
    std::int32_t code_;
    AutomationFailure failure_ = AutomationFailure::CadSaid;
    std::string subject_;
    std::string detail_;
    std::exception_ptr cause_;
};

class AutomationObject {
public:
    virtual ~AutomationObject() = default;
    // Property get or method call by name. Throws AutomationError.
    virtual Variant Invoke(const std::string& member, const std::vector<Variant>& args = {}) = 0;
};

// Convenience: call and expect an object / text / number; a wrong type is an AutomationError.
AutomationRef InvokeObject(AutomationObject& target, const std::string& member, const std::vector<Variant>& args = {});
bool InvokeBool(AutomationObject& target, const std::string& member, const std::vector<Variant>& args = {});
std::int64_t InvokeInteger(AutomationObject& target, const std::string& member, const std::vector<Variant>& args = {});
