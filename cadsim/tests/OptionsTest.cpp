// cadsim's command line options: each value lands in its own field, and a missing value or a
// stray argument stops the start with the usage text.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cadsim/Options.h"

namespace {

// One argument list that must parse. The result is compared with expected as a whole, so a case
// also fails when a field it doesn't mention changes.
struct OptionsCase {
    const char* name;
    std::vector<std::string> args;
    CadsimOptions expected;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OptionsCase. Without it a failure would show the parameter as raw bytes.
void PrintTo(const OptionsCase& c, std::ostream* out) { *out << c.name; }

// Applies change to default-constructed options, so a case states only the fields its arguments
// set and expects the defaults elsewhere.
CadsimOptions With(std::function<void(CadsimOptions&)> change) {
    CadsimOptions options;
    change(options);
    return options;
}

class ParsedOptions : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(ParsedOptions, FillTheirFields) { EXPECT_EQ(ParseOptions(GetParam().args), GetParam().expected); }

// The last argument turns name into part of the test's name, so names must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, ParsedOptions,
                         ::testing::Values(OptionsCase{"SaveAndSnapshotWithTheDrawing",
                                                       {"--headless", "--save", "/tmp/a b/all.dxf", "--snapshot",
                                                        "view.png", "house.dxf"},
                                                       With([](CadsimOptions& o) {
                                                           o.headless = true;
                                                           // A path with a space is one argument and must
                                                           // arrive unsplit.
                                                           o.save = "/tmp/a b/all.dxf";
                                                           o.snapshot = "view.png";
                                                           o.drawing = "house.dxf";
                                                       })},
                                           OptionsCase{"EveryValueInAnyOrder",
                                                       {"--snapshot", "v.png", "--log", "l.jsonl", "--progid", "X.Y",
                                                        "--save", "s.dxf", "--scenario", "s.txt"},
                                                       With([](CadsimOptions& o) {
                                                           // No drawing and no --headless are given here, so
                                                           // those two fields must keep their defaults.
                                                           o.snapshot = "v.png";
                                                           o.log = "l.jsonl";
                                                           o.progId = "X.Y";
                                                           o.save = "s.dxf";
                                                           o.scenario = "s.txt";
                                                       })}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadOptionsCase {
    const char* name;
    std::vector<std::string> args;
};

void PrintTo(const BadOptionsCase& c, std::ostream* out) { *out << c.name; }

class BadOptions : public ::testing::TestWithParam<BadOptionsCase> {};

// An exception of another type isn't caught here and fails the test. Only a fragment of the usage
// is looked for, so its other wording may change.
TEST_P(BadOptions, StopTheStartWithTheUsage) {
    try {
        ParseOptions(GetParam().args);
        FAIL() << "accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("[--save FILE] [--snapshot FILE.png]"), std::string::npos);
    }
}

// In TwoDrawings, --save takes a.dxf and b.dxf becomes the drawing, which leaves c.dxf as the
// stray one. SnapshotWithoutAFile puts the option last, so the drawing before it must not serve as
// its value.
INSTANTIATE_TEST_SUITE_P(Cases, BadOptions,
                         ::testing::Values(BadOptionsCase{"SaveWithoutAFile", {"--save"}},
                                           BadOptionsCase{"SnapshotWithoutAFile", {"house.dxf", "--snapshot"}},
                                           BadOptionsCase{"TwoDrawings", {"--save", "a.dxf", "b.dxf", "c.dxf"}},
                                           BadOptionsCase{"UnknownOption", {"--png", "a.png"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
