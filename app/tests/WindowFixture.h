#pragma once
// A main window started on settings and list files in a temporary folder (beside a program
// "zepra" there, or at programPath), with the error report recorded instead of shown.
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "AcadToushiUnit.h"
#include "ErrorReport.h"
#include "testsupport/TempFolder.h"

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale::c());
        SetErrorReportSink([this](const QString& text) { reports.push_back(text); });
    }
    void TearDown() override {
        window.reset();
        SetErrorReportSink({});
        QLocale::setDefault(QLocale::c());
    }

    // The path of name in the test's folder.
    QString TempFile(const std::string& name) const { return QString::fromStdString(temp.File(name)); }
    // As beside the program: zepra.ini and TargetCAD_APIVersion.txt in its folder.
    TForm3Files Files() const { return FilesBeside(programPath); }
    static void WriteFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray ReadFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void WriteSettings(const QByteArray& bytes) const { WriteFile(Files().settingsPath, bytes); }
    QByteArray SavedSettings() const { return ReadFile(Files().settingsPath); }

    TForm3& Start() {
        window = std::make_unique<TForm3>(Files());
        return *window;
    }
    // Closes the window as the program does at its end: FormDestroy writes the settings.
    void Close() { window.reset(); }

    // A mouse event as the window system delivers it to a picture.
    static void Mouse(QWidget* picture, QEvent::Type type, int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        const QPointF at(x, y);
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, at, picture->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(picture, &event);
    }
    static void Press(QWidget* picture, int x, int y) { Mouse(picture, QEvent::MouseButtonPress, x, y); }
    static void Move(QWidget* picture, int x, int y) { Mouse(picture, QEvent::MouseMove, x, y); }
    static void Release(QWidget* picture, int x, int y) { Mouse(picture, QEvent::MouseButtonRelease, x, y); }

    TempFolder temp{"window"};
    QString programPath = TempFile("zepra");
    std::unique_ptr<TForm3> window;
    std::vector<QString> reports;
};
