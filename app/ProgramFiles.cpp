/*
 * Derives the paths of the program's companion files from the executable's path, without checking
 * that they exist.
 */
#include "ProgramFiles.h"

#include <QDir>
#include <QFileInfo>

#include "cadlink/TargetCadList.h"

QString SettingsPathFor(const QString& executablePath) {
    const QFileInfo info(executablePath);
    // Only the last extension goes: "a.b.exe" gives "a.b.ini".
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".ini"));
}

QString TargetCadListPathFor(const QString& executablePath) {
    return QFileInfo(executablePath).dir().filePath(QString::fromUtf8(kTargetCadListFileName));
}
