// A character whose bytes reach the console in two writes is shown once, whole.
#include <gtest/gtest.h>

#include <iostream>

#include "platform/Console.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

TEST(WholeCharactersLength, HoldsBackOnlyACharacterStillCut) {
    const struct {
        std::string_view bytes;
        std::size_t whole;
    } cases[] = {
        {"", 0},
        {"status\n", 7},
        {"\xE5\xBE\x85", 3},       // 待, complete
        {"a\xE5\xBE", 1},          // 待 cut after two of its three bytes
        {"a\xE5", 1},              // ... after its lead
        {"\xC3\xA9\xC3", 2},       // é, then the lead of another
        {"\xF0\x9F\x98", 0},       // four bytes, three here
        {"\xF0\x9F\x98\x80", 4},   // ... all four
        {"x\x80\x80\x80\x80", 5},  // continuation bytes with no lead: nothing to wait for
        {"\xFF", 1},               // a byte that leads nothing
        {"\xE5\xBE\x85\xE5\xBE", 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::WholeCharactersLength(c.bytes), c.whole) << testing::PrintToString(std::string(c.bytes));
    }
}

#ifdef _WIN32
bool WritesToAConsole(DWORD handleId) {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(handleId), &mode) != FALSE;
}

// The streams reach a console as the characters they mean, also when a character's bytes come
// in two writes. The test takes a console of its own and reads it back cell by cell.
TEST(Utf8Console, WritesCharactersToAWindowsConsole) {
    if (WritesToAConsole(STD_OUTPUT_HANDLE) || WritesToAConsole(STD_ERROR_HANDLE)) {
        GTEST_SKIP() << "needs its output redirected: it leaves the console that it runs on";
    }
    FreeConsole();
    ASSERT_TRUE(AllocConsole());
    const HANDLE previous = GetStdHandle(STD_OUTPUT_HANDLE);
    const HANDLE screen = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                    nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
    ASSERT_NE(screen, INVALID_HANDLE_VALUE);
    SetStdHandle(STD_OUTPUT_HANDLE, screen);
    {
        const platform::Utf8Console console;
        std::cout << "\xE5\xBE\x85\xE6\xA9\x9F\xE4\xB8\xAD: ";  // 待機中:
        std::cout.write("\xE3\x81", 2).write("\xAF", 1);        // は, cut
        std::cout << "\xE3\x81\x84 \xC3\xBC" << std::flush;     // い ü
    }
    SetStdHandle(STD_OUTPUT_HANDLE, previous);
    std::wstring cells(9, L'\0');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(screen, cells.data(), static_cast<DWORD>(cells.size()), COORD{0, 0}, &read);
    CloseHandle(screen);
    FreeConsole();
    EXPECT_EQ(cells.substr(0, read), L"待機中: はい ü");
}
#endif

}  // namespace
