#pragma once
// Two pieces of work at once, on this thread and one more.
#include <functional>

// Runs `there` on a thread of its own while `here` runs on this one, and waits for both. An
// error of `here` is thrown first, then one of `there`, so that the outcome does not depend on
// which finished first.
void RunSideBySide(const std::function<void()>& here, const std::function<void()>& there);
