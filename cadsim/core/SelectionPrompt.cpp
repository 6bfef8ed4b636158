/*
 * Gathers the set for a selecting command: a keyword is turned into a set of entities that goes
 * through Pick, which merges it into what was picked before.
 */
#include "SelectionPrompt.h"

#include "AsciiCase.h"
#include "cadsim/WindowSelection.h"

bool SelectionPrompt::Answer(const std::string& answer) {
    std::string option = UpperAscii(answer);
    // One leading underscore is dropped: "_ALL" reads as "ALL", and a lone "_" ends the selection
    // like an empty answer.
    if (!option.empty() && option.front() == '_') option.erase(0, 1);
    if (option.empty()) {
        if (!picked_.empty()) cad_.previousSelection = picked_;
        cad_.log.Write(
            JsonLine().Text("event", "selection ended").Number("count", static_cast<double>(picked_.size())));
        return true;
    }
    if (option == "P" || option == "PREVIOUS") {
        Pick(cad_.previousSelection);
    } else if (option == "ALL") {
        Pick(SelectAllEntities(cad_.drawing));
    } else if (option == "L" || option == "LAST") {
        Pick(SelectLastEntity(cad_.drawing));
    } else {
        cad_.log.Event("invalid selection", answer);
    }
    return false;
}

void SelectionPrompt::Pick(const SelectionSet& entities) {
    picked_ = MergeSelections(picked_, entities);
    // Counts the entities of this pick, including those already in the set.
    cad_.log.Write(JsonLine().Text("event", "picked").Number("count", static_cast<double>(entities.size())));
}
