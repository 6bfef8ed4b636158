#pragma once
// A failed call to the CAD as the user reads it.
#include <string>

#include "Automation.h"

// In Japanese: what went wrong, known from the error's code, then in parentheses what the link,
// the system or the CAD said about it, which may be in the system's or the CAD's language.
// The link's own texts for a CAD that is not registered or does not run are whole sentences and
// stand alone, as does a text that already says what went wrong, so that nothing is said twice.
std::string CadErrorText(const AutomationError& error);
