/*
 * Checks the list file from its bytes up to its handling on disk. The first tests work in memory:
 * decoding bytes into UTF-8 lines and an encoding, encoding them back, finding the name for a
 * ProgID and splitting a line. The later ones use a temporary folder to check reading, replacing
 * and first creation, and to separate a missing file, which is normal, from one that cannot be
 * read, which is an error. The encoding found by decoding is what a caller hands back when
 * writing, so a file keeps its form.
 */
#include "cadlink/TargetCadList.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "CaseName.h"
#include "Utf16TestBytes.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempFolder.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Lines = std::vector<std::string>;

namespace {

const std::string kUtf8Bom = "\xEF\xBB\xBF";
// The same name in UTF-8 and in UTF-16: the lines are UTF-8 whatever the file holds, so UTF-16
// input is built from the second and compared with the first.
const std::string kBricsJa = "ブリックスキャド";  // U+30D6 U+30EA U+30C3 U+30AF U+30B9 U+30AD U+30E3 U+30C9
const std::u16string kBricsJa16 = u"ブリックスキャド";

// lines are expected in UTF-8 whatever the encoding of bytes. Ansi is also the answer for files
// without a mark that hold plain ASCII or nothing.
struct DecodeCase {
    const char* what;
    std::string bytes;
    Lines lines;
    TextFileEncoding encoding;
};
void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.what; }

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, SplitsLinesAndFindsTheEncoding) {
    const TargetCadListFile file = DecodeTargetCadList(GetParam().bytes);
    EXPECT_EQ(file.lines, GetParam().lines) << GetParam().what;
    EXPECT_EQ(file.encoding, GetParam().encoding) << GetParam().what;
}

// CR LF, LF and CR each end a line, and CR LF counts once. A break ends a line and does not begin
// another: "A\n" would be one line, while "A\n\n" is "A" and an empty one. In "A\r\r\nB" the first
// CR stands alone and the pair follows, so an empty line lies between A and B.
INSTANTIATE_TEST_SUITE_P(
    Lines, DecodeTest,
    ::testing::Values(DecodeCase{"crlf", "A\t1\r\nB\t2\r\n", {"A\t1", "B\t2"}, TextFileEncoding::Ansi},
                      DecodeCase{"lf without final break", "A\t1\nB\t2", {"A\t1", "B\t2"}, TextFileEncoding::Ansi},
                      DecodeCase{"cr", "A\t1\rB\t2\r", {"A\t1", "B\t2"}, TextFileEncoding::Ansi},
                      DecodeCase{"empty middle line", "A\r\n\r\nB\r\n", {"A", "", "B"}, TextFileEncoding::Ansi},
                      DecodeCase{"cr then crlf is two breaks", "A\r\r\nB", {"A", "", "B"}, TextFileEncoding::Ansi},
                      DecodeCase{"lf cr is two breaks", "A\n\rB", {"A", "", "B"}, TextFileEncoding::Ansi},
                      DecodeCase{"second final break is an empty entry", "A\n\n", {"A", ""}, TextFileEncoding::Ansi},
                      DecodeCase{"lone break", "\r\n", {""}, TextFileEncoding::Ansi},
                      DecodeCase{"empty file", "", {}, TextFileEncoding::Ansi},
                      DecodeCase{"mark only", kUtf8Bom, {}, TextFileEncoding::Utf8Bom}),
    CaseName());

// U+1D11E lies outside the 16-bit range: UTF-16 stores it as the pair D834 DD1E, which must become
// the single four-byte sequence F0 9D 84 9E. The byte FF cannot occur in UTF-8, so it is replaced
// by U+FFFD (EF BF BD), and the lines stay valid UTF-8.
INSTANTIATE_TEST_SUITE_P(Encodings, DecodeTest,
                         ::testing::Values(DecodeCase{"utf-8 with mark",
                                                      kUtf8Bom + kBricsJa + "\tBricscadApp.AcadApplication\r\n",
                                                      {kBricsJa + "\tBricscadApp.AcadApplication"},
                                                      TextFileEncoding::Utf8Bom},
                                           DecodeCase{"utf-16 le",
                                                      "\xFF\xFE" + Utf16Bytes(kBricsJa16 + u"\tX\r\n", false),
                                                      {kBricsJa + "\tX"},
                                                      TextFileEncoding::Utf16Le},
                                           DecodeCase{"utf-16 be",
                                                      "\xFE\xFF" + Utf16Bytes(kBricsJa16 + u"\tX\r\n", true),
                                                      {kBricsJa + "\tX"},
                                                      TextFileEncoding::Utf16Be},
                                           DecodeCase{"utf-16 surrogate pair",
                                                      "\xFF\xFE" + Utf16Bytes(u"\U0001D11E\tX", false),
                                                      {"\xF0\x9D\x84\x9E\tX"},
                                                      TextFileEncoding::Utf16Le},
                                           DecodeCase{"broken bytes after a utf-8 mark stay valid text",
                                                      kUtf8Bom + "A\xFF",
                                                      {"A\xEF\xBF\xBD"},
                                                      TextFileEncoding::Utf8Bom}),
                         CaseName());

#ifndef _WIN32
// Unmarked bytes beyond ASCII are read in the machine's ANSI code page on Windows, which a
// Western and a Japanese Windows set differently; elsewhere the reading is fixed.
INSTANTIATE_TEST_SUITE_P(UnmarkedEncodings, DecodeTest,
                         ::testing::Values(DecodeCase{"unmarked valid utf-8",
                                                      kBricsJa + "\tX\r\n",
                                                      {kBricsJa + "\tX"},
                                                      TextFileEncoding::Ansi},
                                           DecodeCase{"unmarked windows-1252",
                                                      "Caf\xE9\t\x80\x81X\r\n",
                                                      {"Caf\xC3\xA9\t\xE2\x82\xAC\xC2\x81X"},
                                                      TextFileEncoding::Windows1252}),
                         CaseName());
#endif

// A file read and written again unchanged gives the same bytes: mark, encoding and CR LF.
class RoundTripTest : public ::testing::TestWithParam<std::string> {};

// Holds for input whose lines all end in CR LF, the last one included, because encoding writes
// exactly that. A file with LF breaks would come back with different bytes.
TEST_P(RoundTripTest, WritesBackWhatItRead) {
    const TargetCadListFile file = DecodeTargetCadList(GetParam());
    EXPECT_EQ(EncodeTargetCadList(file.lines, file.encoding), GetParam());
}

// The last case contains 81, 8D, 8F, 90 and 9D, to which Windows-1252 assigns no character. They
// have to survive reading and writing all the same, or saving the list would damage an entry the
// user never touched.
INSTANTIATE_TEST_SUITE_P(Encodings, RoundTripTest,
                         ::testing::Values(kUtf8Bom + kBricsJa + "\tBricscadApp.AcadApplication\r\n\r\nB\r\n",
                                           "\xFF\xFE" + Utf16Bytes(kBricsJa16 + u"\tX\r\nY\r\n", false),
                                           "\xFE\xFF" + Utf16Bytes(kBricsJa16 + u"\tX\r\nY\r\n", true),
                                           kBricsJa + "\tX\r\n",
                                           std::string("Caf\xE9\t\x80\x81\x8D\x8F\x90\x9D\xFF\r\n")));

// The last line gets its break too, and an empty line is kept as a break of its own. No lines at
// all leave just the mark, which decodes back to no lines and the same encoding.
TEST(EncodeTargetCadList, EndsEveryLineWithCrLf) {
    EXPECT_EQ(EncodeTargetCadList({"A\t1", "", "B"}, TextFileEncoding::Ansi), "A\t1\r\n\r\nB\r\n");
    EXPECT_EQ(EncodeTargetCadList({}, TextFileEncoding::Utf8Bom), kUtf8Bom);
}

// Windows-1252 has no katakana, so the whole file changes to UTF-8 with a mark instead of losing
// characters. The first name would have fitted, but it is converted as well, since a file has one
// encoding.
TEST(EncodeTargetCadList, KeepsANameTheCodePageCannotHoldByWritingUtf8WithMark) {
    const std::string bytes = EncodeTargetCadList({"Caf\xC3\xA9", kBricsJa}, TextFileEncoding::Windows1252);
    EXPECT_EQ(bytes, kUtf8Bom + "Caf\xC3\xA9\r\n" + kBricsJa + "\r\n");
}

// A line matches where a tab is directly followed by the ProgID, and the name is everything before
// that tab. The first line has a space there and is passed over; the second matches because its
// ProgID begins with the one sought, ahead of the exact match in the third.
TEST(TargetCadNameFor, FindsTheFirstLineWithTabAndProgId) {
    const Lines lines = {"NoTab BricscadApp.AcadApplication", "Bricscad V24\tBricscadApp.AcadApplication.24",
                         "BricsCAD\tBricscadApp.AcadApplication", "Multi\tTab\tOther.Application"};
    struct Case {
        std::string progId;
        std::optional<std::string> name;
    };
    // In the line with two tabs, "Other.Application" follows the second, so the name keeps the
    // first: "Multi\tTab". "Tab" follows the first, which gives "Multi". An empty ProgID finds
    // nothing, although a tab alone would otherwise match.
    for (const Case& c : {Case{"BricscadApp.AcadApplication", "Bricscad V24"}, Case{"Other.Application", "Multi\tTab"},
                          Case{"Tab", "Multi"}, Case{"Missing.Application", std::nullopt}, Case{"", std::nullopt}}) {
        EXPECT_EQ(TargetCadNameFor(lines, c.progId), c.name) << c.progId;
    }
}

// Unlike the lookup by ProgID, the split takes the first tab, so further tabs belong to the
// ProgID. A line without a tab is all ProgID and has an empty name.
TEST(SplitTargetCadLine, SplitsAtTheFirstTab) {
    EXPECT_EQ(SplitTargetCadLine("A\tB\tC").name, "A");
    EXPECT_EQ(SplitTargetCadLine("A\tB\tC").progId, "B\tC");
    EXPECT_EQ(SplitTargetCadLine("Only.ProgID").name, "");
    EXPECT_EQ(SplitTargetCadLine("Only.ProgID").progId, "Only.ProgID");
}

// The old file has more lines than the new one, so leftovers of it would show in the bytes. The
// encoding comes from the caller, not from the file being replaced.
TEST(TargetCadListFiles, WriteReplacesTheFileAndLeavesNothingElse) {
    TempFolder folder;
    const std::string path = folder.File(kTargetCadListFileName);
    WriteBytes(path, "Old\tOne\r\nOld\tTwo\r\nOld\tThree\r\n");
    WriteTargetCadList(path, {kBricsJa + "\tX"}, TextFileEncoding::Utf16Be);
    EXPECT_EQ(ReadBytes(path), "\xFE\xFF" + Utf16Bytes(kBricsJa16 + u"\tX\r\n", true));
    // One entry in the folder means that no helper file was left beside the list.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()),
              1);
    EXPECT_THAT(ReadTargetCadListLines(path), ElementsAre(kBricsJa + "\tX"));
}

// ReadTargetCadList tells a missing file (nullopt) from an empty one; ReadTargetCadListLines gives
// no lines in both cases.
TEST(TargetCadListFiles, MissingFileReadsAsNothing) {
    TempFolder folder;
    EXPECT_EQ(ReadTargetCadList(folder.File("none.txt")), std::nullopt);
    EXPECT_TRUE(ReadTargetCadListLines(folder.File("none.txt")).empty());
}

// A folder in the file's place exists but cannot be read as a file. Unlike withdrawn read rights,
// this also works when the tests run as root.
TEST(TargetCadListFiles, UnreadableFileIsAnError) {
    TempFolder folder;
    std::filesystem::create_directory(folder.File(kTargetCadListFileName));
    EXPECT_THROW(ReadTargetCadList(folder.File(kTargetCadListFileName)), TargetCadListError);
}

TEST(TargetCadListFiles, WriteIntoAMissingFolderReportsThatTheFileCannotBeCreated) {
    TempFolder folder;
    const std::string path = folder.File("gone/list.txt");
    try {
        WriteTargetCadList(path, {"A\t1"}, TextFileEncoding::Ansi);
        // Reached only if the write did not throw.
        FAIL() << "no error";
    } catch (const TargetCadListError& error) {
        EXPECT_EQ(error.failure(), TargetCadListError::Failure::CannotCreate);
        // The error carries the path as it was given, so that a message can name the file.
        EXPECT_EQ(error.path(), path);
    }
}

const TargetCadEntry kDefaultCad{"BricsCAD", "BricscadApp.AcadApplication"};

// Counts the direct entries of the folder; a subfolder counts as one and is not entered.
std::size_t FilesIn(const std::filesystem::path& folder) {
    return std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator());
}

TEST(TargetCadListFiles, AFolderWithoutAListGetsOneWithTheFirstEntry) {
    TempFolder folder;
    const std::string path = folder.File(kTargetCadListFileName);
    EXPECT_THAT(ReadTargetCadListOrCreateIt(path, kDefaultCad), ElementsAre("BricsCAD\tBricscadApp.AcadApplication"));
    EXPECT_EQ(ReadBytes(path), "BricsCAD\tBricscadApp.AcadApplication\r\n");
    EXPECT_EQ(FilesIn(folder.Path()), 1u);
}

// What counts is whether the file exists, not whether it has entries: a list the user emptied must
// not get the first entry back. The UTF-16 case has no final break, so even a faithful rewrite
// would add one and show in the bytes.
TEST(TargetCadListFiles, AListThatExistsIsLeftAsItIsEvenEmpty) {
    const struct {
        const char* what;
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"empty", "", {}},
        {"a line break only", "\r\n", {""}},
        {"utf-16 with another CAD",
         "\xFF\xFE" + Utf16Bytes(u"Other\tOther.Application", false),
         {"Other\tOther.Application"}},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so that no list from the case before is found.
        TempFolder folder;
        const std::string path = folder.Write(kTargetCadListFileName, c.bytes);
        EXPECT_EQ(ReadTargetCadListOrCreateIt(path, kDefaultCad), c.lines) << c.what;
        EXPECT_EQ(ReadBytes(path), c.bytes) << c.what;
    }
}

// The folder "gone" does not exist, so the list cannot be written. That failure is not passed on:
// the caller gets the first entry as if it had been read, and the missing folder is not created.
TEST(TargetCadListFiles, AFolderThatCannotTakeTheListStillGivesTheFirstEntry) {
    TempFolder folder;
    const std::string path = folder.File("gone/" + std::string(kTargetCadListFileName));
    EXPECT_THAT(ReadTargetCadListOrCreateIt(path, kDefaultCad), ElementsAre("BricsCAD\tBricscadApp.AcadApplication"));
    EXPECT_EQ(FilesIn(folder.Path()), 0u);
}

// A failed read, in contrast to a failed creation, does reach the caller. Carrying on with the
// first entry would hide that something is already there, so it is neither replaced nor removed.
TEST(TargetCadListFiles, AListThatCannotBeReadIsAnErrorAndStays) {
    TempFolder folder;
    std::filesystem::create_directory(folder.File(kTargetCadListFileName));
    EXPECT_THROW(ReadTargetCadListOrCreateIt(folder.File(kTargetCadListFileName), kDefaultCad), TargetCadListError);
    EXPECT_TRUE(std::filesystem::is_directory(folder.File(kTargetCadListFileName)));
}

}  // namespace
