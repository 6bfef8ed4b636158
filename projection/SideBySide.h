#pragma once
// Two pieces of work at once, on this thread and one more that is kept from one run to the next:
// starting a thread costs tens of microseconds, which a drag would pay twice a frame.
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

class SecondThread {
public:
    SecondThread();
    // Waits for the thread to end; no run may be under way.
    ~SecondThread();
    SecondThread(const SecondThread&) = delete;
    SecondThread& operator=(const SecondThread&) = delete;

    // Runs `there` on the second thread while `here` runs on this one, and waits for both. An
    // error of `here` is thrown first, then one of `there`, so that the outcome does not depend
    // on which finished first. One run at a time.
    void RunSideBySide(const std::function<void()>& here, const std::function<void()>& there);

private:
    void Serve();

    std::mutex mutex_;
    std::condition_variable changed_;
    const std::function<void()>* work_ = nullptr;  // the run's `there`, until it has finished
    bool finished_ = false, stopping_ = false;
    std::exception_ptr thereError_;
    std::thread thread_;  // last, so that it starts with everything above in place
};
