// Windows-1252: the bytes 0x80 to 0x9F that differ from Latin-1, and a way back for every byte.
#include <gtest/gtest.h>

#include "text/Windows1252.h"

namespace {

std::string FromWindows1252(std::string_view bytes) {
    std::string out = "left over";
    text::Utf8FromWindows1252(bytes, out);
    return out;
}

TEST(Windows1252, HighBytesAndLatin1) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"\x80", "\xE2\x82\xAC"},  // €
        {"\x83", "\xC6\x92"},      // ƒ
        {"\x93q\x94", "\xE2\x80\x9Cq\xE2\x80\x9D"},
        {"\x99", "\xE2\x84\xA2"},                                              // ™
        {"\x9F", "\xC5\xB8"},                                                  // Ÿ
        {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},  // unassigned: C1 controls
        {"caf\xE9 15\xB0", "caf\xC3\xA9 15\xC2\xB0"},
        {"", ""},
    };
    for (const auto& [bytes, utf8] : cases) {
        EXPECT_EQ(FromWindows1252(bytes), utf8) << bytes;
        EXPECT_EQ(text::Windows1252FromUtf8(utf8), bytes) << bytes;
    }
}

TEST(Windows1252, EveryByteComesBack) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
    EXPECT_EQ(text::Windows1252FromUtf8(FromWindows1252(all)), all);
}

TEST(Windows1252, CharactersWithoutAByteAreRefused) {
    EXPECT_EQ(text::Windows1252FromUtf8("caf\xC3\xA9 \xE5\xB9\xB3"), std::nullopt);  // 平
    EXPECT_EQ(text::Windows1252FromUtf8("\xC2\x80"), std::nullopt);                  // U+0080 has no byte
}

}  // namespace
