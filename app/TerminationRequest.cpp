#include "TerminationRequest.h"

#include <QObject>

#ifdef _WIN32
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <windows.h>
#else
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

#ifdef _WIN32

namespace {

// Windows sends WM_ENDSESSION to every top-level window when the session ends, and ends the
// process soon after the window has answered: the handler runs then, inside the message.
class EndSessionFilter : public QObject, public QAbstractNativeEventFilter {
public:
    EndSessionFilter(QObject& context, std::function<void()> handler)
        : QObject(&context), handler_(std::move(handler)) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~EndSessionFilter() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        const MSG* msg = static_cast<const MSG*>(message);
        if (type == "windows_generic_MSG" && msg->message == WM_ENDSESSION && msg->wParam && !ended_) {
            ended_ = true;  // once, not once a window
            handler_();
        }
        return false;
    }

private:
    std::function<void()> handler_;
    bool ended_ = false;
};

}  // namespace

struct TerminationRequest::Signal {};

TerminationRequest::TerminationRequest() = default;
TerminationRequest::~TerminationRequest() = default;

void TerminationRequest::OnRequest(QObject& context, std::function<void()> handler) {
    new EndSessionFilter(context, std::move(handler));
}

#else

namespace {

// The write end of the pipe: all that a signal handler may touch.
int requestPipeInput = -1;

void OnTerminateSignal(int) {
    const int savedErrno = errno;
    const char request = 1;
    [[maybe_unused]] const ssize_t written = ::write(requestPipeInput, &request, 1);  // a full pipe has one already
    errno = savedErrno;
}

}  // namespace

// A signal handler can do nearly nothing; it writes a byte into a pipe, which the event loop
// watches.
struct TerminationRequest::Signal {
    int pipe[2] = {-1, -1};
};

TerminationRequest::TerminationRequest() : signal_(std::make_unique<Signal>()) {
    if (::pipe(signal_->pipe) != 0) return;
    for (int end : signal_->pipe) {
        ::fcntl(end, F_SETFD, FD_CLOEXEC);
        ::fcntl(end, F_SETFL, O_NONBLOCK);  // the handler must never wait
    }
    requestPipeInput = signal_->pipe[1];
    struct sigaction action {};
    action.sa_handler = OnTerminateSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

TerminationRequest::~TerminationRequest() {
    ::signal(SIGTERM, SIG_DFL);
    for (int end : signal_->pipe)
        if (end >= 0) ::close(end);
    requestPipeInput = -1;
}

void TerminationRequest::OnRequest(QObject& context, std::function<void()> handler) {
    if (signal_->pipe[0] < 0) return;
    // Goes with its context, while the application is still there.
    auto* notifier = new QSocketNotifier(signal_->pipe[0], QSocketNotifier::Read, &context);
    QObject::connect(notifier, &QSocketNotifier::activated, &context,
                     [output = signal_->pipe[0], handler = std::move(handler)] {
                         char requests[16];
                         while (::read(output, requests, sizeof requests) > 0) {
                         }
                         handler();
                     });
}

#endif
