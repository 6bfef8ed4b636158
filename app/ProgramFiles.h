#pragma once
// The files that belong to the program lie beside its executable and are named from its path.
#include <QString>

// The executable's path with its extension replaced by ".ini" (added when it has none).
QString SettingsPathFor(const QString& executablePath);
// "TargetCAD_APIVersion.txt" in the executable's folder.
QString TargetCadListPathFor(const QString& executablePath);
