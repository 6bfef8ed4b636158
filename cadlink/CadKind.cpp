#include <algorithm>
#include <string>

#include "cadlink/Connection.h"

namespace {

std::string AsciiUpper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c);
    });
    return text;
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

CadKind CadKindOf(const std::string& progId) {
    const std::string upper = AsciiUpper(progId);
    if (Contains(upper, "GCAD")) {
        // The version is read from the last two characters as written, compared by character
        // code: "23" and ".9" are older than 24, "24", "30" and letters are not.
        return progId.compare(progId.size() - 2, 2, "24") < 0 ? CadKind::GcadBelow24 : CadKind::Gcad24On;
    }
    if (Contains(upper, "ZWCAD")) return CadKind::Zwcad;
    if (Contains(upper, "AUTO")) return CadKind::Auto;
    return CadKind::Other;
}

const char* StateMemberOf(CadKind kind) {
    switch (kind) {
    case CadKind::GcadBelow24: return "GetGcadState";
    case CadKind::Zwcad: return "GetZcadState";
    case CadKind::Gcad24On:
    case CadKind::Auto:
    case CadKind::Other: break;
    }
    return "GetAcadState";
}
