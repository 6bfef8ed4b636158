#pragma once
// A Windows-style profile (INI) file: section and key names compared without regard to case,
// other lines and their order kept, new sections appended in the order written, every write
// goes to disk at once and is written with CR LF. QSettings cannot do this: it sorts sections,
// compares keys by case and rewrites backslashes.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include <QString>

class IniFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value is read up to this many characters.
inline constexpr int kMaxIniValueLength = 2047;

class IniFile {
public:
    // Reads the file when it exists; a missing or unreadable file reads as empty.
    explicit IniFile(QString path);

    QString ReadString(const QString& section, const QString& key, const QString& fallback) const;
    // Decimal, or hexadecimal after "0x"; anything else gives the fallback.
    std::int32_t ReadInteger(const QString& section, const QString& key, std::int32_t fallback) const;
    bool ReadBool(const QString& section, const QString& key, bool fallback) const;
    // In the user's number format.
    double ReadFloat(const QString& section, const QString& key, double fallback) const;

    // Each write rewrites the file; throws IniFileError "<path> に書き込めません" when it cannot.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, std::int32_t value);
    void WriteBool(const QString& section, const QString& key, bool value);
    void WriteFloat(const QString& section, const QString& key, double value);

private:
    std::optional<QString> Find(const QString& section, const QString& key) const;
    void Save() const;

    QString path_;
    std::vector<QString> lines_;
};

// The integer forms a profile value may take: decimal with an optional sign, or "0x" and
// at most eight hexadecimal digits (taken as the 32 bits of the number).
std::optional<std::int32_t> ParseProfileInteger(const QString& text);
