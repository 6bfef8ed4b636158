// Runs the built zepra-dxf on small files, as a user would from a shell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "testsupport/ProgramRun.h"
#ifndef _WIN32
#include <sys/stat.h>
#endif
#include "testsupport/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Result of one run of the tool. Both texts have had their carriage returns removed, so
// expectations can be written with plain "\n" on every platform.
struct ToolRun {
    int status;
    std::string out, err;
};

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Standard output on Windows ends its lines with CR LF.
std::string WithoutCr(std::string text) {
    std::erase(text, '\r');
    return text;
}

// Splits at line feeds and drops one carriage return before each. Blank lines are kept, and a
// final line feed adds no extra entry: "a\r\n\nb\n" gives "a", "" and "b".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

class ZepraDxfToolTest : public testing::Test {
protected:
    TempFolder folder_{"dxf-tool"};
    const fs::path& dir_ = folder_.Path();

    // Binary mode keeps the line ends and raw bytes a test spells out. The temporary stream closes
    // at the end of its statement, so the content is written before the tool is started on it.
    fs::path Fixture(const char* name, const std::string& text) {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Started directly, not through a shell: under wine cmd.exe itself now and then fails to
    // start, or to find the program.
    ToolRun Tool(const std::string& arguments, const fs::path& input = {}) {
        const fs::path out = dir_ / "out.txt", err = dir_ / "err.txt";
        const int status = RunProgram(ZEPRA_DXF_TOOL, ShellWords(arguments),
                                      {input.empty() ? "" : Utf8Text(input), Utf8Text(out), Utf8Text(err)});
        return {status, WithoutCr(ReadAll(out)), WithoutCr(ReadAll(err))};
    }
};

const std::string kHouse = std::string(ZEPRA_SAMPLES_DIR) + "/house.dxf";

// Compares the whole output, so the names, the order and the counts of the arrays are all fixed,
// and arrays without records must still be listed with 0. A change to house.dxf means new numbers
// here and in the next test.
TEST_F(ZepraDxfToolTest, StatsCountsEveryArrayOfTheSampleHouse) {
    const ToolRun run = Tool("stats \"" + kHouse + "\"");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "DxfLayers 7\nDxfViews 0\nDxfBlocks 3\nBlockLines 0\nBlockCircles 1\nBlockArcs 0\n"
              "BlockPolylines 1\nBlockVertices 3\nBlockTexts 1\nBlockEllipses 0\nDxfLines 9\n"
              "DxfCircles 1\nDxfArcs 1\nDxfPolylines 8\nDxfVertices 35\nDxfTexts 3\n"
              "DxfInserts 1\nDxfFaces 0\nDxfEllipses 0\nDxfPoints 0\n");
}

TEST_F(ZepraDxfToolTest, LinesOfTheSampleHouseAreWhatACaptureTakes) {
    const ToolRun run = Tool("lines \"" + kHouse + "\"");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = Lines(run.out);
    // 9 LINEs, 30 straight polyline sides, 37 chords of the round window, 10 of the door
    // swing and 19 of the arched door's bulge.
    ASSERT_EQ(lines.size(), 9u + 30 + 37 + 10 + 19);
    // The indexes follow from the counts above: sides start at 9, the window at 9 + 30 = 39, the
    // swing at 39 + 37 = 76, and the arched top fills 86 to 104. The ASSERT before them keeps the
    // indexing within range.
    EXPECT_EQ(lines[0], "0 2700 0 0 3000 0 1 ROOF");                  // LINEs first, colour by layer
    EXPECT_EQ(lines[9], "0 0 0 6000 0 0 7 WALL");                     // then the polylines' sides
    // rfind with position 0 can match only at the start of the text, so a result of 0 means
    // "begins with".
    EXPECT_EQ(lines[39].rfind("10400 1600 0 ", 0), 0u) << lines[39];  // the round window
    EXPECT_TRUE(lines[39].ends_with(" 4 WINDOW")) << lines[39];
    EXPECT_EQ(lines[76].rfind("15900 150 0 ", 0), 0u) << lines[76];  // the door swing
    EXPECT_TRUE(lines.back().ends_with(" 3 DOOR")) << lines.back();  // the arched top
}

TEST_F(ZepraDxfToolTest, MalformedPairIsReportedAfterTheLinesReadBeforeIt) {
    const fs::path file = Fixture("bad.dxf",
                                  "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\nMY LAYER\n"
                                  " 10\n1.5\n 20\n2\n 30\n0\n 11\n3\n 21\n4\n 31\n0\n"
                                  "  0\nLINE\n 1O\n5\n");
    const ToolRun run = Tool("lines \"" + file.string() + "\"");
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(Lines(run.out).at(0), "1.5 2 0 3 4 0 7 MY LAYER");  // the layer is the rest of the line
    // Two spaces precede 1O: one belongs to the report's separator, the other is the file's own
    // leading space, which is kept.
    EXPECT_NE(run.err.find("DxfReport: " + file.string() + ": 23 :  1O / 24 : 5\n"), std::string::npos) << run.err;
}

TEST_F(ZepraDxfToolTest, WrittenLinesReadBackOnLayerZero) {
    // The input mixes a CR LF ending, a blank line, leading spaces and repeated spaces, all of
    // which must be accepted. Its numbers include very small and very large values to exercise the
    // exponent forms.
    const fs::path input = Fixture("in.txt", "1500 -12.5 0 0.0001 1e-5 1e15\r\n\n  -1   2 3 4 5 6\n");
    const fs::path out = dir_ / "out.dxf";
    const ToolRun write = Tool("write \"" + out.string() + "\"", input);
    ASSERT_EQ(write.status, 0) << write.err;

    const std::vector<std::string> file = Lines(ReadAll(out));
    // Every input line adds 22 file lines, that is 11 pairs of group code and value, to a fixed
    // frame of 54. Two lines therefore give 54 + 44 = 98. The blank input line must add nothing.
    ASSERT_EQ(file.size(), 54u + 2 * 22);
    // Codes and values alternate from index 0, so values sit at odd indexes: 53, 55 and 57 belong
    // to three consecutive pairs.
    EXPECT_EQ(file[53], "0");        // layer
    EXPECT_EQ(file[55], "BYLAYER");  // linetype
    EXPECT_EQ(file[57], "256");      // colour by layer

    const ToolRun read = Tool("lines \"" + out.string() + "\"");
    EXPECT_EQ(read.status, 0) << read.err;
    // Numbers come back in their shorter spelling: 0.0001 becomes 1e-04, one character less, and
    // 1e15 becomes 1e+15.
    EXPECT_EQ(read.out, "1500 -12.5 0 1e-04 1e-05 1e+15 7 0\n-1 2 3 4 5 6 7 0\n");
}

TEST_F(ZepraDxfToolTest, WriteRejectsABadLineByItsNumber) {
    // The second line does have six fields; it fails because of the decimal comma in "4,5". Lines
    // are counted from 1, hence the 2 in the message.
    const fs::path input = Fixture("in.txt", "1 2 3 4 5 6\n1 2 3 4,5 5 6\n");
    const ToolRun run = Tool("write \"" + (dir_ / "out.dxf").string() + "\"", input);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("zepra-dxf: 標準入力の 2 行目が 6 つの数値 x1 y1 z1 x2 y2 z2 ではありません"),
              std::string::npos)
        << run.err;
    // The valid first line must not leave a partial output file behind.
    EXPECT_FALSE(fs::exists(dir_ / "out.dxf"));
}

TEST_F(ZepraDxfToolTest, DumpEscapesTextAndKeepsUtf8) {
    // The header declares AC1021, the DXF version from which text is stored as UTF-8. The text
    // mixes multibyte characters with a quote and a backslash, the two printable ASCII characters
    // that JSON requires to be escaped.
    const fs::path file = Fixture("text.dxf",
                                  "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1021\n  0\nENDSEC\n"
                                  "  0\nSECTION\n  2\nENTITIES\n  0\nTEXT\n  8\n0\n 10\n0.5\n 20\n0\n 30\n0\n"
                                  "  1\n\xE5\xB9\xB3\xE9\x9D\xA2 \"A\\B\"\n  0\nENDSEC\n");
    const ToolRun run = Tool("dump \"" + file.string() + "\"");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"str\": \"\xE5\xB9\xB3\xE9\x9D\xA2 \\\"A\\\\B\\\"\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"pt10\": {\"x\": 0.5, \"y\": 0, \"z\": 0}"), std::string::npos);
    // An array without records is written as an empty list, not left out.
    EXPECT_NE(run.out.find("\"DxfPoints\": []"), std::string::npos);
}

// The dump of a drawing is the record arrays as read, field by field: a change in how the
// records are kept must not change a byte of it. The fingerprints (FNV-1a, 64 bits, of the
// dump without CR) were taken from the records as they were first kept.
struct DumpCase {
    const char* file;
    std::uint64_t fingerprint;
};

void PrintTo(const DumpCase& c, std::ostream* out) { *out << c.file; }

std::uint64_t Fingerprint(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

class ZepraDxfDumpTest : public ZepraDxfToolTest, public testing::WithParamInterface<DumpCase> {
protected:
    void ExpectDumpOf(const fs::path& file) {
        const ToolRun run = Tool("dump \"" + file.string() + "\"");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Fingerprint(run.out), GetParam().fingerprint) << file;
    }
};

using ZepraDxfSampleDumpTest = ZepraDxfDumpTest;

TEST_P(ZepraDxfSampleDumpTest, IsTheSameToTheByte) { ExpectDumpOf(fs::path(ZEPRA_SAMPLES_DIR) / GetParam().file); }

// Names the case by its file.
std::string CaseName(const testing::TestParamInfo<DumpCase>& info) {
    std::string name = info.param.file;
    name = name.substr(0, name.find('.'));
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Samples, ZepraDxfSampleDumpTest,
                         testing::Values(DumpCase{"house.dxf", 0x3599954ef4457e07},
                                         DumpCase{"house-left.dxf", 0xc057925e5037e202},
                                         DumpCase{"house-plan.dxf", 0xe6cec8d4d5529547},
                                         DumpCase{"house-right.dxf", 0x7017764e7b0ebc16}),
                         CaseName);

// Drawings of real CAD programs, where they are at hand. Their older files are decoded in
// the code page that they name, which Windows replaces with its own.
using ZepraDxfRealDumpTest = ZepraDxfDumpTest;

TEST_P(ZepraDxfRealDumpTest, IsTheSameToTheByte) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows decodes older files in its own code page";
#endif
    const fs::path real(ZEPRA_DXF_REAL_DIR);
    if (!fs::is_directory(real)) GTEST_SKIP() << "no real DXF files at " << real.string();
    fs::path file = real / GetParam().file;
    if (!fs::exists(file)) {
        file = dir_ / GetParam().file;
        const std::string command =
            "gzip -dc '" + real.string() + "/" + GetParam().file + ".gz' > '" + file.string() + "'";
        if (std::system(command.c_str()) != 0) GTEST_SKIP() << "gzip is not available";
    }
    ExpectDumpOf(file);
}

INSTANTIATE_TEST_SUITE_P(RealFiles, ZepraDxfRealDumpTest,
                         testing::Values(DumpCase{"acad_r12_polylines_bulges.dxf", 0xfb6f32b805292ebd},
                                         DumpCase{"acad_r13_dos932_polylines.dxf", 0x5d47f932209b7f8c},
                                         DumpCase{"acad_r2000_images_crlf.dxf", 0x01f9f55adb97ed40},
                                         DumpCase{"acad_r2013_api_cw750_details.dxf", 0xb7dd8fc691d9f81a},
                                         DumpCase{"acad_r2018_wipeout_door.dxf", 0x52d73b0bc29f3af5},
                                         DumpCase{"cad_r2007_columns.dxf", 0xc378f2f20eb53a75},
                                         DumpCase{"cad_r2013_utf8_text_circles.dxf", 0x1da9af5ca8889898},
                                         DumpCase{"cloudcompare_dxflib_r12.dxf", 0xfac32713ed326ecc},
                                         DumpCase{"gdal_closed_lwpolyline_bulges_entities_only.dxf",
                                                  0x178592406285daed},
                                         DumpCase{"leica_disto_s910_r12.dxf", 0x52d114c1557b6a99},
                                         DumpCase{"r13_dos850_defpoints_off_dup_handles.dxf", 0x2be27f14968d407b}),
                         CaseName);

// Binary garbage read as DXF: the report shows its control bytes as \xNN, never raw.
TEST_F(ZepraDxfToolTest, RandomBytesAreReportedEscaped) {
    std::mt19937 random(20240611);  // the engine's output is the same everywhere
    std::string bytes(4096, '\0');
    // Takes the low byte of each number directly, because the standard does not fix how
    // uniform_int_distribution maps an engine's output, and the bytes could then differ between
    // libraries.
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
    const fs::path file = Fixture("random.dxf", bytes);

    const ToolRun run = Tool("lines \"" + file.string() + "\"");
    EXPECT_EQ(run.status, 3);
    // The 1 is the line number: the very first pair must already be the malformed one.
    EXPECT_NE(run.err.find("DxfReport: " + file.string() + ": 1 : "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("\\x"), std::string::npos) << run.err;
    const auto control = std::find_if(run.err.begin(), run.err.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the "< 0x20" test,
        // so they are compared as unsigned. Line feeds are allowed because they end the messages.
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\n') || byte == 0x7F;
    });
    // The streamed text is evaluated only when the comparison fails, so control is dereferenced
    // only when it points at a byte.
    EXPECT_EQ(control, run.err.end()) << "raw control byte " << int(*control) << " in\n" << run.err;
}

// One command line that must fail. The name becomes part of the test's name, so it must be unique
// and hold only letters, digits and underscores.
struct FailureCase {
    const char* name;
    std::string arguments;  // DIR stands for a folder of the test's own
    int status;
    std::string message;  // what stderr says, DIR again for the folder
};

// Names the case in test listings instead of a dump of its bytes.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

// The case table is built before any fixture exists, so it cannot contain the temporary path; DIR
// is replaced here once the folder is known.
std::string WithFolder(std::string text, const fs::path& folder) {
    for (std::size_t at; (at = text.find("DIR")) != std::string::npos;) text.replace(at, 3, folder.string());
    return text;
}

class ZepraDxfFailureTest : public ZepraDxfToolTest, public testing::WithParamInterface<FailureCase> {};

// What went wrong is said first, in Japanese, with the argument or the file and the reason.
TEST_P(ZepraDxfFailureTest, SaysWhyWithItsExitStatus) {
    // The empty file serves as standard input so that the write cases meet end of input at once
    // instead of waiting on the terminal of the test run.
    const ToolRun run = Tool(WithFolder(GetParam().arguments, dir_), Fixture("empty.txt", ""));
    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_NE(run.err.find(WithFolder(GetParam().message, dir_)), std::string::npos) << run.err;
    // Errors must leave standard output empty, so that a script reading it never takes a message
    // for data.
    EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZepraDxfFailureTest,
    testing::Values(
        FailureCase{"NoArguments", "", 2, "使い方:\n  zepra-dxf lines FILE"},
        FailureCase{"UnknownCommand", "draw x.dxf", 2, "zepra-dxf: 不明なコマンドです: \"draw\"\n使い方:"},
        FailureCase{"NoFile", "lines", 2, "zepra-dxf: lines のファイルがありません\n使い方:"},
        FailureCase{"TooManyArguments", "lines a.dxf b.dxf", 2, "zepra-dxf: 余分な引数です: \"b.dxf\"\n使い方:"},
        FailureCase{"MissingFile", "stats \"DIR/absent.dxf\"", 1,
                    "zepra-dxf: ファイルを読めません: \"DIR/absent.dxf\"（ファイルまたはフォルダがありません）\n"},
        FailureCase{"FolderToRead", "lines \"DIR\"", 1, "zepra-dxf: ファイルを読めません: \"DIR\"（フォルダです）\n"},
        FailureCase{"FolderToWrite", "write \"DIR\"", 1, "zepra-dxf: ファイルを書けません: \"DIR\"（フォルダです）\n"},
        FailureCase{"WriteIntoMissingFolder", "write \"DIR/none/out.dxf\"", 1,
                    "zepra-dxf: ファイルを書けません: \"DIR/none/out.dxf\"（ファイルまたはフォルダがありません）\n"}),
    [](const auto& info) { return std::string(info.param.name); });

#ifndef _WIN32
// A pipe would block the read for ever and /dev/zero never end; a file of more than the reader
// holds (here one with a hole, which costs no disk) is refused as well.
TEST_F(ZepraDxfToolTest, APipeADeviceOrAHugeFileIsRefusedAtOnce) {
    const fs::path fifo = dir_ / "pipe.dxf";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path huge = Fixture("huge.dxf", "");
    fs::resize_file(huge, (std::uintmax_t{2} << 30) + 1);
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {fifo.string(), "通常のファイルではありません（パイプや装置など）"},
        {"/dev/zero", "通常のファイルではありません（パイプや装置など）"},
        {huge.string(), "ファイルが大きすぎます"},
    };
    for (const auto& c : cases) {
        for (const char* command : {"lines", "stats", "dump"}) {
            const ToolRun run = Tool(std::string(command) + " \"" + c.path + "\"");
            EXPECT_EQ(run.status, 1) << command << " " << c.path;
            EXPECT_EQ(run.err, "zepra-dxf: ファイルを読めません: \"" + c.path + "\"（" + c.reason + "）\n");
            EXPECT_EQ(run.out, "");
        }
    }
}
#endif

// A typed argument is said back escaped and cut: control bytes would reach the terminal, and a
// huge argument would fill it.
TEST_F(ZepraDxfToolTest, WhatTheMessageQuotesIsEscapedAndCut) {
    // Longer than a message quotes, and well inside what a Windows command line holds.
    const std::string huge(3000, 'w');
    for (const std::string& arguments : {"\"\x1B[2J" + huge + "\" x", "lines x \"\x01" + huge + "\""}) {
        const ToolRun run = Tool(arguments);
        EXPECT_EQ(run.status, 2);
        const std::string problem = run.err.substr(0, run.err.find("使い方"));
        EXPECT_LT(problem.size(), 1200u);
        EXPECT_NE(problem.find("\\x"), std::string::npos) << problem;
        EXPECT_NE(problem.find("…\""), std::string::npos) << problem;
        EXPECT_EQ(problem.find_first_of("\x01\x1B"), std::string::npos);
    }
}

}  // namespace
