#include "IniFile.h"

#include <QFile>
#include <QRegularExpression>

#include "UserNumbers.h"

namespace {

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The name of a "[name]" line, or nullopt for any other line.
std::optional<QString> SectionName(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('['))) return std::nullopt;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0) return std::nullopt;
    return trimmed.mid(1, close - 1).trimmed();
}

struct KeyLine {
    QString key;
    QString value;
};

std::optional<KeyLine> SplitKeyLine(const QString& line)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0) return std::nullopt;
    return KeyLine{line.left(equals).trimmed(), line.mid(equals + 1).trimmed()};
}

// Lines [first, last) of the body of a section, when the section exists.
struct SectionRange {
    std::size_t header = 0;
    std::size_t end = 0;
};

std::optional<SectionRange> FindSection(const std::vector<QString>& lines, const QString& section)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto name = SectionName(lines[i]);
        if (!name || !SameName(*name, section)) continue;
        std::size_t end = i + 1;
        while (end < lines.size() && !SectionName(lines[end])) ++end;
        return SectionRange{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> FindKey(const std::vector<QString>& lines, SectionRange range, const QString& key)
{
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        const auto keyLine = SplitKeyLine(lines[i]);
        if (keyLine && SameName(keyLine->key, key)) return i;
    }
    return std::nullopt;
}

std::vector<QString> ReadLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString text = QString::fromUtf8(file.readAll());
    if (text.isEmpty()) return {};
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (lines.back().isEmpty()) lines.removeLast();  // the break after the last line
    return {lines.begin(), lines.end()};
}

}  // namespace

std::optional<std::int32_t> ParseProfileInteger(const QString& text)
{
    static const QRegularExpression hex(QStringLiteral("^0[xX]([0-9A-Fa-f]{1,8})$"));
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
    bool ok = false;
    if (const auto match = hex.match(text); match.hasMatch())
        return static_cast<std::int32_t>(match.captured(1).toUInt(&ok, 16));
    if (!decimal.match(text).hasMatch()) return std::nullopt;
    const std::int32_t value = text.toInt(&ok, 10);
    if (!ok) return std::nullopt;  // out of range
    return value;
}

IniFile::IniFile(QString path) : path_(std::move(path)), lines_(ReadLines(path_)) {}

std::optional<QString> IniFile::Find(const QString& section, const QString& key) const
{
    const auto range = FindSection(lines_, section);
    if (!range) return std::nullopt;
    const auto index = FindKey(lines_, *range, key);
    if (!index) return std::nullopt;
    return SplitKeyLine(lines_[*index])->value.left(kMaxIniValueLength);
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& fallback) const
{
    return Find(section, key).value_or(fallback);
}

std::int32_t IniFile::ReadInteger(const QString& section, const QString& key, std::int32_t fallback) const
{
    const auto text = Find(section, key);
    if (!text) return fallback;
    return ParseProfileInteger(*text).value_or(fallback);
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool fallback) const
{
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

double IniFile::ReadFloat(const QString& section, const QString& key, double fallback) const
{
    const auto text = Find(section, key);
    if (!text) return fallback;
    return ParseUserNumber(*text).value_or(fallback);
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    const QString line = key + QLatin1Char('=') + value;
    const auto range = FindSection(lines_, section);
    if (!range) {
        lines_.push_back(QLatin1Char('[') + section + QLatin1Char(']'));
        lines_.push_back(line);
    } else if (const auto index = FindKey(lines_, *range, key)) {
        lines_[*index] = line;
    } else {
        // After the section's last key, so that blank lines before the next section stay there.
        std::size_t at = range->header + 1;
        for (std::size_t i = range->header + 1; i < range->end; ++i)
            if (SplitKeyLine(lines_[i])) at = i + 1;
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), line);
    }
    Save();
}

void IniFile::WriteInteger(const QString& section, const QString& key, std::int32_t value)
{
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteInteger(section, key, value ? 1 : 0);
}

void IniFile::WriteFloat(const QString& section, const QString& key, double value)
{
    WriteString(section, key, FormatUserGeneral(value));
}

void IniFile::Save() const
{
    QByteArray bytes;
    for (const QString& line : lines_) bytes += line.toUtf8() + "\r\n";
    QFile file(path_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush())
        throw IniFileError(QStringLiteral("%1 に書き込めません").arg(path_).toStdString());
}
