/*
 * Limits how long a call to the CAD may wait. TakeTimeoutOption removes the option and its value
 * from the arguments and returns the seconds. CallTimeoutFilter turns seconds into milliseconds
 * and keeps the message filter registered until it is destroyed.
 */
#include "CallTimeout.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "cadlink/MessageFilter.h"
#include "projection/NumberText.h"
#include "WorkflowArguments.h"
#include "text/ShownText.h"

namespace {

constexpr char kOption[] = "--timeout";
constexpr double kLongestSeconds = 4294967;  // the filter counts in 32-bit milliseconds

}  // namespace

double TakeTimeoutOption(std::vector<std::string>& args) {
    const auto option = std::find(args.begin(), args.end(), kOption);
    if (option == args.end()) return kDefaultTimeoutSeconds;
    if (option + 1 == args.end()) throw UsageError("--timeout の後に秒数がありません．");
    const std::optional<double> seconds = ParseDecimal(option[1], '.');
    // Written as !(x > 0) so that NaN, for which the comparison is false, is refused too.
    if (!seconds || !(*seconds > 0) || *seconds > kLongestSeconds) {
        throw UsageError("--timeout の秒数は正の数です: " + text::ShownText(option[1]));
    }
    args.erase(option, option + 2);
    return *seconds;
}

// Fractions of a millisecond round up: 1.5 s gives 1500 ms and 0.0004 s gives 1. The option's
// upper bound of 4294967 s makes 4294967000, which still fits in 32 bits.
CallTimeoutFilter::CallTimeoutFilter(double seconds) : seconds_(seconds), filter_(TMessageFilter::Create()) {
    // At least one millisecond: 0 would mean no limit at all.
    filter_->Decisions.SetCallTimeoutMs(static_cast<std::uint32_t>(std::max(1.0, std::ceil(seconds * 1000))));
    filter_->RegisterFilter();
}

CallTimeoutFilter::~CallTimeoutFilter() { filter_->RevokeFilter(); }

bool CallTimeoutFilter::TimedOut() const { return filter_->Decisions.TimedOut(); }

std::string CallTimeoutFilter::Message() const {
    char text[32];
    char* end = std::to_chars(text, text + sizeof text, seconds_).ptr;  // locale-free
    return "CAD が " + std::string(text, end) +
           " 秒待っても応答しませんでした（CAD が止まっているか、ダイアログを開いているか、ビジーのままです）．"
           "--timeout で待つ秒数を変えられます．";
}
