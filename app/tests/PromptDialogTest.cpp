#include <optional>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "MainWindowWorkflowPort.h"
#include "ToushiUnit2.h"
#include "WindowFixture.h"

namespace {

using PromptDialogTest = WindowTest;

// The number comes back only through OK and in the user's number format; every prompt has a
// dialog of its own, gone once the answer is read.
TEST_F(PromptDialogTest, TheTypedNumberInTheUsersFormatComesBackOnlyWithOk) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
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

}  // namespace
