#pragma once
// The system asking the program to end: SIGTERM off Windows (a logout, a shutdown, kill), the
// end of the session (WM_ENDSESSION) on Windows. Either would end the process without the close of the main
// window, which saves the settings; this brings the request into the event loop instead, where
// the program can close as the user would close it.
#include <functional>
#include <memory>

class QObject;

class TerminationRequest {
public:
    // Construct before the application: a request that comes while the program starts is kept
    // and handled once OnRequest is set.
    TerminationRequest();
    ~TerminationRequest();
    TerminationRequest(const TerminationRequest&) = delete;
    TerminationRequest& operator=(const TerminationRequest&) = delete;

    // handler runs in the event loop at each request, while context lives.
    void OnRequest(QObject& context, std::function<void()> handler);

private:
    struct Signal;
    std::unique_ptr<Signal> signal_;
};
