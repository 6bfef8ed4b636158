#include "cadsim/SimObjects.h"

#include "AsciiCase.h"
#include "cadlink/Connection.h"
#include "cadlink/standin/ServerRejection.h"
#include "SimObject.h"

namespace {

class SimState : public SimObject {
public:
    explicit SimState(CadSession& session) : SimObject(session, "state", true) {}

protected:
    Variant Call(const std::string& member, const std::vector<Variant>& args) override {
        if (member != "ISQUIESCENT") UnknownMember(member);
        ExpectArgumentCount(args, 0, 0);
        return session_.IsQuiescent();
    }
};

class SimUtility : public SimObject {
public:
    explicit SimUtility(CadSession& session) : SimObject(session, "utility", true) {}

protected:
    // GetPoint(base point, prompt): both may be left out; the base point only guides a person.
    Variant Call(const std::string& member, const std::vector<Variant>& args) override {
        if (member != "GETPOINT") UnknownMember(member);
        ExpectArgumentCount(args, 0, 2);
        if (!args.empty()) ExpectBasePoint(args[0]);
        std::string prompt = args.size() == 2 ? TextArgument(args, 1) : "点を指定: ";
        // The user answers one pick at a time; a second waits as on a CAD busy with the first.
        if (session_.Picking()) throw ServerRejection(true);
        std::optional<SimPoint> point = session_.GetPoint(prompt);
        if (!point) throw AutomationError(automation_code::kException, "ユーザー入力はキャンセルされました");
        return std::vector<double>{point->x, point->y, point->z};
    }

private:
    // A real CAD takes the left-out marker or a point of three doubles and nothing else.
    static void ExpectBasePoint(const Variant& basePoint) {
        if (std::holds_alternative<OptionalArgument>(basePoint)) return;
        const auto* point = std::get_if<std::vector<double>>(&basePoint);
        if (!point || point->size() != 3) {
            throw AutomationError(automation_code::kTypeMismatch, "the base point must be left out or three numbers");
        }
    }
};

class SimDocument : public SimObject {
public:
    explicit SimDocument(CadSession& session)
        : SimObject(session, "document", true), utility_(std::make_shared<SimUtility>(session)) {}

protected:
    Variant Call(const std::string& member, const std::vector<Variant>& args) override {
        if (member == "UTILITY") {
            ExpectArgumentCount(args, 0, 0);
            return AutomationRef(utility_);
        }
        if (member != "SENDCOMMAND") UnknownMember(member);
        ExpectArgumentCount(args, 1, 1);
        session_.SendCommand(TextArgument(args, 0));
        return {};
    }

private:
    AutomationRef utility_;
};

class SimApplication : public SimObject {
public:
    SimApplication(CadSession& session, const std::string& progId, WindowHandle handle)
        : SimObject(session, "application", true),
          stateMember_(UpperAscii(StateMemberOf(CadKindOf(progId)))),
          handle_(handle),
          document_(std::make_shared<SimDocument>(session)),
          state_(std::make_shared<SimState>(session)) {}

protected:
    Variant Call(const std::string& member, const std::vector<Variant>& args) override {
        ExpectArgumentCount(args, 0, 0);
        if (member == "ACTIVEDOCUMENT") return document_;
        if (member == "HWND") return std::int64_t{handle_};
        // A CAD has the state member of its own kind only, so a client that decides the kind
        // wrongly fails here as it would on the real one.
        if (member == stateMember_) return state_;
        UnknownMember(member);
    }

private:
    std::string stateMember_;
    WindowHandle handle_;
    AutomationRef document_;
    AutomationRef state_;
};

// Window operations are not automation calls: a busy CAD still has a window that answers.
class SimWindow : public SimObject {
public:
    SimWindow(CadSession& session, SimWindowPort& window) : SimObject(session, "window", false), window_(window) {}

protected:
    Variant Call(const std::string& member, const std::vector<Variant>& args) override {
        ExpectArgumentCount(args, 0, 0);
        if (member == "ISICONIC") return window_.IsIconic();
        if (member == "RESTORE")
            window_.Restore();
        else if (member == "SETFOREGROUND")
            return SetForeground();
        else if (member == "SENDESCAPE")
            session_.Escape();
        else
            UnknownMember(member);
        return {};
    }

private:
    // True when the window came to the front, as the system's own call answers.
    bool SetForeground() {
        if (window_.foregroundRefusals > 0) {
            --window_.foregroundRefusals;
            return false;
        }
        window_.SetForeground();
        return true;
    }

    SimWindowPort& window_;
};

}  // namespace

SimObjects MakeSimObjects(CadSession& session, const std::string& progId, WindowHandle handle, SimWindowPort& window) {
    return {std::make_shared<SimApplication>(session, progId, handle), std::make_shared<SimWindow>(session, window)};
}
