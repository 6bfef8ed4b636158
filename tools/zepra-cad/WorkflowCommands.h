#pragma once
// Capture and insert from the command line: the window's workflows on a scene file, with the
// console for a window. Each writes its report to out, errors to err, and returns the exit
// code (ExitCodes.h).
#include <ostream>
#include <string>

#include "WorkflowArguments.h"

// A missing scene file starts an empty scene; the file is rewritten only when lines were placed.
int RunCapture(const std::string& progId, const CaptureRequest& request, std::ostream& out, std::ostream& err);
// The same from a DXF file instead of the CAD; no CAD is needed.
int RunCaptureFile(const CaptureFileRequest& request, std::ostream& out, std::ostream& err);
// The scene file must exist; it is only read.
int RunInsert(const std::string& progId, const InsertRequest& request, std::ostream& out, std::ostream& err);
