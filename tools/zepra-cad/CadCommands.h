#pragma once
// The three things zepra-cad does; each writes its report to out and returns the exit code.
#include <ostream>
#include <string>

// Whether progId is registered, runs and is idle, one line each; 0 only when it runs idle.
int RunStatus(const std::string& progId, std::ostream& out);
// ActiveDocument.SendCommand(text) with the text sent exactly as given.
int RunSend(const std::string& progId, const std::string& text, std::ostream& out);
// Utility.GetPoint with the prompt; prints "x y z", or that the pick was cancelled (exit 1).
int RunGetPoint(const std::string& progId, const std::string& prompt, std::ostream& out);
