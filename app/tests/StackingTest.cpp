/*
 * Clicks Button4 with ShowModal replaced, so that the topmost state can be sampled while the
 * dialog counts as open and again after the click returns.
 */
#include <QDialog>
#include <QPushButton>

#include "Stacking.h"
#include "WindowFixture.h"

namespace {

using StackingTest = WindowTest;

TEST_F(StackingTest, TheDialogIsTopmostWhileOpenThenTheMainWindowAgain) {
    TForm3& form = Start();
    form.show();
    const QPoint at = form.pos();
    QDialog dialog(&form);
    form.SetTargetCadDialog(&dialog);
    // Both start at the value that fails, so a ShowModal that is never called cannot pass.
    bool mainTopmostWhileOpen = true, dialogTopmostWhileOpen = false;
    form.ShowModal = [&](QDialog& shown) {
        EXPECT_EQ(&shown, &dialog);
        mainTopmostWhileOpen = IsTopmost(form);
        dialogTopmostWhileOpen = IsTopmost(dialog);
    };
    form.Button4->click();
    EXPECT_FALSE(mainTopmostWhileOpen);
    EXPECT_TRUE(dialogTopmostWhileOpen);
    EXPECT_TRUE(IsTopmost(form));
    EXPECT_FALSE(IsTopmost(dialog));
    EXPECT_TRUE(form.isVisible());  // changed in place, never hidden or moved
    EXPECT_EQ(form.pos(), at);
}

}  // namespace
