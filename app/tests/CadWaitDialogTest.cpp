// The server-busy box: where it stands, how it stacks, and what its answers do in the CAD
// through the window's message filter.
#include <QAbstractButton>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include "CadWaitDialog.h"
#include "WindowFixture.h"
#include "cadlink/Connection.h"
#include "cadlink/MessageFilter.h"

namespace {

// What the box was like on screen.
struct BoxShown {
    QRect frame;
    Qt::WindowFlags flags;
};

class CadWaitDialogTest : public testing::Test {
protected:
    void SetUp() override {
        area = QGuiApplication::primaryScreen()->availableGeometry();
        mainWindow.resize(300, 200);
    }
    // Asks as the filter does; the box is shown without blocking and answered with 再試行.
    BoxShown Ask() {
        BoxShown shown;
        AskCadWait(
            CadWaitReason::NotAnswering,
            [&shown](QMessageBox& box) {
                box.show();
                shown = {box.frameGeometry(), box.windowFlags()};
                box.hide();
                return int(QMessageBox::Retry);
            },
            mainWindow);
        return shown;
    }
    void PlaceMainWindow(int x) {
        mainWindow.move(x, area.top() + 40);
        mainWindow.show();
    }
    QRect MainFrame() const { return mainWindow.frameGeometry(); }

    QRect area;
    QWidget mainWindow;
};

TEST_F(CadWaitDialogTest, AtTheLeftEdgeTheBoxStandsRightOfTheMainWindow) {
    PlaceMainWindow(area.left());
    const BoxShown box = Ask();
    EXPECT_GT(box.frame.left(), MainFrame().right());
    EXPECT_LE(box.frame.left() - MainFrame().right(), 20);
    EXPECT_EQ(box.frame.top(), MainFrame().top());
    EXPECT_TRUE(area.contains(box.frame)) << box.frame.x() << "," << box.frame.y();
}

TEST_F(CadWaitDialogTest, AtTheRightEdgeTheBoxStandsLeftOfTheMainWindow) {
    PlaceMainWindow(area.right() + 1 - 300);
    const BoxShown box = Ask();
    EXPECT_LT(box.frame.right(), MainFrame().left());
    EXPECT_LE(MainFrame().left() - box.frame.right(), 20);
    EXPECT_EQ(box.frame.top(), MainFrame().top());
    EXPECT_TRUE(area.contains(box.frame)) << box.frame.x() << "," << box.frame.y();
}

// During a capture the main window is minimised; the box goes where it stands when restored.
TEST_F(CadWaitDialogTest, BesideTheMinimisedMainWindowsNormalPlace) {
    PlaceMainWindow(area.right() + 1 - 300);
    const QRect normal = MainFrame();
    mainWindow.showMinimized();
    const BoxShown box = Ask();
    EXPECT_LT(box.frame.right(), normal.left());
    EXPECT_EQ(box.frame.top(), normal.top());
}

// The user must be able to bring the CAD over the box and work there.
TEST_F(CadWaitDialogTest, TheBoxIsNotAboveEveryWindow) {
    PlaceMainWindow(area.left());
    EXPECT_FALSE(Ask().flags.testFlag(Qt::WindowStaysOnTopHint));
}

struct PlacementCase {
    const char* name;
    QRect window;
    QPoint expected;
};

class BesideWindowTest : public testing::TestWithParam<PlacementCase> {};

// A 1000 x 700 screen, a box of 400 x 150, 8 px between box and window.
TEST_P(BesideWindowTest, BesideTheWindowAwayFromTheMiddleOfTheScreen) {
    EXPECT_EQ(BesideWindow(GetParam().window, QSize(400, 150), QRect(0, 0, 1000, 700)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BesideWindowTest,
    testing::Values(PlacementCase{"AtTheLeftEdgeRight", QRect(0, 50, 300, 200), QPoint(308, 50)},
                    PlacementCase{"AtTheRightEdgeLeft", QRect(700, 50, 300, 200), QPoint(292, 50)},
                    PlacementCase{"LeftHalfWithRoomOnBothSidesLeft", QRect(420, 50, 100, 200), QPoint(12, 50)},
                    PlacementCase{"RightHalfWithRoomOnBothSidesRight", QRect(480, 50, 100, 200), QPoint(588, 50)},
                    PlacementCase{"NoRoomOnEitherSideAtTheOuterEdge", QRect(80, 50, 800, 200), QPoint(0, 50)},
                    PlacementCase{"LowOnTheScreenKeptOnIt", QRect(0, 650, 300, 200), QPoint(308, 550)}),
    [](const auto& info) { return std::string(info.param.name); });

// A platform whose windows only log what is done to them.
class LoggedWindows : public AutomationPlatform {
public:
    std::vector<std::string> events;
    WindowHandle foreground = 0;

    std::optional<std::string> ClassFromProgID(const std::string&) override { return std::nullopt; }
    AutomationRef ActiveObject(const std::string&) override { return nullptr; }
    bool IsIconic(WindowHandle) override { return false; }
    void Restore(WindowHandle) override {}
    void SetForeground(WindowHandle window) override {
        events.push_back("foreground " + std::to_string(window));
        foreground = window;
    }
    WindowHandle Foreground() override { return foreground; }
    void SendEscape() override { events.push_back("escape"); }
    void SleepMs(int) override {}
    void ForceForeground(WindowHandle) override {}
};

// The window's own filter, driven as COM drives it while the CAD leaves a call unanswered.
class CadWaitWindowTest : public WindowTest {
protected:
    static constexpr WindowHandle kCad = 7;
    void SetUp() override {
        WindowTest::SetUp();
        UseAutomationPlatform(&windows);
        Start();
        window->ShowMessageBox = [this](QMessageBox& box) {
            asked.push_back(box.windowTitle());
            return int(answer);
        };
        BringCadWindowToFront(kCad);  // as a capture does
        windows.events.clear();
        windows.foreground = 0;  // the user turned to ZEPRA
    }
    void TearDown() override {
        WindowTest::TearDown();
        UseAutomationPlatform(nullptr);
    }
    // The user turns to ZEPRA; COM consults the filter at elapsedMs.
    std::uint32_t TurnAt(std::uint32_t elapsedMs) {
        CallWaitDecisions& decisions = TMessageFilter::Registered()->Decisions;
        decisions.UserTurnedToProgram();
        return decisions.MessagePending(elapsedMs);
    }

    LoggedWindows windows;
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    QStringList asked;
};

TEST_F(CadWaitWindowTest, CancelGivesTheCallUpAndSendsTheCadEscape) {
    ASSERT_NE(TMessageFilter::Registered(), nullptr);
    EXPECT_EQ(TurnAt(3000), message_filter_code::kPendingCancelCall);
    EXPECT_EQ(asked, QStringList{QStringLiteral("サーバーが応答していません")});
    EXPECT_EQ(windows.events, (std::vector<std::string>{"foreground 7", "escape"}));
}

TEST_F(CadWaitWindowTest, SwitchBringsTheCadForwardWithoutEscape) {
    answer = QMessageBox::Yes;
    ASSERT_NE(TMessageFilter::Registered(), nullptr);
    EXPECT_EQ(TurnAt(3000), message_filter_code::kWaitDefProcess);
    EXPECT_EQ(windows.events, std::vector<std::string>{"foreground 7"});
}

// A fake pick: the workflow marks the span around GetPoint.
TEST_F(CadWaitWindowTest, WhileTheUserPicksInTheCadNothingIsAsked) {
    ASSERT_NE(TMessageFilter::Registered(), nullptr);
    {
        UserPicksInCad pick;
        EXPECT_EQ(TurnAt(30000), message_filter_code::kWaitDefProcess);
    }
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(windows.events.empty());
}

}  // namespace
