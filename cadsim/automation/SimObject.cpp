/*
 * Takes each call on a simulated object through the same steps: log line, gate, then the derived
 * class's Call. A refused call is logged with its answer and ends in ServerRejection, so Call does
 * not run.
 */
#include "SimObject.h"

#include "AsciiCase.h"
#include "cadlink/standin/ServerRejection.h"
#include "VariantJson.h"

Variant SimObject::Invoke(const std::string& member, const std::vector<Variant>& args) {
    JsonLine line;
    line.Text("call", member).Text("on", role_).Raw("args", ArgumentsJson(args));
    // An ungated object is served without asking and uses up none of the gate's counts.
    CallGate::Answer answer = gated_ ? session_.Admit() : CallGate::Answer::Serve;
    if (answer != CallGate::Answer::Serve) {
        bool later = answer == CallGate::Answer::RetryLater;
        session_.Cad().log.Write(line.Text("answer", later ? "retry later" : "rejected"));
        // The client waits on an open dialog as in a poll: the user's turn, to close it.
        if (session_.Commands().DialogOpen()) session_.UserTurn();
        throw ServerRejection(later);
    }
    // Written before Call, so a call that then throws is in the log too.
    session_.Cad().log.Write(line);
    return Call(UpperAscii(member), args);
}

void SimObject::UnknownMember(const std::string& member) const {
    throw AutomationError(automation_code::kUnknownName, "unknown member " + member + " of the " + role_);
}

void ExpectArgumentCount(const std::vector<Variant>& args, std::size_t least, std::size_t most) {
    if (args.size() < least || args.size() > most) {
        throw AutomationError(automation_code::kBadParamCount, "wrong number of arguments");
    }
}

// The reference points into args; an index past the end throws std::out_of_range, so callers check
// the count first.
const std::string& TextArgument(const std::vector<Variant>& args, std::size_t index) {
    const auto* text = std::get_if<std::string>(&args.at(index));
    if (!text) throw AutomationError(automation_code::kTypeMismatch, "a text argument was expected");
    return *text;
}
