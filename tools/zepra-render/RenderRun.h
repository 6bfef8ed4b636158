#pragma once
#include <ostream>
#include <stdexcept>

#include "RenderOptions.h"

// A failure that ends the run with exit status 2 (unreadable input, unwritable output).
class RenderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Builds the scene from the scene file and the views, recomputes and draws as the main window does, and writes
// what the options ask for. Lets ZeroDivideError and InsertHeightError through.
void RunRender(const RenderOptions& options, std::ostream& out, std::ostream& err);
