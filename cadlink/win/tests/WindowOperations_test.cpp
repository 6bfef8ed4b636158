// The window operations on windows of this process and of another thread.
#include <windows.h>

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "cadlink/Connection.h"

namespace {

// The window belongs to the calling thread, and only that thread can destroy it or fetch its
// messages.
HWND NewWindow(const wchar_t* title) {
    // Registered once, at the first call, because a second registration of the same name fails.
    // Initialising a local static is thread-safe, which matters as ForegroundElsewhere calls this
    // from its own thread.
    static const ATOM windowClass = [] {
        WNDCLASSW description{};
        description.lpfnWndProc = DefWindowProcW;
        description.hInstance = GetModuleHandleW(nullptr);
        description.lpszClassName = L"ZepraTestWindow";
        return RegisterClassW(&description);
    }();
    return CreateWindowExW(0, MAKEINTATOM(windowClass), title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                           nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

// Empties this thread's queue and returns without waiting for more.
void PumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

// Another thread owns the foreground window, as the CAD does when we want to come back.
class ForegroundElsewhere {
public:
    // Returns only once the other thread has created its window and asked for the foreground.
    ForegroundElsewhere() {
        std::promise<HWND> created;
        auto window = created.get_future();
        thread_ = std::thread([this, &created] {
            // Must be stored before set_value: the hand-over through the future makes it visible
            // to the constructing thread.
            threadId_ = GetCurrentThreadId();
            HWND hwnd = NewWindow(L"other thread");
            SetForegroundWindow(hwnd);
            created.set_value(hwnd);
            MSG message;
            while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
            // Runs after WM_QUIT has ended the loop, here because a window can only be destroyed
            // by its own thread.
            DestroyWindow(hwnd);
        });
        window_ = window.get();
    }
    ~ForegroundElsewhere() {
        // Reaches the thread because creating a window has already given it a message queue.
        PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
        thread_.join();
    }
    HWND Window() const { return window_; }
    DWORD ThreadId() const { return threadId_; }

private:
    std::thread thread_;
    DWORD threadId_ = 0;
    HWND window_ = nullptr;
};

// Puts the foreground lock timeout back at the end of the scope, since the setting outlives the
// test.
class LockTimeoutKept {
public:
    LockTimeoutKept() { SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &saved_, 0); }
    ~LockTimeoutKept() { Set(saved_); }
    static void Set(DWORD value) {
        // The set call takes the value itself in the pointer parameter, while the get call takes
        // an address. The last 0 keeps the change out of the user's profile.
        SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, reinterpret_cast<void*>(UINT_PTR{value}), 0);
    }
    static DWORD Current() {
        DWORD value = 0;
        SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &value, 0);
        return value;
    }

private:
    DWORD saved_ = 0;
};

TEST(WindowOperations, ForceForegroundTakesTheFrontAndPutsEverythingBack) {
    for (const bool minimised : {false, true}) {
        SCOPED_TRACE(minimised ? "minimised" : "normal");
        LockTimeoutKept kept;
        // Wine's default is 0, which could not show that the value is put back.
        LockTimeoutKept::Set(200000);
        // Created before the other thread's window, which then takes the foreground from it.
        HWND own = NewWindow(L"own");
        if (minimised) ShowWindow(own, SW_MINIMIZE);
        ForegroundElsewhere other;
        // Without this starting state the test would prove nothing, so it stops here.
        ASSERT_EQ(GetForegroundWindow(), other.Window());

        ForceForeground(reinterpret_cast<INT_PTR>(own));

        EXPECT_EQ(GetForegroundWindow(), own);
        EXPECT_FALSE(IsIconic(own));
        EXPECT_EQ(LockTimeoutKept::Current(), 200000u);
        // Detaching threads that are no longer attached fails.
        EXPECT_FALSE(AttachThreadInput(other.ThreadId(), GetCurrentThreadId(), FALSE));
        DestroyWindow(own);
    }
}

TEST(WindowOperations, EscapeReachesTheForegroundWindow) {
    HWND own = NewWindow(L"own");
    AutomationPlatform& platform = CurrentPlatform();
    platform.SetForeground(reinterpret_cast<INT_PTR>(own));
    ASSERT_EQ(platform.Foreground(), reinterpret_cast<INT_PTR>(own));
    // Clears what creating and raising the window has queued, so that the keys counted below come
    // from SendEscape.
    PumpMessages();

    platform.SendEscape();

    std::vector<UINT> keys;
    MSG message;
    // No TranslateMessage is called, so no WM_CHAR for Escape joins the two expected messages.
    while (PeekMessageW(&message, own, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE))
        if (message.wParam == VK_ESCAPE) keys.push_back(message.message);
    EXPECT_EQ(keys, (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP}));
    DestroyWindow(own);
}

}  // namespace
