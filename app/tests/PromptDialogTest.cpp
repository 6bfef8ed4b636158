/*
 * Asks for a number through MainWindowWorkflowPort::AskDistance and compares the optional it
 * returns with what the user did in the dialog. The form's ShowPrompt hook stands in for the user:
 * it receives the TForm4, types, presses a button or key, and hands back dialog.result(), which
 * decides whether the text counts. What a test wants to know of the dialog is copied out inside
 * the hook. The hint test needs no answer, so it builds a TForm4 itself and measures its layout.
 */
#include <functional>
#include <optional>

#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "MainWindowWorkflowPort.h"
#include "ToushiUnit2.h"
#include "WindowFixture.h"

namespace {

using PromptDialogTest = WindowTest;

// ASCII key by key; anything else as a Japanese input method gives it, the whole text at once
// when the user confirms it.
void TypeInto(QLineEdit* box, const QString& text) {
    // The box opens with the prompt's default, "0" in the number cases. With it selected, typed
    // keys or a committed text replace it instead of joining it.
    box->selectAll();
    if (text.isEmpty()) {
        // keyClicks with an empty text would press nothing and leave the "0", a valid number;
        // Delete removes the selection, so the box is really empty.
        QTest::keyClick(box, Qt::Key_Delete);
        return;
    }
    bool ascii = true;
    for (const QChar c : text) ascii = ascii && c.unicode() < 128;
    if (ascii) {
        QTest::keyClicks(box, text);
        return;
    }
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(box, &event);
}

// The number comes back only through OK and in the user's number format; every prompt has a
// dialog of its own, gone once the answer is read.
TEST_F(PromptDialogTest, TheTypedNumberInTheUsersFormatComesBackOnlyWithOk) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The first and last rows type the same valid text, so only the button can explain 1500.5
    // against no answer.
    const struct {
        const char* typed;
        bool ok;
        std::optional<double> answer;
    } cases[] = {
        {"1500,5", true, 1500.5},
        {"-250", true, -250},
        {"abc", true, std::nullopt},
        {"1500,5", false, std::nullopt},
    };
    TForm3& form = Start();
    MainWindowWorkflowPort port(form);
    for (const auto& c : cases) {
        QString shownDefault, shownCaption, shownPrompt;
        // The captured strings outlive the dialog, which is no longer among the form's children
        // when they are compared.
        form.ShowPrompt = [&](TForm4& dialog) {
            shownCaption = dialog.windowTitle();
            shownPrompt = dialog.Label1->text();
            shownDefault = dialog.Edit1->text();
            dialog.Edit1->setText(QString::fromUtf8(c.typed));
            (c.ok ? dialog.Button1 : dialog.Button2)->click();
            return dialog.result();
        };
        EXPECT_EQ(port.AskDistance({"平面の高さ", "平面の高さを入力:", "3000,5", ""}), c.answer) << c.typed << c.ok;
        EXPECT_EQ(shownCaption, "平面の高さ");
        EXPECT_EQ(shownPrompt, "平面の高さを入力:");
        EXPECT_EQ(shownDefault, "3000,5");
        EXPECT_TRUE(form.findChildren<TForm4*>().isEmpty());
    }
}

// Typed key by key as the user types it, OK pressed with the mouse or with Enter.
TEST_F(PromptDialogTest, FullWidthAndLocalisedNumbersAreTakenAndNoNumberKeepsTheDialogOpen) {
    // In German "5000.5" is still 5000.5, but "1.000,5", with both signs, is refused rather than
    // guessed at. "1e999" has the form of a number and is refused because it overflows a double.
    const struct {
        const char* locale;
        const char* typed;
        Qt::Key confirm;  // Enter, else a click on OK
        std::optional<double> answer;
    } cases[] = {
        {"ja_JP", "３０００", Qt::Key_Return, 3000},
        {"ja_JP", "－２５０．５", Qt::Key_unknown, -250.5},
        {"ja_JP",
         "\u2212"
         "12",
         Qt::Key_Return, -12},
        {"ja_JP", "　1500　", Qt::Key_Return, 1500},
        {"de_DE", "5000,5", Qt::Key_Return, 5000.5},
        {"de_DE", "5000.5", Qt::Key_unknown, 5000.5},
        {"de_DE", "  -7,25 ", Qt::Key_Return, -7.25},
        {"ja_JP", "abc", Qt::Key_Return, std::nullopt},
        {"ja_JP", "5000abc", Qt::Key_unknown, std::nullopt},
        {"ja_JP", "", Qt::Key_Return, std::nullopt},
        {"de_DE", "1.000,5", Qt::Key_unknown, std::nullopt},
        {"ja_JP", "1e999", Qt::Key_Return, std::nullopt},
    };
    TForm3& form = Start();
    MainWindowWorkflowPort port(form);
    for (const auto& c : cases) {
        // Set before the prompt, since a default locale only reaches QLocale objects made after
        // it.
        QLocale::setDefault(QLocale(QString::fromUtf8(c.locale)));
        bool stayedOpen = false;
        QString message;
        QSize sizeWithMessage;
        form.ShowPrompt = [&](TForm4& dialog) {
            dialog.show();
            TypeInto(dialog.Edit1, QString::fromUtf8(c.typed));
            if (c.confirm == Qt::Key_Return)
                QTest::keyClick(dialog.Edit1, Qt::Key_Return);
            else
                dialog.Button1->click();
            // Read before the Cancel click below, which closes the dialog and with it hides the
            // message label.
            stayedOpen = dialog.isVisible();
            message = dialog.MessageLabel->isVisible() ? dialog.MessageLabel->text() : QString();
            sizeWithMessage = dialog.size();
            if (stayedOpen) dialog.Button2->click();  // the user gives up: キャンセル
            return dialog.result();
        };
        EXPECT_EQ(port.AskDistance({"指示原点からの距離", "距離を入力:", "0", ""}), c.answer) << c.typed << c.locale;
        // The test is whether an answer exists, not its value: "３０００" expects a closed dialog,
        // "abc" an open one.
        EXPECT_EQ(stayedOpen, !c.answer) << c.typed;
        if (c.answer) {
            EXPECT_TRUE(message.isEmpty()) << c.typed;
            EXPECT_EQ(sizeWithMessage, QSize(245, 106)) << "the designed look";
        } else {
            EXPECT_EQ(message, QString::fromUtf8("数ではありません。数を入れてください")) << c.typed;
            EXPECT_GT(sizeWithMessage.height(), 106) << "grown by the message line";
        }
    }
}

TEST_F(PromptDialogTest, EscapeAndCloseRejectTheTypedNumber) {
    TForm3& form = Start();
    MainWindowWorkflowPort port(form);
    // The box holds "1500", a valid number, when these run, so a missing answer can only come from
    // the way the dialog was left.
    const std::function<void(TForm4&)> rejects[] = {
        [](TForm4& dialog) { QTest::keyClick(dialog.Edit1, Qt::Key_Escape); },
        [](TForm4& dialog) { dialog.close(); },  // ×
        [](TForm4& dialog) { dialog.Button2->click(); },
    };
    for (const auto& reject : rejects) {
        form.ShowPrompt = [&](TForm4& dialog) {
            dialog.show();
            dialog.Edit1->setText("1500");
            reject(dialog);
            EXPECT_FALSE(dialog.isVisible());
            return dialog.result();
        };
        EXPECT_EQ(port.AskDistance({"平面の高さ", "平面の高さを入力:", "3000", ""}), std::nullopt);
    }
}

TEST_F(PromptDialogTest, AHintShowsALineUnderTheBoxAndNoHintTheDesignedLook) {
    TForm3& form = Start();
    TForm4 dialog(&form);
    EXPECT_EQ(dialog.size(), QSize(245, 106));
    const QRect okBefore = dialog.Button1->geometry();

    dialog.SetHint(QString::fromUtf8("床の平面なら 0 です"));
    dialog.show();
    EXPECT_TRUE(dialog.HintLabel->isVisible());
    EXPECT_GE(dialog.HintLabel->y(), dialog.Edit1->geometry().bottom());
    EXPECT_GT(dialog.Button1->y(), dialog.HintLabel->geometry().bottom());
    // The window grows by as much as OK moves down: if the hint takes 18 pixels, both differences
    // are 18 and the margin under the button stays.
    EXPECT_EQ(dialog.height() - 106, dialog.Button1->y() - okBefore.y());

    // Taking the hint away must undo the shift exactly, or repeated calls would let the dialog
    // creep.
    dialog.SetHint(QString());
    EXPECT_FALSE(dialog.HintLabel->isVisible());
    EXPECT_EQ(dialog.size(), QSize(245, 106));
    EXPECT_EQ(dialog.Button1->geometry(), okBefore);
}

}  // namespace
