#pragma once
// Insert of the current picture into the CAD: the visible lines written to a new
// time-stamped DXF file beside the program, then one "-INSERT" command to the CAD.
#include <string>

#include "workflows/CaptureWorkflow.h"
#include "workflows/WorkflowWindow.h"

struct InsertOutcome {
    enum class End {
        Sent,             // the file is written and the command sent; the window stays minimised
        NothingToInsert,  // the computed set of the mode is empty: no file, no command
        CadNotActive,     // the file is written; nothing sent
        Abandoned,        // the file is written; an automation error ended the send
    };
    End end = End::Abandoned;
    std::string file;   // the insert file, when written
    double scale = 0;   // the block scale sent
    std::string error;  // why the send was abandoned, for tools
};

// Throws InsertHeightError (nothing written) and the writer's error when the file cannot
// be saved: both are for the user to see. Errors while talking to the CAD end quietly.
InsertOutcome InsertIntoCad(WorkflowScene target, WorkflowWindow& window, const std::string& targetProgId,
                            const std::string& exePath);

// After an insert was sent: returns once the CAD is idle again, the block placed or its
// placement cancelled. Throws AutomationError when the CAD goes away meanwhile.
void WaitForPlacement(const std::string& targetProgId);
