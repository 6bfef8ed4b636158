#pragma once
// The commands that the stand-in CAD knows, by name (upper case, "_" and "." prefixes removed).
#include <memory>
#include <string>

#include "cadsim/CadCommand.h"
#include "cadsim/CadContext.h"

// nullptr for a command that the stand-in does not know.
std::unique_ptr<CadCommand> MakeCommand(const std::string& name, CadContext& cad);

std::unique_ptr<CadCommand> MakeLastPointCommand(CadContext& cad);
std::unique_ptr<CadCommand> MakeFileDialogCommand(CadContext& cad);
std::unique_ptr<CadCommand> MakeSelectCommand(CadContext& cad);
std::unique_ptr<CadCommand> MakeDxfOutCommand(CadContext& cad);
std::unique_ptr<CadCommand> MakeInsertCommand(CadContext& cad);
