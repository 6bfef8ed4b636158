#pragma once
// What the commands of the stand-in CAD work on.
#include "cadsim/EventLog.h"
#include "cadsim/SimDrawing.h"

struct CadContext {
    SimDrawing drawing;
    SelectionSet previousSelection;  // what "P" picks at a selection prompt
    SimPoint lastPoint;              // LASTPOINT
    bool fileDialogs = true;         // FILEDIA: 1, as a CAD starts, makes DXFOUT open a file dialog
    bool lispRuns = false;           // (command …) runs: its commands show no file dialog
    EventLog log;
};
