/*
 * Hands one function to a kept thread while the caller runs another. One mutex guards the work
 * pointer, flags and error, and one condition variable signals both ways: work posted and work
 * finished.
 */
#include "SideBySide.h"

SecondThread::SecondThread() : thread_([this] { Serve(); }) {}

SecondThread::~SecondThread() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void SecondThread::RunSideBySide(const std::function<void()>& here, const std::function<void()>& there) {
    {
        const std::lock_guard lock(mutex_);
        work_ = &there;
        finished_ = false;
        thereError_ = nullptr;
    }
    changed_.notify_all();
    std::exception_ptr hereError;
    try {
        here();
    } catch (...) {
        hereError = std::current_exception();
    }
    std::unique_lock lock(mutex_);
    // Waits even when here() threw, since work_ points at the caller's function, which must
    // outlive its call.
    changed_.wait(lock, [this] { return finished_; });
    work_ = nullptr;
    if (hereError) std::rethrow_exception(hereError);
    if (thereError_) std::rethrow_exception(thereError_);
}

void SecondThread::Serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // finished_ stays true until the next run, so the same work is not taken twice.
        changed_.wait(lock, [this] { return stopping_ || (work_ && !finished_); });
        if (stopping_) return;
        lock.unlock();
        std::exception_ptr error;
        try {
            (*work_)();
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        thereError_ = error;
        finished_ = true;
        changed_.notify_all();
    }
}
