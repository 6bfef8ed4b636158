#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "IniFile.h"

namespace {

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    QString Path() const { return dir.filePath(QStringLiteral("zepra.ini")); }
    void WriteFile(const QByteArray& bytes) const
    {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray ReadFile() const
    {
        QFile file(Path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The file holding one value under [S] K=.
    IniFile WithValue(const QByteArray& value) const
    {
        WriteFile("[S]\r\nK=" + value + "\r\n");
        return IniFile(Path());
    }

    QTemporaryDir dir;
};

TEST_F(IniFileTest, NewFileGetsSectionsInTheOrderWrittenWithCrLf)
{
    IniFile ini(Path());
    ini.WriteInteger("Form", "Left", 690);
    ini.WriteInteger("Form", "Top", -300);
    ini.WriteFloat("Image23", "Scale", 162.5);
    ini.WriteBool("CheckBox", "Toei", true);
    ini.WriteString("TargetCAD", "progID", "BricscadApp.AcadApplication");
    EXPECT_EQ(ReadFile(),
              "[Form]\r\nLeft=690\r\nTop=-300\r\n[Image23]\r\nScale=162.5\r\n[CheckBox]\r\nToei=1\r\n"
              "[TargetCAD]\r\nprogID=BricscadApp.AcadApplication\r\n");
}

TEST_F(IniFileTest, NamesMatchWithoutCaseAndOtherLinesKeepTheirPlace)
{
    WriteFile("; kept\n[targetcad]\nPROGID = Old.App \n\n[Other]\nx=a\\b;c d\n[form]\nleft=1\n");
    IniFile ini(Path());
    EXPECT_EQ(ini.ReadString("TargetCAD", "progID", "none"), "Old.App");
    EXPECT_EQ(ini.ReadInteger("Form", "Left", 0), 1);

    ini.WriteString("TargetCAD", "progID", "New.App");
    ini.WriteInteger("FORM", "Top", 7);
    EXPECT_EQ(ReadFile(),
              "; kept\r\n[targetcad]\r\nprogID=New.App\r\n\r\n[Other]\r\nx=a\\b;c d\r\n[form]\r\nleft=1\r\nTop=7\r\n");
}

TEST_F(IniFileTest, MissingFileSectionOrKeyGivesTheFallback)
{
    EXPECT_EQ(IniFile(Path()).ReadInteger("Form", "Left", 42), 42);
    WriteFile("[Form]\r\nTop=1\r\n");
    const IniFile ini(Path());
    EXPECT_EQ(ini.ReadInteger("Form", "Left", 42), 42);
    EXPECT_EQ(ini.ReadString("Image23", "Top", "x"), "x");  // a key of another section does not count
}

TEST_F(IniFileTest, IntegersAreDecimalOrHexAfter0x)
{
    const struct {
        const char* text;
        std::int32_t expected;
    } cases[] = {
        {"42", 42},        {"-7", -7},          {"+5", 5},           {"0x1F", 31},  {"0XfF", 255},
        {"0xFFFFFFFF", -1}, {"0x", 99},         {"0x123456789", 99}, {"0x-1", 99},  {"12abc", 99},
        {"", 99},          {"2147483648", 99},  {"1.5", 99},         {"0x0x10", 99},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithValue(c.text).ReadInteger("S", "K", 99), c.expected) << c.text;
}

TEST_F(IniFileTest, BooleansAreIntegersNotZero)
{
    EXPECT_TRUE(WithValue("1").ReadBool("S", "K", false));
    EXPECT_TRUE(WithValue("2").ReadBool("S", "K", false));
    EXPECT_FALSE(WithValue("0x0").ReadBool("S", "K", true));
    EXPECT_TRUE(WithValue("yes").ReadBool("S", "K", true));
}

TEST_F(IniFileTest, DoublesUseTheUsersDecimalSeparator)
{
    EXPECT_EQ(WithValue("162.5").ReadFloat("S", "K", 200), 162.5);
    EXPECT_EQ(WithValue("abc").ReadFloat("S", "K", 200), 200);

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(WithValue("162,5").ReadFloat("S", "K", 200), 162.5);
    EXPECT_EQ(WithValue("162.5").ReadFloat("S", "K", 200), 200);
    IniFile ini(Path());
    ini.WriteFloat("S", "K", 162.5);
    EXPECT_EQ(ReadFile(), "[S]\r\nK=162,5\r\n");
}

TEST_F(IniFileTest, DoublesAreWrittenWithFifteenSignificantDigits)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {{200, "200"}, {200.4, "200.4"}, {0.1 + 0.2, "0.3"}, {1.0 / 3, "0.333333333333333"}, {-5, "-5"}};
    for (const auto& c : cases) {
        IniFile ini(Path());
        ini.WriteFloat("S", "K", c.value);
        EXPECT_EQ(ReadFile(), QByteArray("[S]\r\nK=") + c.text + "\r\n") << c.text;
    }
}

TEST_F(IniFileTest, ValuesAreReadUpTo2047Characters)
{
    const QByteArray longValue(3000, 'a');
    EXPECT_EQ(WithValue(longValue).ReadString("S", "K", "").size(), 2047);
}

TEST_F(IniFileTest, AFailedWriteRaisesTheMessageWithThePath)
{
    WriteFile("");
    const QString path = Path() + QStringLiteral("/settings.ini");  // a folder that is a file
    IniFile ini(path);
    try {
        ini.WriteInteger("Form", "Left", 1);
        FAIL() << "no error";
    } catch (const IniFileError& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()), path + QStringLiteral(" に書き込めません"));
    }
}

}  // namespace
