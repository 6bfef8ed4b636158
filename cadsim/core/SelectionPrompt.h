#pragma once
// "オブジェクトを選択: " as every selecting command asks it: picks add to the set, "P" adds the
// previous set, "ALL" everything, "L" the last entity drawn, an empty answer ends the selection.
#include <string>

#include "cadsim/CadContext.h"

class SelectionPrompt {
public:
    explicit SelectionPrompt(CadContext& cad) : cad_(cad) {}
    static constexpr const char* kPrompt = "オブジェクトを選択: ";

    // True when the answer ends the selection; the set then becomes the previous set,
    // unless it is empty, which leaves the previous set as it was.
    bool Answer(const std::string& answer);
    void Pick(const SelectionSet& entities);
    const SelectionSet& Picked() const { return picked_; }

private:
    CadContext& cad_;
    SelectionSet picked_;
};
