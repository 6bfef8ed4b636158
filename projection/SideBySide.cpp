#include "SideBySide.h"

#include <exception>
#include <thread>

void RunSideBySide(const std::function<void()>& here, const std::function<void()>& there) {
    std::exception_ptr thereError;
    std::thread other([&] {
        try {
            there();
        } catch (...) {
            thereError = std::current_exception();
        }
    });
    std::exception_ptr hereError;
    try {
        here();
    } catch (...) {
        hereError = std::current_exception();
    }
    other.join();
    if (hereError) std::rethrow_exception(hereError);
    if (thereError) std::rethrow_exception(thereError);
}
