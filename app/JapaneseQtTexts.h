#pragma once
// Qt's own texts in Japanese whatever the machine's locale: the standard buttons of every
// message box and button box (はい / いいえ / キャンセル / OK), and where Qt's Japanese
// translation was found at build time, the rest of them too (the edit boxes' menus).
class QObject;
class QTranslator;

// Installs the translation into the application once; later calls do nothing.
void InstallJapaneseQtTexts();
// The standard buttons alone, as a Japanese Windows names them, for a build without Qt's
// translation.
QTranslator* NewJapaneseStandardButtonTexts(QObject* parent);
