#pragma once
// One running command of the command line: its prompt, its answers, and what it wants from
// the user's pointing device when the typed input has run out.
#include <string>

#include "cadsim/CommandText.h"
#include "cadsim/SimDrawing.h"

enum class UserInput { None, Selection, Point };

class CadCommand {
public:
    virtual ~CadCommand() = default;
    virtual std::string Name() const = 0;
    virtual std::string Prompt() const = 0;
    virtual UserInput Wants() const { return UserInput::None; }
    // Takes one answer, typed or picked; true when the command has ended.
    virtual bool Answer(const std::string& answer) = 0;
    // Objects that the user picked at a selection prompt.
    virtual void Pick(const SelectionSet& /*entities*/) {}
    // A modal dialog of the command is open (DXFOUT's file dialog with FILEDIA 1): it takes
    // no typed answers until the user closes it, which cancels the command.
    virtual bool DialogOpen() const { return false; }
};
