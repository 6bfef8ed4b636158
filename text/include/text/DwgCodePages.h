#pragma once
// The code pages that drawings name in their header ($DWGCODEPAGE: "ANSI_932", "dos850",
// "big5" ...), by the names that iconv knows them by.
#include <string>
#include <string_view>

namespace text {

// "ANSI_932" -> "CP932"; empty when the name is unknown.
std::string IconvNameOfDwgCodePage(std::string_view dwgCodePage);

}  // namespace text
