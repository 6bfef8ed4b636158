#pragma once
#include <ostream>
#include <stdexcept>

#include "RenderOptions.h"

// A failure that ends the run with exit status 2 (a scene file that cannot be used).
class RenderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whether every view file was read to its end; a malformed one gives its lines up to the fault.
enum class RenderInput { Whole, Malformed };

// Builds the scene from the scene file and the views, recomputes and draws as the main window does, and writes
// what the options ask for; a malformed view file is reported on err. Lets ToolFileError (a file that cannot be
// read or written), ZeroDivideError, NonFinitePictureError, InsertHeightError and ExportError (an export that
// cannot be made) through; with the last three nothing is written.
RenderInput RunRender(const RenderOptions& options, std::ostream& out, std::ostream& err);
