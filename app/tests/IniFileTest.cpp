/*
 * Checks IniFile against a settings file in a temporary folder. The tests put raw bytes at the
 * path with WriteFile or start without a file, then read and change values through an IniFile.
 * Changes reach the disk on Save, so results are compared byte for byte through ReadFile or read
 * again by a second IniFile. The default locale decides how doubles are spelled and is shared by
 * the whole process, so the fixture resets it around each test. Where a save cannot succeed, it
 * has to throw IniFileError.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <gtest/gtest.h>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#endif

#include "IniFile.h"
#include "platform/AnsiCodePage.h"
#include "testsupport/TempFolder.h"

namespace {

class IniFileTest : public ::testing::Test {
protected:
    // ReadFloat and WriteFloat follow this process-wide locale: the German one set by a test below
    // would make the next test write 162,5 instead of 162.5.
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    QString Path() const { return QString::fromStdString(temp.File("zepra.ini")); }
    // The QFile closes when it goes out of scope, so the bytes are on disk before an IniFile opens
    // the path. A failed ASSERT_TRUE leaves only this helper, and the calling test runs on.
    void WriteFile(const QByteArray& bytes) const {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A file that cannot be opened also gives an empty array, so comparing with "" does not tell a
    // missing file from an empty one.
    QByteArray ReadFile() const {
        QFile file(Path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The file holding one value under [S] K=.
    IniFile WithValue(const QByteArray& value) const {
        // Replaces the whole file, so a test can go through many values one after another.
        WriteFile("[S]\r\nK=" + value + "\r\n");
        return IniFile(Path());
    }

    TempFolder temp{"ini"};
};

// With no file to copy from, the CR LF breaks and the section order come from IniFile alone.
TEST_F(IniFileTest, NewFileGetsSectionsInTheOrderWrittenWithCrLf) {
    IniFile ini(Path());
    ini.WriteInteger("Form", "Left", 690);
    ini.WriteInteger("Form", "Top", -300);
    ini.WriteFloat("Image23", "Scale", 162.5);
    ini.WriteBool("CheckBox", "Toei", true);
    ini.WriteString("TargetCAD", "progID", "BricscadApp.AcadApplication");
    EXPECT_EQ(ReadFile(), "");  // nothing until the save
    ini.Save();
    EXPECT_EQ(ReadFile(),
              "[Form]\r\nLeft=690\r\nTop=-300\r\n[Image23]\r\nScale=162.5\r\n[CheckBox]\r\nToei=1\r\n"
              "[TargetCAD]\r\nprogID=BricscadApp.AcadApplication\r\n");
}

// In the first case "PROGID = Old.App " becomes "progID=New.App": a written key takes the caller's
// spelling and loses the blanks, while [targetcad] and left=1 keep theirs. A new key goes after
// the last key of its section, a new section at the end of the file, and both take the file's own
// kind of line break.
TEST_F(IniFileTest, NamesMatchWithoutCaseAndLinesNotWrittenKeepTheirBytes) {
    const struct {
        const char* what;
        QByteArray before;
        QByteArray after;
    } cases[] = {
        {"lf", "; kept\n[targetcad]\nPROGID = Old.App \n\n[Other]\nx=a\\b;c d\n[form]\nleft=1\n",
         "; kept\n[targetcad]\nprogID=New.App\n\n[Other]\nx=a\\b;c d\n[form]\nleft=1\nTop=7\n"},
        {"cr", "[FORM]\rleft=1\r", "[FORM]\rleft=1\rTop=7\r[TargetCAD]\rprogID=New.App\r"},
        {"last line without break", "[FORM]\r\nleft=1\r\n[x]\r\ny=2",
         "[FORM]\r\nleft=1\r\nTop=7\r\n[x]\r\ny=2\r\n[TargetCAD]\r\nprogID=New.App\r\n"},
    };
    for (const auto& c : cases) {
        WriteFile(c.before);
        IniFile ini(Path());
        EXPECT_EQ(ini.ReadInteger("Form", "Left", 0), 1) << c.what;
        ini.WriteString("TargetCAD", "progID", "New.App");
        ini.WriteInteger("Form", "Top", 7);
        ini.Save();
        EXPECT_EQ(ReadFile(), c.after) << c.what;
    }
}

// On Windows a file without a mark is in the machine's ANSI code page, which differs between a
// Western and a Japanese Windows: what such a file reads as cannot be fixed there by a test.
constexpr char kUnmarkedFilesFollowTheMachine[] = "an unmarked file follows the machine's ANSI code page";

// Written on a Western Windows: not UTF-8.
const QByteArray kWindows1252Settings =
    "; Gr\xFC\xDF"
    "e caf\xE9\r\n"
    "[Form]\r\nLeft=10\r\nTop=20\r\n"
    "[TargetCAD]\r\nprogID=Caf\xE9.Application\r\nNote=d\xE9j\xE0 vu\r\n";

TEST_F(IniFileTest, AWindows1252FileIsReadAndWrittenBackByteForByte) {
    if (platform::kHasAnsiCodePage) GTEST_SKIP() << kUnmarkedFilesFollowTheMachine;
    WriteFile(kWindows1252Settings);
    IniFile ini(Path());
    EXPECT_EQ(ini.ReadString("TargetCAD", "progID", ""), QStringLiteral("Café.Application"));
    // The values go back just as they were read; é has to leave as the single byte E9, not as the
    // C3 A9 of UTF-8.
    ini.WriteInteger("Form", "Left", ini.ReadInteger("Form", "Left", 0));
    ini.WriteInteger("Form", "Top", ini.ReadInteger("Form", "Top", 0));
    ini.WriteString("TargetCAD", "progID", ini.ReadString("TargetCAD", "progID", ""));
    ini.Save();
    EXPECT_EQ(ReadFile(), kWindows1252Settings);

    // Windows-1252 has è as E8, so the file can stay in its code page and only this value changes.
    ini.WriteString("TargetCAD", "progID", QStringLiteral("Crème.Application"));
    ini.Save();
    QByteArray changed = kWindows1252Settings;
    EXPECT_EQ(ReadFile(), changed.replace("Caf\xE9.Application", "Cr\xE8me.Application"));
}

TEST_F(IniFileTest, OtherFormsAreWrittenBackAsTheyWereRead) {
    const QByteArray utf8Bom = "\xEF\xBB\xBF";
    const struct {
        const char* what;
        bool unmarked;
        // The UTF-16 arrays state their length because a plain literal would end at its first zero
        // byte: 12 bytes are the mark and five units, and 22 add K, =, é, CR and LF.
        QByteArray before;
        QString value;
        QByteArray after;
    } cases[] = {
        {"utf-8", true, "; \xC3\xBC\r\n[S]\r\nK=x\r\n", QStringLiteral("é"), "; \xC3\xBC\r\n[S]\r\nK=\xC3\xA9\r\n"},
        {"utf-8 with mark", false, utf8Bom + "[S]\r\nK=x\r\n", QStringLiteral("é"), utf8Bom + "[S]\r\nK=\xC3\xA9\r\n"},
        {"utf-16 le", false, QByteArray("\xFF\xFE[\0S\0]\0\r\0\n\0", 12), QStringLiteral("é"),
         QByteArray("\xFF\xFE[\0S\0]\0\r\0\n\0K\0=\0\xE9\0\r\0\n\0", 22)},
        // Japanese does not fit the code page: the whole file goes to UTF-8 with a mark, which
        // keeps every text and is read back the same.
        {"windows-1252 and a value it cannot hold", true, "; caf\xE9\r\n[S]\r\nK=x\r\n", QStringLiteral("図面"),
         utf8Bom + "; caf\xC3\xA9\r\n[S]\r\nK=\xE5\x9B\xB3\xE9\x9D\xA2\r\n"},
    };
    for (const auto& c : cases) {
        if (c.unmarked && platform::kHasAnsiCodePage) continue;  // kUnmarkedFilesFollowTheMachine
        WriteFile(c.before);
        IniFile ini(Path());
        ini.WriteString("S", "K", c.value);
        ini.Save();
        EXPECT_EQ(ReadFile(), c.after) << c.what;
        // A new IniFile has to decode the bytes on disk, so this cannot pass on what ini still
        // holds in memory.
        EXPECT_EQ(IniFile(Path()).ReadString("S", "K", ""), c.value) << c.what;
    }
}

TEST_F(IniFileTest, ALineBreakInAValueIsWrittenAsABlank) {
    IniFile ini(Path());
    ini.WriteString("TargetCAD", "progID", "A.App\r\n[Form]\r\nLeft=5\nB\rC");
    ini.Save();
    EXPECT_EQ(ReadFile(), "[TargetCAD]\r\nprogID=A.App [Form] Left=5 B C\r\n");
    const IniFile reread(Path());
    EXPECT_EQ(reread.ReadString("TargetCAD", "progID", ""), "A.App [Form] Left=5 B C");
    // Had the breaks been kept, the rest of the value would now be a [Form] section with Left=5.
    EXPECT_EQ(reread.ReadInteger("Form", "Left", -1), -1);
}

TEST_F(IniFileTest, MissingFileSectionOrKeyGivesTheFallback) {
    EXPECT_EQ(IniFile(Path()).ReadInteger("Form", "Left", 42), 42);
    WriteFile("[Form]\r\nTop=1\r\n");
    const IniFile ini(Path());
    EXPECT_EQ(ini.ReadInteger("Form", "Left", 42), 42);
    EXPECT_EQ(ini.ReadString("Image23", "Top", "x"), "x");  // a key of another section does not count
}

TEST_F(IniFileTest, IntegersAreDecimalOrHexAfter0x) {
    // 99 is the fallback, so it marks refused text. Hex may fill all 32 bits and wraps to a
    // negative number, as 0xFFFFFFFF does to -1, but decimal 2147483648 is one past the largest
    // int32 and is refused.
    const struct {
        const char* text;
        std::int32_t expected;
    } cases[] = {
        {"42", 42},         {"-7", -7},         {"+5", 5},           {"0x1F", 31},   {"0XfF", 255},
        {"0xFFFFFFFF", -1}, {"0x", 99},         {"0x123456789", 99}, {"0x-1", 99},   {"12abc", 99},
        {"", 99},           {"2147483648", 99}, {"1.5", 99},         {"0x0x10", 99},
    };
    for (const auto& c : cases) EXPECT_EQ(WithValue(c.text).ReadInteger("S", "K", 99), c.expected) << c.text;
}

// The first three fallbacks are the opposite of the expected result, so the answer must come from
// the file; "yes" is no integer and gets its fallback.
TEST_F(IniFileTest, BooleansAreIntegersNotZero) {
    EXPECT_TRUE(WithValue("1").ReadBool("S", "K", false));
    EXPECT_TRUE(WithValue("2").ReadBool("S", "K", false));
    EXPECT_FALSE(WithValue("0x0").ReadBool("S", "K", true));
    EXPECT_TRUE(WithValue("yes").ReadBool("S", "K", true));
}

TEST_F(IniFileTest, DoublesUseTheUsersDecimalSeparator) {
    EXPECT_EQ(WithValue("162.5").ReadFloat("S", "K", 200), 162.5);
    EXPECT_EQ(WithValue("abc").ReadFloat("S", "K", 200), 200);

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(WithValue("162,5").ReadFloat("S", "K", 200), 162.5);
    // Under the German locale the point is no decimal separator, so the text is refused rather
    // than read as some other number.
    EXPECT_EQ(WithValue("162.5").ReadFloat("S", "K", 200), 200);
    // The file still holds K=162.5 from the check above, so this write replaces an existing value.
    IniFile ini(Path());
    ini.WriteFloat("S", "K", 162.5);
    ini.Save();
    EXPECT_EQ(ReadFile(), "[S]\r\nK=162,5\r\n");
}

// 0.1 + 0.2 is stored as about 0.30000000000000004; rounded to fifteen digits it is 0.3, and
// trailing zeros are dropped.
TEST_F(IniFileTest, DoublesAreWrittenWithFifteenSignificantDigits) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{200, "200"}, {200.4, "200.4"}, {0.1 + 0.2, "0.3"}, {1.0 / 3, "0.333333333333333"}, {-5, "-5"}};
    for (const auto& c : cases) {
        IniFile ini(Path());
        ini.WriteFloat("S", "K", c.value);
        ini.Save();
        EXPECT_EQ(ReadFile(), QByteArray("[S]\r\nK=") + c.text + "\r\n") << c.text;
    }
}

TEST_F(IniFileTest, ValuesAreReadUpTo2047Characters) {
    const QByteArray longValue(3000, 'a');
    // A longer value is cut, not refused: of 3000 characters the first 2047 are returned.
    EXPECT_EQ(WithValue(longValue).ReadString("S", "K", "").size(), 2047);
}

TEST_F(IniFileTest, AFailedWriteRaisesTheMessageWithThePath) {
    WriteFile("");
    const QString path = Path() + QStringLiteral("/settings.ini");  // a folder that is a file
    IniFile ini(path);
    ini.WriteInteger("Form", "Left", 1);
    try {
        ini.Save();
        FAIL() << "no error";
    } catch (const IniFileError& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()), path + QStringLiteral(" に書き込めません"));
    }
}

#ifndef _WIN32
TEST_F(IniFileTest, AFailureInTheMiddleOfTheSaveLeavesTheOldFile) {
    // The user's own sections and comments, larger than what the system lets us write.
    const QByteArray old = "; mine\r\n[Form]\r\nLeft=1\r\n[Mine]\r\nNote=" + QByteArray(100000, 'n') + "\r\n";
    WriteFile(old);
    IniFile ini(Path());
    ini.WriteInteger("Form", "Left", 2);
    // Writes past 4 KiB fail, as on a full disk.
    ::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit returns an error instead of ending the test
    // program.
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit before = limit;
    // Only the soft limit drops, because a process without privileges may raise it again no
    // further than the hard limit.
    limit.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    // EXPECT rather than ASSERT: the test must go on to restore the limit, which would otherwise
    // hold for every later write of this process.
    EXPECT_THROW(ini.Save(), IniFileError);
    ::setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_EQ(ReadFile(), old);
    // The folder may hold nothing but the settings file, so a partly written temporary file left
    // behind by the save would fail here.
    EXPECT_EQ(QDir(QString::fromStdString(temp.File(""))).entryList(QDir::Files), QStringList{"zepra.ini"});
}

// Opening a pipe for reading normally blocks until a writer comes, and /dev/zero never ends, so a
// plain read of either would hang the test.
TEST_F(IniFileTest, APipeOrADeviceReadsAsEmptyAtOnceAndIsNotReplaced) {
    ASSERT_EQ(::mkfifo(Path().toStdString().c_str(), 0600), 0);
    for (const QString& path : {Path(), QStringLiteral("/dev/zero")}) {
        IniFile ini(path);
        EXPECT_EQ(ini.ReadInteger("Form", "Left", 42), 42);
        ini.WriteInteger("Form", "Left", 1);
        EXPECT_THROW(ini.Save(), IniFileError) << path.toStdString();
    }
    struct stat status {};
    ASSERT_EQ(::stat(Path().toStdString().c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));  // still the pipe
}

#endif

TEST_F(IniFileTest, AFileTooLargeToReadIsKeptAsItIs) {
    WriteFile("[Form]\r\nLeft=1\r\n");
    QFile(Path()).resize(kMaxIniFileBytes + 1);  // a hole: no disk taken
    IniFile ini(Path());
    // Left=1 still stands at the start of the grown file, so getting 42 shows that none of it was
    // used.
    EXPECT_EQ(ini.ReadInteger("Form", "Left", 42), 42);
    ini.WriteInteger("Form", "Left", 2);
    // Saving has to fail here: the content was not taken in, and a file written from memory would
    // lose it.
    EXPECT_THROW(ini.Save(), IniFileError);
    EXPECT_EQ(QFileInfo(Path()).size(), static_cast<qint64>(kMaxIniFileBytes + 1));
}
}  // namespace
