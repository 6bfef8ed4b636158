/*
 * Renders automation values as JSON text for the log. VariantJson lets std::visit choose the
 * ToJson overload for the type held, and ArgumentsJson joins the results into one array.
 */
#include "VariantJson.h"

#include "cadsim/EventLog.h"

namespace {

struct ToJson {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(OptionalArgument) const { return "\"<missing>\""; }
    std::string operator()(bool value) const { return value ? "true" : "false"; }
    std::string operator()(std::int64_t value) const { return std::to_string(value); }
    std::string operator()(double value) const { return JsonNumber(value); }
    std::string operator()(const std::string& value) const { return JsonText(value); }
    std::string operator()(const std::vector<double>& values) const {
        std::string out = "[";
        // out holds just the bracket before the first number, so a length above 1 means a comma is
        // due; an empty vector gives [].
        for (double value : values) out += (out.size() > 1 ? "," : "") + JsonNumber(value);
        return out + "]";
    }
    std::string operator()(const AutomationRef&) const { return "\"<object>\""; }
};

}  // namespace

std::string VariantJson(const Variant& value) { return std::visit(ToJson{}, value); }

std::string ArgumentsJson(const std::vector<Variant>& args) {
    std::string out = "[";
    for (const Variant& arg : args) out += (out.size() > 1 ? "," : "") + VariantJson(arg);
    return out + "]";
}
