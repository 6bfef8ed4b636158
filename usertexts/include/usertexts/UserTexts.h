#pragma once
// What the user reads when something below the window fails, in Japanese. The layers below
// raise typed errors that say what happened; the sentences are made here only, so that a
// message is found and changed in one place.
#include <exception>
#include <string>

#include "cadlink/Automation.h"
#include "cadlink/TargetCadList.h"
#include "dxf/DxfWriter.h"
#include "projection/Projection.h"

// The error's own sentence: ours for a failure the link found, else the CAD's or the system's
// words as they came.
std::string AutomationErrorText(const AutomationError& error);

// A failed call to the CAD as the workflows and zepra-cad report it: what went wrong, known from
// the error's code, then in parentheses what the link, the system or the CAD said about it,
// which may be in the system's or the CAD's language. The link's own sentences for a CAD that is
// not registered or does not run stand alone, as does a text that already says what went wrong,
// so that nothing is said twice.
std::string CadErrorText(const AutomationError& error);

std::string TargetCadListErrorText(const TargetCadListError& error);
std::string ZeroDivideText(const ZeroDivideError& error);
std::string NonFinitePictureText(const NonFinitePictureError& error);
std::string DxfNumberText();

// Any error that reaches the general error report or a tool's last word: the sentence of its
// kind, else its own text.
std::string UserText(const std::exception& error);

// An error that is not even an exception.
std::string UnknownErrorText();
