// Qt's standard buttons speak Japanese whatever locale the program runs under.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>
#include <memory>

#include "JapaneseQtTexts.h"

namespace {

// The name becomes the end of the test's name, so it must be unique among the cases and hold only
// letters, digits or underscores.
struct LocaleCase {
    const char* name;
    QLocale locale;
};

class JapaneseQtTextsTest : public testing::TestWithParam<LocaleCase> {
protected:
    void SetUp() override {
        // The locale is set first, so the texts are installed while the foreign locale is already
        // the default.
        QLocale::setDefault(GetParam().locale);
        InstallJapaneseQtTexts();
    }
    // Puts back the locale only; SetUp installs the texts again for the next test, so repeated
    // installing has to work.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_P(JapaneseQtTextsTest, MessageBoxesSayHaiIieCancelOk) {
    // The box is never shown; its buttons exist once it is constructed, and their captions can be
    // read at once.
    QMessageBox box(QMessageBox::Question, QStringLiteral("ZEPRA"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Ok);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("はい(&Y)"));
    EXPECT_EQ(box.button(QMessageBox::No)->text(), QStringLiteral("いいえ(&N)"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("キャンセル"));
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
}

// Dialogs with a QDialogButtonBox of their own must get the same captions as message boxes.
TEST_P(JapaneseQtTextsTest, ButtonBoxesSayTheSame) {
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                             QDialogButtonBox::No);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Yes)->text(), QStringLiteral("はい(&Y)"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::No)->text(), QStringLiteral("いいえ(&N)"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
}

#ifdef ZEPRA_QTBASE_JA_QM
// Qt's own translation is embedded and in use, for the texts beyond the buttons too.
TEST_P(JapaneseQtTextsTest, TheEditBoxesMenuIsJapaneseToo) {
    // translate returns the source text when no translator knows it, so a missing translation
    // would show up here as "&Copy".
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Copy"), QStringLiteral("コピー(&C)"));
}
#endif

// Every TEST_P above runs once for each of these locales, and the last argument names the runs
// after them.
INSTANTIATE_TEST_SUITE_P(Locales, JapaneseQtTextsTest,
                         testing::Values(LocaleCase{"German", QLocale(QLocale::German, QLocale::Germany)},
                                         LocaleCase{"C", QLocale::c()},
                                         LocaleCase{"English", QLocale(QLocale::English, QLocale::UnitedStates)}),
                         [](const auto& info) { return std::string(info.param.name); });

// The texts of a build without Qt's translation.
TEST(JapaneseStandardButtonTextsTest, NameTheButtonsAsAJapaneseWindowsDoes) {
    // With a null parent no QObject owns the translator, so the unique_ptr has to delete it.
    const std::unique_ptr<QTranslator> texts(NewJapaneseStandardButtonTexts(nullptr));
    // Qt sends no language change when a translator that calls itself empty is installed.
    EXPECT_FALSE(texts->isEmpty());
    EXPECT_EQ(texts->translate("QPlatformTheme", "&Yes"), QStringLiteral("はい(&Y)"));
    EXPECT_EQ(texts->translate("QPlatformTheme", "&No"), QStringLiteral("いいえ(&N)"));
    EXPECT_EQ(texts->translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
    // Everything else keeps Qt's own text.
    EXPECT_TRUE(texts->translate("QPlatformTheme", "OK").isEmpty());
    // The same word under another context: a match needs both context and source text, and an
    // empty answer lets Qt look further.
    EXPECT_TRUE(texts->translate("QLineEdit", "Cancel").isEmpty());
}

}  // namespace
