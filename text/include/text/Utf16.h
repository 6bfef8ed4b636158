#pragma once
// UTF-16, the form of Windows' texts and of text files with a UTF-16 mark. What cannot be
// carried across (a lone surrogate, a byte that is no UTF-8, an odd last byte) becomes U+FFFD.
#include <string>
#include <string_view>

namespace text {

std::string Utf8FromUtf16(std::u16string_view units);
std::u16string Utf16FromUtf8(std::string_view utf8);

enum class ByteOrder { LittleEndian, BigEndian };

// UTF-16 as bytes, without a byte-order mark.
std::string Utf8FromUtf16Bytes(std::string_view bytes, ByteOrder order);
std::string Utf16BytesFromUtf8(std::string_view utf8, ByteOrder order);

}  // namespace text
