/*
 * Gives each distinct text a small number, its position in the list of names, so that equal texts
 * share one number.
 */
#include "dxf/DxfRecords.h"

TDxfNameTable::TDxfNameTable() {
    // The order fixes the numbers: "" is 0, "0" is 1 and "BYLAYER" is 2 in every new table.
    for (const char* text : {"", "0", "BYLAYER"}) Intern(text);
}

// Copying the other index would leave its keys pointing into the other table's strings; numbers
// stay the same.
TDxfNameTable::TDxfNameTable(const TDxfNameTable& other) : names_(other.names_) { IndexAll(); }

TDxfNameTable& TDxfNameTable::operator=(const TDxfNameTable& other) {
    if (this != &other) {
        names_ = other.names_;
        IndexAll();
    }
    return *this;
}

TDxfName TDxfNameTable::Intern(std::string_view text) {
    if (const auto found = index_.find(text); found != index_.end()) return found->second;
    const auto name = static_cast<TDxfName>(names_.size());
    // The key must view the stored string, not the caller's text, which may not outlive the call.
    index_.emplace(names_.emplace_back(text), name);
    return name;
}

// The index holds views of this table's own names.
void TDxfNameTable::IndexAll() {
    index_.clear();
    for (std::size_t i = 0; i < names_.size(); ++i) index_.emplace(names_[i], static_cast<TDxfName>(i));
}
