#pragma once
// The line that says how a capture or an insert ended, for the window's status line and
// zepra-cad alike.
#include <string>

#include "workflows/CaptureViews.h"
#include "workflows/CaptureWorkflow.h"
#include "workflows/InsertWorkflow.h"

std::string CaptureOutcomeText(CaptureView view, const CaptureOutcome& outcome, const std::string& progId);
// How the insert ended, up to the block's placement in the CAD.
std::string InsertOutcomeText(const InsertOutcome& outcome, const std::string& progId);
