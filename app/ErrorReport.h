#pragma once
// The application's general error report: an error that ends an event handler is shown to the
// user and the program goes on. Every handler of the main window runs through RunReported.
#include <exception>
#include <functional>

#include <QString>

#include "usertexts/UserTexts.h"

using ErrorReportSink = std::function<void(const QString& text)>;

// Replaces the message box (tests record the text instead); an empty sink restores the box.
void SetErrorReportSink(ErrorReportSink sink);
void ReportError(const QString& text);

template <class Handler>
void RunReported(Handler&& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        ReportError(QString::fromUtf8(UserText(error)));
    }
}
