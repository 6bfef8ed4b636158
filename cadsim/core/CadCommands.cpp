/*
 * Finds a command's factory by its exact name in a fixed table and lets it build the command on
 * the shared context.
 */
#include "CadCommands.h"

#include <map>

std::unique_ptr<CadCommand> MakeCommand(const std::string& name, CadContext& cad) {
    using Factory = std::unique_ptr<CadCommand> (*)(CadContext&);
    static const std::map<std::string, Factory> commands{
        {"LASTPOINT", MakeLastPointCommand}, {"FILEDIA", MakeFileDialogCommand}, {"SELECT", MakeSelectCommand},
        {"DXFOUT", MakeDxfOutCommand},       {"-INSERT", MakeInsertCommand},
    };
    auto it = commands.find(name);
    return it == commands.end() ? nullptr : it->second(cad);
}
