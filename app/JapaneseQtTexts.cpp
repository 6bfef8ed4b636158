#include "JapaneseQtTexts.h"

#include <QCoreApplication>
#include <QTranslator>

namespace {

struct ButtonText {
    const char* english;
    const char* japanese;
};
// The source texts are those of Qt's platform theme, which names the standard buttons.
constexpr char kButtonContext[] = "QPlatformTheme";
constexpr ButtonText kButtonTexts[] = {{"&Yes", "はい(&Y)"}, {"&No", "いいえ(&N)"}, {"Cancel", "キャンセル"}};

class StandardButtonTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override {
        if (qstrcmp(context, kButtonContext) != 0) return {};
        for (const ButtonText& text : kButtonTexts) {
            if (qstrcmp(sourceText, text.english) == 0) return QString::fromUtf8(text.japanese);
        }
        return {};
    }
};

// Qt's own translation, embedded in the program as a resource.
QTranslator* NewQtTranslation(QObject* parent) {
#ifdef ZEPRA_QTBASE_JA_QM
    auto* translation = new QTranslator(parent);
    if (translation->load(QStringLiteral(":/translations/qtbase_ja.qm"))) return translation;
    delete translation;
#endif
    return NewJapaneseStandardButtonTexts(parent);
}

}  // namespace

QTranslator* NewJapaneseStandardButtonTexts(QObject* parent) { return new StandardButtonTexts(parent); }

void InstallJapaneseQtTexts() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // Loaded by name, never by the locale: a German or English machine shows Japanese too.
    QCoreApplication::installTranslator(NewQtTranslation(QCoreApplication::instance()));
}
