#pragma once
// Call arguments as JSON for the log: texts exactly as received (a long one cut, see JsonText),
// objects as "<object>".
#include <string>
#include <vector>

#include "cadlink/Automation.h"

std::string VariantJson(const Variant& value);
std::string ArgumentsJson(const std::vector<Variant>& args);
