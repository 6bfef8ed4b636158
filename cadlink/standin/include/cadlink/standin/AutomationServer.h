#pragma once
// The serving side of the stand-in automation layer. A program that plays the CAD hosts its
// application object here; clients find it through the per-user class registry (the ProgID's
// registration names a class id) and reach it over a private Unix socket named after that id.
// Calls are served one at a time on the thread that calls ProcessRequests. A hosted call may
// run a nested event loop (a pick that waits for the user); the other connections are served
// meanwhile. No client can stall the server: answers are sent without waiting (a client that
// does not read them is dropped once too many wait), connections are capped (past the cap the
// connection idle longest is closed for the new one, never one whose call runs), the requests
// received in part are bounded in memory, a request that decodes past the wire's bounds closes
// its connection, and when descriptors run out the listener rests a moment instead of being
// polled in a tight loop.
//
// What the hosted objects may throw:
//   ServerRejection(true)  -> the client is told "retry later" (its message filter decides),
//   ServerRejection(false) -> the call is rejected outright,
//   AutomationError        -> its code and text reach the client's call,
//   any other exception    -> kException with the exception's text.
// Results that are objects are handed out as references; the client sees proxies on which it
// calls members in turn.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cadlink/Automation.h"
#include "cadlink/Platform.h"

class AutomationServer {
public:
    // Checks the ProgID and the per-user folder; throws AutomationError when either is unusable.
    explicit AutomationServer(const std::string& progId);
    // Stops listening: the running socket (unless another has taken its place) and the window's
    // record go, then the claim; the registration stays.
    ~AutomationServer();
    AutomationServer(const AutomationServer&) = delete;
    AutomationServer& operator=(const AutomationServer&) = delete;

    // Claims the ProgID for the server's life (throws AutomationError while another server
    // holds it), registers it (an existing registration keeps its class id), starts listening
    // (a stale socket is replaced)
    // and routes the window operations on `window` to `windowObject`, whose members are
    // "IsIconic" (returns bool), "Restore", "SetForeground" and "SendEscape" (no arguments).
    // Call once. The application object should answer "HWND" with the same `window`.
    void Register(AutomationRef application, WindowHandle window, AutomationRef windowObject);

    // Waits up to timeoutMs (0: only what is ready, -1: without limit) and serves every request
    // that has arrived. May be called again from inside a hosted call (a nested event loop):
    // the connection whose call is in progress is then left alone until that call returns.
    void ProcessRequests(int timeoutMs);

    // What an event loop watches: when any of these is ready as asked, call ProcessRequests(0).
    struct WatchedDescriptor {
        int fd = -1;
        bool read = false;
        bool write = false;
        bool operator==(const WatchedDescriptor&) const = default;
    };
    std::vector<WatchedDescriptor> Descriptors() const;
    // Called whenever Descriptors() has changed, also from inside a hosted call, so that a
    // nested event loop watches the other connections while the call runs.
    void SetDescriptorsChanged(std::function<void()> changed);
    // While the listener rests after running out of descriptors: the milliseconds until it is
    // watched again (call ProcessRequests(0) then); -1 while it is watched.
    int ListenerRestMs() const;

    const std::string& ClassId() const;

    // A window handle that no running server of this user has registered: positive and below
    // 2^31, so that its low 32 bits, which clients keep, are the whole handle.
    static WindowHandle NewWindowHandle();

private:
    struct State;
    std::unique_ptr<State> state_;
};
