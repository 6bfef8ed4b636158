// What a capture compares of two exports: only their entities, whatever else the CAD writes.
#include <gtest/gtest.h>

#include <fstream>

#include "ExportedEntities.h"
#include "testsupport/TempFolder.h"

namespace {

// A DXF file of a header that names the time of the export, then the given entity pairs.
std::string Export(const std::string& savedAt, const std::string& entities, const char* lineEnd = "\r\n") {
    std::string text;
    const auto pair = [&](const std::string& code, const std::string& value) {
        text += code + lineEnd + value + lineEnd;
    };
    pair("  0", "SECTION");
    pair("  2", "HEADER");
    pair("  9", "$TDUPDATE");
    pair(" 40", savedAt);
    pair("  0", "ENDSEC");
    pair("  0", "SECTION");
    pair("  2", "ENTITIES");
    // The entities go in as they stand, so lineEnd reaches only the pairs written here; text from
    // Line keeps its "\r\n" whatever is asked for.
    text += entities;
    pair("  0", "ENDSEC");
    pair("  0", "EOF");
    return text;
}

// A LINE reduced to its handle (group 5), one start ordinate (10) and one end ordinate (11). The
// tests compare pairs, so the other ordinates are not needed.
std::string Line(const char* handle, const char* x) {
    return std::string("  0\r\nLINE\r\n  5\r\n") + handle + "\r\n 10\r\n" + x + "\r\n 11\r\n0.0\r\n";
}

TEST(ExportedEntities, TwoExportsOfTheSameObjectsAreEqualAndOthersAreNot) {
    TempFolder folder{"exports"};
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before it is read back. Binary mode keeps the line ends exactly as given.
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder.File(name), std::ios::binary) << text;
        return ReadExportedEntities(folder.File(name));
    };
    const ExportedEntities first = write("a.dxf", Export("2460000.1", Line("2A", "1.0") + Line("2B", "2.0")));
    EXPECT_TRUE(first.fileFound);
    EXPECT_FALSE(first.pairs.empty());

    EXPECT_EQ(write("b.dxf", Export("2460000.9", Line("2A", "1.0") + Line("2B", "2.0"))), first)
        << "the header may differ";
    EXPECT_NE(write("c.dxf", Export("2460000.1", Line("2A", "1.0"))), first) << "one object fewer";
    // Both drawings use the handles 2A and 2B; only the second x goes from 2.0 to 3.0. Equal
    // handles must not be enough to make two exports equal.
    EXPECT_NE(write("d.dxf", Export("2460000.1", Line("2A", "1.0") + Line("2B", "3.0"))), first)
        << "a per-file handle on other geometry";
    EXPECT_TRUE(write("e.dxf", Export("2460000.1", "")).pairs.empty()) << "an export of no objects";
    EXPECT_TRUE(write("f.dxf", "  0\r\nEOF\r\n").pairs.empty()) << "no ENTITIES section";
}

TEST(ExportedEntities, LineEndsAndBlanksAroundCodesDoNotCount) {
    TempFolder folder{"exports"};
    std::ofstream(folder.File("crlf.dxf"), std::ios::binary) << Export("1", Line("2A", "1.0"));
    std::string lf = Export("1", Line("2A", "1.0"), "\n");
    // Turns the "\r\n" that Line wrote into "\n". Each round removes one "\r\n" and puts in none,
    // so the search runs out and the loop ends.
    for (std::size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.replace(at, 2, "\n");
    std::ofstream(folder.File("lf.dxf"), std::ios::binary) << lf;
    EXPECT_EQ(ReadExportedEntities(folder.File("crlf.dxf")), ReadExportedEntities(folder.File("lf.dxf")));
}

TEST(ExportedEntities, AMissingFileHasNoEntities) {
    TempFolder folder{"exports"};
    const ExportedEntities missing = ReadExportedEntities(folder.File("none.dxf"));
    EXPECT_FALSE(missing.fileFound);
    EXPECT_TRUE(missing.pairs.empty());
}

}  // namespace
