#pragma once
// What the commands of the stand-in CAD work on.
#include "EventLog.h"
#include "SimDrawing.h"

struct CadContext {
    SimDrawing drawing;
    SelectionSet previousSelection;  // what "P" picks at a selection prompt
    SimPoint lastPoint;              // LASTPOINT
    bool fileDialogs = true;         // FILEDIA; the stand-in never opens one, it only keeps the value
    EventLog log;
};
