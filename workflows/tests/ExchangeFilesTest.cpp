/*
 * Pins down how the names of the DXF files exchanged with the CAD are made from the program path
 * and a time, how a taken insert name is avoided, and how a name is written on a command line. The
 * time and the check for an existing file are passed in, so the cases need neither a clock nor
 * files on disk.
 */
#include <gtest/gtest.h>

#include <set>

#include "ExchangeFiles.h"

namespace {

// std::tm counts years from 1900 and months from 0, so March 2025 is stored as 125 and 2.
std::tm Time(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

// What gives way is the last extension of the file name: zepra.bin.exe keeps its .bin, and the dot
// in the folder zepra.d is left alone.
TEST(ExchangeFiles, NamesReplaceTheProgramsExtension) {
    const struct {
        const char* exe;
        std::tm time;
        const char* insert;
        const char* exchange;
    } cases[] = {
        {"C:\\tools\\tool.exe", Time(2025, 3, 3, 14, 7, 9), "C:\\tools\\tool_250303_140709.dxf", "C:\\tools\\tool.dxf"},
        {"/opt/zepra.d/zepra", Time(2000, 1, 2, 3, 4, 5), "/opt/zepra.d/zepra_000102_030405.dxf",
         "/opt/zepra.d/zepra.dxf"},
        {"/usr/bin/zepra.bin.exe", Time(2099, 12, 31, 23, 59, 59), "/usr/bin/zepra.bin_991231_235959.dxf",
         "/usr/bin/zepra.bin.dxf"},
        {"zepra", Time(2024, 9, 25, 0, 0, 0), "zepra_240925_000000.dxf", "zepra.dxf"},
        {"C:\\Users\\山田 太郎\\ZEPRA\\zepra.exe", Time(2026, 12, 16, 9, 30, 0),
         "C:\\Users\\山田 太郎\\ZEPRA\\zepra_261216_093000.dxf", "C:\\Users\\山田 太郎\\ZEPRA\\zepra.dxf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InsertFileName(c.exe, c.time), c.insert);
        EXPECT_EQ(ExchangeFileName(c.exe), c.exchange);
    }
}

// Suffixes start at _2 and the lowest gap wins: with the plain name and _3 taken, the answer is
// _2. A free plain name is used even when _2 exists.
TEST(ExchangeFiles, AnInsertFileThatExistsGetsTheFirstFreeSuffix) {
    // The dot in the folder name must not be taken for the start of the extension.
    const std::string name = "C:\\Program Files\\ZEPRA.1\\zepra_261216_093000.dxf";
    const std::string stem = "C:\\Program Files\\ZEPRA.1\\zepra_261216_093000";
    const struct {
        std::set<std::string> existing;
        std::string free;
    } cases[] = {
        {{}, name},
        {{stem + "_2.dxf"}, name},
        {{name}, stem + "_2.dxf"},
        {{name, stem + "_2.dxf"}, stem + "_3.dxf"},
        {{name, stem + "_3.dxf"}, stem + "_2.dxf"},
        {{name, stem + "_2.dxf", stem + "_3.dxf", stem + "_4.dxf", stem + "_5.dxf", stem + "_6.dxf", stem + "_7.dxf",
          stem + "_8.dxf", stem + "_9.dxf"},
         stem + "_10.dxf"},
    };
    for (const auto& c : cases) {
        const auto exists = [&](const std::string& path) { return c.existing.count(path) > 0; };
        EXPECT_EQ(FreeInsertFileName(name, exists), c.free) << c.existing.size();
    }
}

TEST(ExchangeFiles, CommandLineQuotesOnlyANameWithASpace) {
    EXPECT_EQ(CommandLineFileName("C:\\zepra\\zepra.dxf"), "C:\\zepra\\zepra.dxf");
    EXPECT_EQ(CommandLineFileName("/home/太郎/zepra.dxf"), "/home/太郎/zepra.dxf");
    EXPECT_EQ(CommandLineFileName("C:\\Program Files\\ZEPRA\\zepra.dxf"), "\"C:\\Program Files\\ZEPRA\\zepra.dxf\"");
}

}  // namespace
