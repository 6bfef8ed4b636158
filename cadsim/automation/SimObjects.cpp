#include "SimObjects.h"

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
        std::string prompt = args.size() == 2 ? TextArgument(args, 1) : "点を指定: ";
        std::optional<SimPoint> point = session_.GetPoint(prompt);
        if (!point) throw AutomationError(automation_code::kException, "ユーザー入力はキャンセルされました");
        return std::vector<double>{point->x, point->y, point->z};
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
    SimApplication(CadSession& session, WindowHandle handle)
        : SimObject(session, "application", true),
          handle_(handle),
          document_(std::make_shared<SimDocument>(session)),
          state_(std::make_shared<SimState>(session)) {}

protected:
    Variant Call(const std::string& member, const std::vector<Variant>& args) override {
        ExpectArgumentCount(args, 0, 0);
        if (member == "ACTIVEDOCUMENT") return document_;
        if (member == "HWND") return std::int64_t{handle_};
        if (member == "GETACADSTATE" || member == "GETGCADSTATE" || member == "GETZCADSTATE") return state_;
        UnknownMember(member);
    }

private:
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
        if (member == "RESTORE") window_.Restore();
        else if (member == "SETFOREGROUND") window_.SetForeground();
        else if (member == "SENDESCAPE") session_.Escape();
        else UnknownMember(member);
        return {};
    }

private:
    SimWindowPort& window_;
};

}  // namespace

SimObjects MakeSimObjects(CadSession& session, WindowHandle handle, SimWindowPort& window) {
    return {std::make_shared<SimApplication>(session, handle), std::make_shared<SimWindow>(session, window)};
}
