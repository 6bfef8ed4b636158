/*
 * Hands argument lists directly to the three parsers and compares the request each returns, or
 * expects a UsageError. No CAD and no scene file is opened, so the paths here are plain text. The
 * accepting tests mix the order of positional words and options, then pass a bare minimum to pin
 * down what an omitted option leaves behind. The rejecting tests run tables of bad lists through
 * one loop and print the failing list. The last test reads the error text itself.
 */
#include <gtest/gtest.h>

#include "WorkflowArguments.h"

namespace {

TEST(WorkflowArguments, CaptureTakesViewDistanceAppendAndScene) {
    // The distance starts with a dash like an option does, so a parser that took every leading
    // dash for an option name would fail here. The path checks that a space and non-ASCII text
    // come through unchanged.
    const CaptureRequest left = ParseCaptureArguments({"left", "-500.25", "--append", "--scene", "a b/家.scene"});
    EXPECT_EQ(left.view, CaptureView::Left);
    EXPECT_EQ(left.distance, -500.25);
    EXPECT_TRUE(left.append);
    EXPECT_EQ(left.scenePath, "a b/家.scene");

    // Options may come before the view: "plan" is still the first positional word, since "s"
    // belongs to --scene.
    const CaptureRequest plan = ParseCaptureArguments({"--scene", "s", "plan"});
    EXPECT_EQ(plan.view, CaptureView::Plan);
    EXPECT_FALSE(plan.distance);  // the dialog's default
    EXPECT_FALSE(plan.append);
}

TEST(WorkflowArguments, CaptureFileTakesTheFileAndTheBasePoint) {
    // "3000" follows the value of --base and must still be read as the distance, so --base may
    // consume just one word. The exponent form is accepted too: -2e3 gives -2000.
    const CaptureFileRequest r =
        ParseCaptureFileArguments({"plan", "図面 1.dxf", "--base", "14000.5,-2e3", "3000", "--append", "--scene", "s"});
    EXPECT_EQ(r.capture.view, CaptureView::Plan);
    EXPECT_EQ(r.dxfPath, "図面 1.dxf");
    // ASSERT ends the test here when there is no base, before the lines below dereference it.
    ASSERT_TRUE(r.base);
    EXPECT_EQ(r.base->x, 14000.5);
    EXPECT_EQ(r.base->y, -2000);
    EXPECT_EQ(r.capture.distance, 3000);
    EXPECT_TRUE(r.capture.append);
    EXPECT_EQ(r.capture.scenePath, "s");
    EXPECT_FALSE(ParseCaptureFileArguments({"left", "f.dxf", "--scene", "s"}).base);  // the drawing's own

    // A base is exactly two numbers in one word, so "1" and "1,2,3" both fail. 2e300 is a finite
    // double and is still refused, so coordinates have a tighter limit than the type. The second
    // "0" in the third list is a surplus word after file and distance.
    const std::vector<std::vector<std::string>> wrong = {
        {"left", "--scene", "s"},  // no file
        {"left", "f.dxf"},         // no scene
        {"left", "f.dxf", "0", "0", "--scene", "s"},
        {"left", "f.dxf", "--base", "1", "--scene", "s"},
        {"left", "f.dxf", "--base", "1,2,3", "--scene", "s"},
        {"left", "f.dxf", "--base", "1,2e300", "--scene", "s"},
        {"left", "f.dxf", "--base", "--scene", "s"},
    };
    for (const auto& args : wrong)
        EXPECT_THROW(ParseCaptureFileArguments(args), UsageError) << testing::PrintToString(args);
    EXPECT_THROW(ParseCaptureArguments({"right", "--base", "0,0", "--scene", "s"}), UsageError);  // the CAD picks it
}

TEST(WorkflowArguments, InsertTakesTheOverrides) {
    const InsertRequest r = ParseInsertArguments({"--scene", "s", "--camera", "-25000,-20000,1600", "--pan", "30.5",
                                                  "--swing", "-10", "--parallel", "--hidden", "--section", "0.5"});
    EXPECT_EQ(r.scenePath, "s");
    ASSERT_TRUE(r.camera);
    EXPECT_EQ((*r.camera)[0], -25000);
    EXPECT_EQ((*r.camera)[1], -20000);
    EXPECT_EQ((*r.camera)[2], 1600);
    EXPECT_EQ(r.pan, 30.5);
    EXPECT_EQ(r.swing, -10);
    EXPECT_TRUE(r.parallel);
    EXPECT_TRUE(r.picture.hiddenLines);
    EXPECT_EQ(r.picture.sectionDistance, 0.5);

    // The Given flags tell a typed value from a default, which the number alone cannot do when
    // both are equal.
    EXPECT_TRUE(r.sectionGiven);
    EXPECT_FALSE(r.angleGiven);
    EXPECT_TRUE(ParseInsertArguments({"--scene", "s", "--angle", "60"}).angleGiven);
    // Quotes inside a view name are part of the name and are kept.
    EXPECT_EQ(ParseInsertArguments({"--named-view", "南 \"東\"", "--scene", "s"}).namedView, "南 \"東\"");

    const InsertRequest plain = ParseInsertArguments({"--scene", "s"});
    EXPECT_TRUE(plain.namedView.empty());
    EXPECT_FALSE(plain.sectionGiven);
    EXPECT_FALSE(plain.camera);
    EXPECT_FALSE(plain.pan);
    EXPECT_FALSE(plain.swing);
    EXPECT_FALSE(plain.parallel);
    EXPECT_FALSE(plain.picture.hiddenLines);
    // Compared with a default PictureOptions instead of a literal, so the test still holds when
    // the default changes.
    EXPECT_EQ(plain.picture.sectionDistance, PictureOptions{}.sectionDistance);
}

TEST(WorkflowArguments, InsertTakesAnAngleOfViewStrictlyBetween0And180) {
    EXPECT_EQ(ParseInsertArguments({"--scene", "s", "--angle", "75.5"}).picture.angleOfView, 75.5);
    EXPECT_EQ(ParseInsertArguments({"--scene", "s"}).picture.angleOfView, PictureOptions{}.angleOfView);
    // Both ends are excluded. "nan" makes every range comparison false, so a check that only looks
    // for values too low or too high would let it through. "1,5" must fail as a whole and not be
    // read as 1.
    for (const char* bad : {"0", "180", "-30", "nan", "abc", "1,5"})
        EXPECT_THROW(ParseInsertArguments({"--scene", "s", "--angle", bad}), UsageError) << bad;
    EXPECT_THROW(ParseInsertArguments({"--scene", "s", "--angle"}), UsageError);
}

TEST(WorkflowArguments, RejectsWhatItCannotRead) {
    // Each list should break one rule, so that a failure names the rule that was lost; the last
    // one holds an unknown option.
    const std::vector<std::vector<std::string>> captures = {
        {"right"},         // no scene
        {"--scene", "s"},  // no view
        {"top", "--scene", "s"},
        {"right", "1,5", "--scene", "s"},  // a point always
        {"right", "0", "0", "--scene", "s"},
        {"right", "--scene"},
        {"right", "--scene", "s", "--force"},
    };
    for (const auto& args : captures)
        EXPECT_THROW(ParseCaptureArguments(args), UsageError) << testing::PrintToString(args);

    // A camera is exactly three whole numbers, hence the refusal of 1.5. A section distance must
    // be finite and above zero, and an option that ends the list has no value to take.
    const std::vector<std::vector<std::string>> inserts = {
        {},
        {"--scene", "s", "--camera", "1,2"},
        {"--scene", "s", "--camera", "1,2,3,4"},
        {"--scene", "s", "--camera", "1.5,2,3"},
        {"--scene", "s", "--pan", "abc"},
        {"--scene", "s", "--swing"},
        {"--scene", "s", "stray"},
        {"--scene", "s", "--section"},
        {"--scene", "s", "--section", "abc"},
        {"--scene", "s", "--section", "-1"},
        {"--scene", "s", "--section", "0"},
        {"--scene", "s", "--section", "nan"},
        {"--scene", "s", "--section", "inf"},
        {"--scene", "s", "--named-view"},
        {"--named-view", "南"},  // no scene
    };
    for (const auto& args : inserts)
        EXPECT_THROW(ParseInsertArguments(args), UsageError) << testing::PrintToString(args);
}

// A typed argument is said back escaped and cut: control bytes would reach the terminal, and a
// huge argument would fill it.
TEST(WorkflowArguments, WhatTheMessageQuotesIsEscapedAndCut) {
    const std::string huge(100000, '9');
    // Three routes into a message: an unknown view, an unreadable distance and an unknown option.
    // Each carries a control byte, and the last two are also far too long.
    const std::vector<std::vector<std::string>> captures = {
        {"\x1B[2J", "--scene", "s"}, {"right", "1\x01" + huge, "--scene", "s"}, {"right", "--\x7F" + huge}};
    for (const std::vector<std::string>& args : captures) {
        // EXPECT_THROW would hide the text, so the exception is caught by hand and ADD_FAILURE
        // covers the case where nothing is thrown.
        try {
            ParseCaptureArguments(args);
            ADD_FAILURE() << "accepted";
        } catch (const UsageError& error) {
            const std::string message = error.what();
            EXPECT_LT(message.size(), 1200u);
            EXPECT_EQ(message.find_first_of("\x01\x1B\x7F"), std::string::npos) << message;
            // The control byte must appear as an escape; dropping it silently would pass the check
            // above but fail here.
            EXPECT_NE(message.find("\\x"), std::string::npos) << message;
        }
    }
}

}  // namespace
