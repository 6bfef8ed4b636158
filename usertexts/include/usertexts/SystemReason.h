#pragma once
#include <string>
#include <system_error>

// Why the system refused a file, in Japanese where the reason is a common one, else in the
// system's own words with its error number.
std::string SystemReasonText(const std::error_code& error);
