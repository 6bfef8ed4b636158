// What the user may type for a number: as a Japanese input method gives it, and in the
// user's locale or with a point.
#include <optional>

#include <QLocale>
#include <gtest/gtest.h>

#include "UserNumbers.h"

namespace {

class UserNumbersTest : public ::testing::Test {
protected:
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_F(UserNumbersTest, ParseUserNumberTakesWhatAJapaneseUserTypes) {
    const QLocale german(QLocale::German, QLocale::Germany), japanese(QLocale::Japanese, QLocale::Japan);
    const struct {
        const char* text;
        QLocale locale;
        std::optional<double> value;
    } cases[] = {
        {"3000", japanese, 3000},
        {"３０００", japanese, 3000},
        {"－２５０．５", japanese, -250.5},
        {"＋１２", japanese, 12},
        {"\u2212"
         "15",
         japanese, -15},             // the minus sign
        {"　４５　", japanese, 45},  // ideographic spaces
        {" \t-35.26438968 ", japanese, -35.26438968},
        {"2.5e3", japanese, 2500},
        {"5000,5", german, 5000.5},
        {"5000.5", german, 5000.5},  // the point counts besides the locale's comma
        {"５０００，５", german, 5000.5},
        {"1,5", japanese, std::nullopt},  // a comma is no separator here
        {"1.000,5", german, std::nullopt},
        {"1.2.3", japanese, std::nullopt},
        {"abc", japanese, std::nullopt},
        {"5000abc", japanese, std::nullopt},
        {"３０００ｍｍ", japanese, std::nullopt},
        {"", japanese, std::nullopt},
        {"　", japanese, std::nullopt},
        {"-", japanese, std::nullopt},
        {"+-5", japanese, std::nullopt},
        {"1e999", japanese, std::nullopt},
        {"-1e999", german, std::nullopt},
        {"inf", japanese, std::nullopt},
        {"nan", german, std::nullopt},
        {"①", japanese, std::nullopt},
    };
    for (const auto& c : cases) {
        QLocale::setDefault(c.locale);
        EXPECT_EQ(ParseUserNumber(QString::fromUtf8(c.text)), c.value)
            << '"' << c.text << "\" " << c.locale.name().toStdString();
    }
}

// The settings file holds what we wrote: the locale's separator only, ASCII.
TEST_F(UserNumbersTest, ParseWrittenNumberTakesOnlyWhatWeWrite) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(ParseWrittenNumber("162,5"), 162.5);
    EXPECT_EQ(ParseWrittenNumber("162.5"), std::nullopt);
    EXPECT_EQ(ParseWrittenNumber(QString::fromUtf8("２００")), std::nullopt);
}

}  // namespace
