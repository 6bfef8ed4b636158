/*
 * Checks how command-line arguments become a RenderOptions value and how that value is laid over
 * the settings a scene already has. Each test passes argument lists to ParseRenderOptions. Some
 * compare the result field by field, and others hand it on to ApplyRenderOptions or
 * ChosenPictureOptions, the same two steps BuildScene takes once the scene and its views are
 * loaded. Refused arguments are checked by the text of the UsageError, which main prints ahead of
 * the usage. The tests create none of the files they name and share no state, so they can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "RenderOptions.h"

namespace {

// Values such as -10 and -3000 begin with a minus sign, so the parser must take the argument after
// an option as its value and not as another option.
TEST(RenderOptions, ReadsEveryOptionIncludingNegativeValues) {
    // --view takes four arguments (view, file, base point, distance or height) and may be
    // repeated, while switches such as --parallel take none. One wrong count would shift
    // everything after it.
    const RenderOptions o = ParseRenderOptions(
        {"--scene", "家 1.scene", "--view",  "right",        "a.dxf",      "100,50,0", "500",
         "--view",  "plan",       "b.dxf",   "-14000.5,0,0", "-3000",      "--camera", "-25000,-20000,1600",
         "--pan",   "30.5",       "--swing", "-10",          "--parallel", "--hide",   "left",
         "--png",   "o.png",      "--dxf",   "o.dxf",        "--print",    "--hidden", "--section",
         "250.5",   "--angle",    "75"});
    // An ASSERT, because indexing a shorter vector below would be undefined behaviour.
    ASSERT_EQ(o.views.size(), 2u);
    EXPECT_EQ(o.views[0].view, CaptureView::Right);
    EXPECT_EQ(o.views[0].file, "a.dxf");
    EXPECT_EQ(o.views[0].base.x, 100);
    EXPECT_EQ(o.views[0].d, 500);
    // The views keep the order of the command line, which is also the order in which BuildScene
    // adds them.
    EXPECT_EQ(o.views[1].view, CaptureView::Plan);
    EXPECT_EQ(o.views[1].base.x, -14000.5);
    EXPECT_EQ(o.views[1].d, -3000);
    EXPECT_EQ(o.scenePath, "家 1.scene");
    // Camera coordinates are whole numbers, while a base point may have a fraction, as -14000.5
    // does above. The table of refusals has "1,2.5,3" for the camera.
    EXPECT_EQ(o.camera, (std::array<std::int32_t, 3>{-25000, -20000, 1600}));
    EXPECT_EQ(o.pan, 30.5);
    EXPECT_EQ(o.swing, -10);
    EXPECT_TRUE(o.parallel);
    // --hide left sets index 1 alone, so the flags on both sides of it must stay false.
    EXPECT_FALSE(o.hidden[0]);
    EXPECT_TRUE(o.hidden[1]);
    EXPECT_FALSE(o.hidden[2]);
    EXPECT_EQ(o.pngPath, "o.png");
    EXPECT_EQ(o.dxfPath, "o.dxf");
    EXPECT_TRUE(o.print);
    EXPECT_TRUE(o.picture.hiddenLines);
    // Needs a parse of its own, since the command line above turns the switch on.
    EXPECT_FALSE(ParseRenderOptions({"--print"}).picture.hiddenLines);
    EXPECT_EQ(o.picture.sectionDistance, 250.5);
    EXPECT_EQ(o.picture.angleOfView, 75);
    EXPECT_EQ(ParseRenderOptions({}).picture.angleOfView, PictureOptions{}.angleOfView);
    EXPECT_EQ(ParseRenderOptions({}).picture.sectionDistance, PictureOptions{}.sectionDistance);
}

TEST(RenderOptions, ReadsThePictureSize) {
    const RenderOptions sized = ParseRenderOptions({"--size", "1200x900"});
    EXPECT_EQ(std::tuple(sized.width, sized.height), std::tuple(1200, 900));
    const RenderOptions designed = ParseRenderOptions({});
    EXPECT_EQ(std::tuple(designed.width, designed.height), std::tuple(kImage1Width, kImage1Height));
}

TEST(RenderOptions, ReadsTheExportsAndTheirPage) {
    // All three exports are named because the other options depend on them: --export-size and
    // --screen-colours need --export-png or --svg, and the page options need --pdf.
    const RenderOptions o = ParseRenderOptions({"--export-png", "図 1.png", "--export-size", "1600x1200", "--svg",
                                                "o.svg", "--screen-colours", "--pdf", "o.pdf", "--paper", "A3",
                                                "--landscape", "--scale", "1:50.5", "--line-width", "0.35"});
    EXPECT_EQ(o.exportPngPath, "図 1.png");
    // --export-png and --png are separate outputs, so giving one must not fill in the path of the
    // other.
    EXPECT_TRUE(o.pngPath.empty());
    // Stops the test when no size was read, since the next line dereferences it.
    ASSERT_TRUE(o.exportSize);
    EXPECT_EQ(std::tuple(o.exportSize->width, o.exportSize->height), std::tuple(1600, 1200));
    EXPECT_EQ(std::tuple(o.width, o.height), std::tuple(kImage1Width, kImage1Height));  // Image1 stays
    EXPECT_EQ(o.svgPath, "o.svg");
    EXPECT_EQ(o.colours, ExportColours::Screen);
    EXPECT_EQ(o.pdfPath, "o.pdf");
    EXPECT_EQ(o.page.paper, PaperSize::A3);
    EXPECT_TRUE(o.page.landscape);
    // The scale holds the N of 1:N, so 1:50.5 gives 50.5.
    EXPECT_EQ(o.page.scale, 50.5);
    // 0.35 has no exact binary form, so this equality needs the parser to give the same nearest
    // double as the literal.
    EXPECT_EQ(o.page.lineWidth, 0.35);

    // Without them: black on white at Image1's designed size, A4 upright fitted.
    const RenderOptions plain = ParseRenderOptions({"--svg", "o.svg", "--pdf", "o.pdf", "--scale", "fit"});
    // The size stays unset here, and ExportFiles puts PixelSize{} in its place.
    EXPECT_FALSE(plain.exportSize);
    EXPECT_EQ(plain.colours, ExportColours::Paper);
    EXPECT_EQ(plain.page.paper, PaperSize::A4);
    EXPECT_FALSE(plain.page.landscape);
    // "fit" leaves the scale unset.
    EXPECT_FALSE(plain.page.scale);
    EXPECT_EQ(plain.page.lineWidth, PageOptions{}.lineWidth);
    // 8000 and 1 are the largest and smallest sides accepted; the table below refuses 8001 and 0.
    // --size has a limit of its own, 8192.
    EXPECT_EQ(ParseRenderOptions({"--svg", "o.svg", "--export-size", "8000x1"}).exportSize->width, 8000);
}

// What the scene file holds stays unless an option replaces it.
TEST(RenderOptions, GivenOptionsReplaceTheScenesValues) {
    // The three coordinates differ, so that a mix-up between the axes would show.
    Scene fromFile;
    fromFile.CameraX = 1;
    fromFile.CameraY = 2;
    fromFile.CameraZ = 3;
    ViewSettings fileView;
    fileView.pan = 30;
    fileView.swing = 5;
    fileView.parallel = true;

    Scene scene = fromFile;
    ViewSettings view = fileView;
    ApplyRenderOptions(ParseRenderOptions({}), scene, view);
    EXPECT_EQ(std::tuple(scene.CameraX, scene.CameraY, scene.CameraZ), std::tuple(1, 2, 3));
    EXPECT_EQ(std::tuple(view.pan, view.swing, view.parallel), std::tuple(30.0, 5.0, true));
    EXPECT_TRUE(view.visible[0] && view.visible[1] && view.visible[2]);

    // Works on what the first call left, which is still the file's values. Swing 5 and parallel
    // are not named here and must survive.
    ApplyRenderOptions(ParseRenderOptions({"--camera", "4,5,6", "--pan", "10", "--hide", "left"}), scene, view);
    EXPECT_EQ(std::tuple(scene.CameraX, scene.CameraY, scene.CameraZ), std::tuple(4, 5, 6));
    EXPECT_EQ(std::tuple(view.pan, view.swing, view.parallel), std::tuple(10.0, 5.0, true));
    // The sense is reversed between the two types: hidden[1] in the options becomes a false
    // visible[1] in the view.
    EXPECT_FALSE(view.visible[1]);
}

// A number given replaces the scene's; a switch given turns it on, and one not given leaves
// the scene's as it is.
TEST(RenderOptions, GivenPictureOptionsReplaceTheScenesAndTheRestStay) {
    // The quotes and the space are part of the name, which the parser must keep as it stands.
    // --scene is there because --named-view is refused without it.
    const RenderOptions named = ParseRenderOptions({"--scene", "家 1.scene", "--named-view", "南 \"東\""});
    EXPECT_EQ(named.namedView, "南 \"東\"");

    const PictureOptions fromFile{true, 500, 90, true};
    // Parses the arguments, merges them over the given scene options and returns the four fields
    // as one tuple, so each case below is a single comparison.
    const auto chosen = [&](const std::vector<std::string>& args, const PictureOptions& scenes) {
        const PictureOptions p = ChosenPictureOptions(ParseRenderOptions(args), scenes);
        return std::tuple(p.hiddenLines, p.sectionDistance, p.angleOfView, p.keepLayers);
    };
    EXPECT_EQ(chosen({}, fromFile), std::tuple(true, 500.0, 90.0, true));
    // 1 and 60 are also the defaults, yet they must replace 500 and 90. Whether a number was given
    // therefore cannot be decided by comparing it with its default.
    EXPECT_EQ(chosen({"--section", "1", "--angle", "60"}, fromFile), std::tuple(true, 1.0, 60.0, true));
    EXPECT_EQ(chosen({"--angle", "30"}, fromFile), std::tuple(true, 500.0, 30.0, true));
    EXPECT_EQ(chosen({"--hidden", "--layers"}, PictureOptions{}), std::tuple(true, 1.0, 60.0, true));
    // The reverse of the case above: the switches were not given and the scene has them off, so
    // they stay off while the section becomes 2.
    EXPECT_EQ(chosen({"--section", "2"}, PictureOptions{}), std::tuple(false, 2.0, 60.0, false));
}

// The message names the argument and says what is wrong with it.
TEST(RenderOptions, RejectsWhatItCannotReadAndSaysWhy) {
    // Each case pairs an argument list with the complete message, so a change of wording in the
    // parser must be made here too.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--bogus"}, "不明なオプションです: \"--bogus\""},
        {{"--pan", "10", "stray"}, "余分な引数です: \"stray\"（オプションは -- で始まります）"},
        {{"--pan"}, "--pan の値がありません"},
        {{"--pan", "abc"}, "--pan の値 \"abc\" は数値ではありません"},
        // numbers on the command line always take a point
        {{"--pan", "1,5"}, "--pan の値 \"1,5\" は数値ではありません（小数点は \".\" で書きます）"},
        {{"--swing", "--png"}, "--swing の値 \"--png\" は数値ではありません"},
        {{"--camera", "1,2"}, "--camera の値 \"1,2\" は X,Y,Z の形で書きます"},
        {{"--camera", "1,2.5,3"}, "--camera の Y \"2.5\" は整数ではありません"},
        {{"--camera", "1,2,3,4"}, "--camera の値 \"1,2,3,4\" は X,Y,Z の形で書きます"},
        {{"--view", "top", "a.dxf", "0,0,0", "0"}, "--view のビュー \"top\" は right、left、plan のいずれかです"},
        {{"--view", "right"}, "--view のファイルがありません"},
        {{"--view", "right", "a.dxf", "0,0,0"}, "--view の距離または高さがありません"},
        {{"--view", "right", "a.dxf", "0,0", "0"}, "--view の基点 \"0,0\" は X,Y,Z の形で書きます"},
        {{"--view", "right", "a.dxf", "0,x,0", "0"}, "--view の基点の Y \"x\" は数値ではありません"},
        {{"--view", "right", "a.dxf", "0,0,0", "x"}, "--view の距離または高さ \"x\" は数値ではありません"},
        {{"--hide", "front"}, "--hide のビュー \"front\" は right、left、plan のいずれかです"},
        {{"--dxf"}, "--dxf のファイルがありません"},
        {{"--size", "1200"}, "--size の値 \"1200\" は 1～8192 の整数 2 つを WxH の形で書きます"},
        {{"--size", "0x900"}, "--size の値 \"0x900\" は 1～8192 の整数 2 つを WxH の形で書きます"},
        {{"--size", "1200x8193"}, "--size の値 \"1200x8193\" は 1～8192 の整数 2 つを WxH の形で書きます"},
        {{"--size", "12.5x900"}, "--size の値 \"12.5x900\" は 1～8192 の整数 2 つを WxH の形で書きます"},
        {{"--size", "1200x900x2"}, "--size の値 \"1200x900x2\" は 1～8192 の整数 2 つを WxH の形で書きます"},
        {{"--scene", "s", "--named-view"}, "--named-view の名前がありません"},
        {{"--named-view", "南"}, "--named-view は --scene のシーンファイルの名前付きビューです（--scene がありません）"},
        {{"--svg"}, "--svg のファイルがありません"},
        {{"--export-png", "o.png", "--export-size", "800"},
         "--export-size の値 \"800\" は 幅x高さ (800x600 など) の形で書きます"},
        {{"--export-png", "o.png", "--export-size", "800x6.5"},
         "--export-size の値 \"800x6.5\" は 幅x高さ (800x600 など) の形で書きます"},
        {{"--export-png", "o.png", "--export-size", "0x600"},
         "--export-size の値 \"0x600\": 大きさは幅も高さも 1 ピクセル以上にしてください"},
        {{"--export-png", "o.png", "--export-size", "800x-1"},
         "--export-size の値 \"800x-1\": 大きさは幅も高さも 1 ピクセル以上にしてください"},
        {{"--svg", "o.svg", "--export-size", "8001x600"},
         "--export-size の値 \"8001x600\": 大きさは幅も高さも 8000 ピクセルまでです"},
        {{"--pdf", "o.pdf", "--paper", "A5"}, "--paper の値 \"A5\" は A4 か A3 です"},
        {{"--pdf", "o.pdf", "--scale", "100"},
         "--scale の値 \"100\" は 1:N (N は 0 より大きく 1000000 までの数) か fit です"},
        {{"--pdf", "o.pdf", "--scale", "1:0"},
         "--scale の値 \"1:0\" は 1:N (N は 0 より大きく 1000000 までの数) か fit です"},
        {{"--pdf", "o.pdf", "--scale", "1:1,5"},
         "--scale の値 \"1:1,5\" は 1:N (N は 0 より大きく 1000000 までの数) か fit です"},
        {{"--pdf", "o.pdf", "--line-width", "0"}, "--line-width の値 \"0\" は 0 より大きく 10 までの数 (mm) です"},
        {{"--pdf", "o.pdf", "--line-width", "12"}, "--line-width の値 \"12\" は 0 より大きく 10 までの数 (mm) です"},
        {{"--pdf", "o.pdf", "--line-width", "abc"}, "--line-width の値 \"abc\" は数値ではありません"},
        // an option of an export that is not asked for
        {{"--png", "o.png", "--landscape"}, "--paper、--landscape、--scale、--line-width は --pdf と使います"},
        {{"--pdf", "o.pdf", "--export-size", "800x600"}, "--export-size は --export-png か --svg と使います"},
        {{"--png", "o.png", "--screen-colours"}, "--screen-colours は --export-png か --svg と使います"},
    };
    for (const auto& c : cases) {
        // Only UsageError is caught. An exception of another type would end the test and leave the
        // remaining cases unchecked.
        try {
            ParseRenderOptions(c.args);
            // Reached only when the parser did not throw. It records the failure without stopping,
            // so the later cases still run.
            ADD_FAILURE() << "accepted " << testing::PrintToString(c.args);
        } catch (const UsageError& e) {
            // One side is a std::string, so the characters are compared and not the pointers. The
            // printed arguments tell which case failed.
            EXPECT_EQ(e.what(), c.message) << testing::PrintToString(c.args);
        }
    }
}

}  // namespace
