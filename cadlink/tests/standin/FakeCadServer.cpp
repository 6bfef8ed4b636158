// A small CAD for the integration tests: serves an application with a document, a utility, a
// state object and a window, each scripted from the command line, until SIGTERM.
//   fake_cad PROGID [--busy N] [--not-quiescent N] [--point X,Y,Z | --cancel-point]
// Prints "ready <hwnd>" once clients can reach it.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "cadlink/standin/AutomationServer.h"
#include "cadlink/standin/ServerRejection.h"
#include "usertexts/UserTexts.h"

namespace {

// Written by the signal handler and read by the main loop; volatile std::sig_atomic_t is a type
// the standard allows for that.
volatile std::sig_atomic_t stopRequested = 0;

// One instance lives in main and the fake objects hold references to it, so a change made through
// one of them shows up in the others. The first four fields can be set from the command line.
struct Script {
    int busyCalls = 0;
    int notQuiescentChecks = 0;
    bool cancelPoint = false;
    std::vector<double> point{1.5, -2.25, 0};
    // What the tests read back.
    int quiescentChecks = 0;
    std::string stateMember;
    std::string lastCommand;
    std::string lastPrompt;
    bool iconic = true;
    int escapes = 0;
};

// Every member of every object counts towards the busy calls.
class ScriptedObject : public AutomationObject {
public:
    explicit ScriptedObject(Script& script) : script_(script) {}
    // The countdown sits in the shared script: with --busy 2 the first two calls are refused
    // whichever object they reach, and the third is answered. A refused call ends before Member
    // and leaves no trace in the recorded values.
    Variant Invoke(const std::string& member, const std::vector<Variant>& args) override {
        if (script_.busyCalls > 0) {
            --script_.busyCalls;
            throw ServerRejection(true);
        }
        return Member(member, args);
    }

protected:
    virtual Variant Member(const std::string& member, const std::vector<Variant>& args) = 0;
    static AutomationError Unknown(const std::string& member) {
        return AutomationError(automation_code::kUnknownName, "unknown member " + member);
    }
    Script& script_;
};

class FakeState : public ScriptedObject {
    using ScriptedObject::ScriptedObject;
    Variant Member(const std::string& member, const std::vector<Variant>&) override {
        if (member != "IsQuiescent") throw Unknown(member);
        // Counts first, then compares: with --not-quiescent 2 the checks give 1 > 2, 2 > 2 and 3 >
        // 2, so the third says idle. The count has to live in the script because each request for
        // a state creates a new FakeState.
        return ++script_.quiescentChecks > script_.notQuiescentChecks;
    }
};

class FakeUtility : public ScriptedObject {
    using ScriptedObject::ScriptedObject;
    Variant Member(const std::string& member, const std::vector<Variant>& args) override {
        if (member != "GetPoint") throw Unknown(member);
        if (args.size() != 2 || !std::holds_alternative<OptionalArgument>(args[0]) ||
            !std::holds_alternative<std::string>(args[1])) {
            throw AutomationError(automation_code::kTypeMismatch, "GetPoint(optional, prompt)");
        }
        // Stored before the cancel check, so the prompt can be read back after a cancelled pick
        // too.
        script_.lastPrompt = std::get<std::string>(args[1]);
        if (script_.cancelPoint) throw AutomationError(automation_code::kException, "point pick cancelled");
        return script_.point;
    }
};

class FakeDocument : public ScriptedObject {
public:
    explicit FakeDocument(Script& script) : ScriptedObject(script), utility_(std::make_shared<FakeUtility>(script)) {}

private:
    Variant Member(const std::string& member, const std::vector<Variant>& args) override {
        if (member == "Utility") return utility_;
        // SendCommand with any other arguments falls through and is reported as an unknown member.
        if (member == "SendCommand" && args.size() == 1 && std::holds_alternative<std::string>(args[0])) {
            script_.lastCommand = std::get<std::string>(args[0]);
            return {};
        }
        throw Unknown(member);
    }
    AutomationRef utility_;
};

class FakeApplication : public ScriptedObject {
public:
    FakeApplication(Script& script, WindowHandle window)
        : ScriptedObject(script), document_(std::make_shared<FakeDocument>(script)), window_(window) {}

private:
    Variant Member(const std::string& member, const std::vector<Variant>& args) override {
        if (member == "ActiveDocument") return document_;
        if (member == "HWND") return std::int64_t{window_};
        // All three names work whatever the ProgID; the last one asked for is kept, so a test can
        // see which one the client chose.
        if (member == "GetAcadState" || member == "GetGcadState" || member == "GetZcadState") {
            script_.stateMember = member;
            return AutomationRef(std::make_shared<FakeState>(script_));
        }
        if (member == "Reject") throw ServerRejection(false);
        if (member == "Echo" && args.size() == 1) return args[0];
        if (member == "QuiescentChecks") return std::int64_t{script_.quiescentChecks};
        if (member == "StateMember") return script_.stateMember;
        if (member == "LastCommand") return script_.lastCommand;
        if (member == "LastPrompt") return script_.lastPrompt;
        if (member == "Escapes") return std::int64_t{script_.escapes};
        throw Unknown(member);
    }
    AutomationRef document_;
    WindowHandle window_;
};

class FakeWindow : public ScriptedObject {
    using ScriptedObject::ScriptedObject;
    Variant Member(const std::string& member, const std::vector<Variant>&) override {
        if (member == "IsIconic") return script_.iconic;
        // Restore and SendEscape leave a trace in the script; SetForeground is accepted without
        // one.
        if (member == "Restore")
            script_.iconic = false;
        else if (member == "SendEscape")
            ++script_.escapes;
        else if (member != "SetForeground")
            throw Unknown(member);
        return {};
    }
};

std::vector<double> ParsePoint(const std::string& text) {
    std::vector<double> point;
    std::size_t start = 0;
    // With <= an empty remainder yields a value too, so the result holds one number more than
    // there are commas. "1.5,-2" has size 6: the first pass reads 1.5 up to index 3, the second
    // reads -2 up to 6, and start becomes 7, which ends the loop.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        point.push_back(std::strtod(text.substr(start, comma - start).c_str(), nullptr));
        start = comma + 1;
    }
    return point;
}

// Options start at index 2, after the program and the ProgID. An option with a value advances i
// once more to step over it; a value missing at the end reads as "0", and unknown options are
// ignored.
Script ParseScript(int argc, char** argv) {
    Script script;
    for (int i = 2; i < argc; ++i) {
        const std::string option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : "0";
        if (option == "--busy")
            script.busyCalls = std::atoi(value), ++i;
        else if (option == "--not-quiescent")
            script.notQuiescentChecks = std::atoi(value), ++i;
        else if (option == "--point")
            script.point = ParsePoint(value), ++i;
        else if (option == "--cancel-point")
            script.cancelPoint = true;
    }
    return script;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    // Declared before the server, so it outlives the objects registered there that refer to it.
    Script script = ParseScript(argc, argv);

    struct sigaction stop {};
    stop.sa_handler = [](int) { stopRequested = 1; };
    sigaction(SIGTERM, &stop, nullptr);  // no SA_RESTART: a wait under way returns at once

    try {
        AutomationServer server(argv[1]);
        const WindowHandle window = AutomationServer::NewWindowHandle();
        server.Register(std::make_shared<FakeApplication>(script, window), window,
                        std::make_shared<FakeWindow>(script));
        // Printed after Register, because the starting process blocks until this line arrives;
        // std::endl flushes it, as output to a pipe is buffered.
        std::cout << "ready " << window << std::endl;
        // A bounded wait: SIGTERM may land between the check and the wait.
        while (!stopRequested) server.ProcessRequests(100);
    } catch (const std::exception& error) {
        // Takes the place of the ready line, so the starting process can report the reason.
        std::cout << "error: " << UserText(error) << std::endl;
        return 1;
    }
    return 0;
}
