// cadsim: the stand-in CAD. Opens a drawing, registers its ProgID and serves its automation
// objects until SIGTERM or until its window closes, then writes the files that --save and
// --snapshot ask for. Prints "ready <window handle>" once clients can reach it.
#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "cadlink/standin/AutomationServer.h"
#include "CadWindow.h"
#include "cadsim/DrawingFromDxf.h"
#include "FilesAtEnd.h"
#include "cadsim/Options.h"
#include "cadsim/Scenario.h"
#include "cadsim/ScenarioUser.h"
#include "ServerPump.h"
#include "cadsim/SimObjects.h"
#include "StopSignals.h"
#include "usertexts/UserTexts.h"

namespace {

// After a second without calls the scenario's user gets a turn, as a person would act
// while the client is not polling.
constexpr int kUserIdleMs = 1000;

bool HasDisplay() {
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
           qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
}

EventLog OpenLog(const std::string& path) {
    if (path.empty()) return EventLog();
    auto file = std::make_shared<std::ofstream>(path, std::ios::binary | std::ios::trunc);
    if (!*file) throw std::runtime_error("cannot write the log " + path);
    return EventLog([file](const std::string& line) { *file << line << '\n' << std::flush; });
}

SimDrawing OpenDrawing(const std::string& path, const EventLog& log) {
    if (!std::filesystem::is_regular_file(path)) throw std::runtime_error("no drawing at " + path);
    std::string problem;
    SimDrawing drawing = LoadDrawing(path, &problem);
    if (!problem.empty()) log.Event("DxfReport", problem);
    log.Event("opened", path);
    return drawing;
}

// The window needs widgets. Headless, painting the snapshot's text needs a GUI application,
// on the offscreen platform; without a snapshot the core application is enough and starts
// lighter.
std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv, const CadsimOptions& options) {
    if (!options.headless) {
        auto gui = std::make_unique<QApplication>(argc, argv);
        gui->setFont(QFont(QStringLiteral("IPAGothic")));
        return gui;
    }
    if (options.snapshot.empty()) return std::make_unique<QCoreApplication>(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

int Serve(QCoreApplication& app, const CadsimOptions& options) {
    QuitOnStopSignals();
    EventLog log = OpenLog(options.log);
    CadSession session(OpenDrawing(options.drawing, log), log);

    // A bad scenario stops cadsim before any window shows.
    const bool scenarioPlays = !options.scenario.empty() || options.headless;
    auto steps = options.scenario.empty() ? std::vector<ScenarioStep>{} : ReadScenarioFile(options.scenario);

    HeadlessWindow headlessWindow;
    std::unique_ptr<CadWindow> window;
    SimWindowPort* windowPort = &headlessWindow;
    if (!options.headless) {
        window = std::make_unique<CadWindow>(session, QString::fromStdString(options.drawing));
        windowPort = window.get();
        session.SetUser(window.get());
        session.changed = [&window] { window->ShowState(); };
        window->show();
    }
    // Even with a window the scenario is the user; its window steps act on the window shown.
    std::unique_ptr<ScenarioUser> scenarioUser;
    if (scenarioPlays) {
        scenarioUser = std::make_unique<ScenarioUser>(std::move(steps), session, *windowPort);
        session.SetUser(scenarioUser.get());
    }

    const WindowHandle handle = AutomationServer::NewWindowHandle();
    SimObjects objects = MakeSimObjects(session, options.progId, handle, *windowPort);
    AutomationServer server(options.progId);
    server.Register(objects.application, handle, objects.window);

    QTimer userIdle;
    userIdle.setSingleShot(true);
    userIdle.setInterval(kUserIdleMs);
    QObject::connect(&userIdle, &QTimer::timeout, [&] {
        session.UserTurn();
        userIdle.start();
    });
    ServerPump pump(server);
    pump.served = [&] { userIdle.start(); };
    userIdle.start();

    std::cout << "ready " << handle << std::endl;
    int result = app.exec();
    session.changed = nullptr;
    return WriteFilesAtEnd(session.Cad().drawing, options, std::cerr) ? result : 1;
}

}  // namespace

int main(int argc, char** argv) {
    CadsimOptions options;
    try {
        options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        std::cerr << error.what() << std::endl;
        return 2;
    }
    if (options.drawing.empty()) options.drawing = DefaultDrawing(argv[0]);
    if (!options.headless && !HasDisplay()) {
        std::cerr << "cadsim: no display, running headless" << std::endl;
        options.headless = true;
    }
    std::unique_ptr<QCoreApplication> app = MakeApplication(argc, argv, options);
    try {
        return Serve(*app, options);
    } catch (const ScenarioError& error) {
        std::cerr << "cadsim: scenario " << options.scenario << ": " << error.what() << std::endl;
    } catch (const std::exception& error) {
        std::cerr << "cadsim: " << UserText(error) << std::endl;
    }
    return 2;
}
