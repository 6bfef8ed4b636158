#pragma once
// Our Variant to and from COM's VARIANT.
#include <windows.h>
#include <oleauto.h>

#include <vector>

#include "cadlink/Automation.h"

// A VARIANT that clears itself.
struct OwnedVariant {
    VARIANT value;
    OwnedVariant() { VariantInit(&value); }
    ~OwnedVariant() { VariantClear(&value); }
    OwnedVariant(const OwnedVariant&) = delete;
    OwnedVariant& operator=(const OwnedVariant&) = delete;
};

// The argument list of one call, cleared with it.
struct OwnedVariantList {
    std::vector<VARIANT> items;
    explicit OwnedVariantList(std::size_t count) : items(count) {
        for (VARIANT& item : items) VariantInit(&item);
    }
    ~OwnedVariantList() {
        for (VARIANT& item : items) VariantClear(&item);
    }
    OwnedVariantList(const OwnedVariantList&) = delete;
    OwnedVariantList& operator=(const OwnedVariantList&) = delete;
};

// Fills an empty VARIANT. Integers go as VT_I4 when they fit (what automation servers expect),
// else as VT_I8. Throws AutomationError (type mismatch) for what COM cannot carry.
void ToVariant(const Variant& from, VARIANT& to);
// Throws AutomationError (type mismatch) for the kinds of value that we do not use.
Variant FromVariant(const VARIANT& from);
