/*
 * Decodes raw DXF text by one of three routes. Pure ASCII is copied as it is, whatever the
 * settings; other text goes through UTF-8 repair or the current code page. UTF-8, once chosen,
 * stays in force, so a code page named later has no effect.
 */
#include "dxf/DxfTextDecode.h"

#include <algorithm>

#include "platform/CodePageDecoder.h"
#include "text/DwgCodePages.h"
#include "text/Utf8.h"

namespace {

bool IsAscii(std::string_view raw) {
    return std::all_of(raw.begin(), raw.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

DxfTextDecoder::DxfTextDecoder() : codePage_(std::make_unique<platform::CodePageDecoder>()) {}

DxfTextDecoder::~DxfTextDecoder() = default;

void DxfTextDecoder::UseUtf8() { utf8_ = true; }

void DxfTextDecoder::UseCodePage(std::string_view dwgCodePage) {
    codePage_ = std::make_unique<platform::CodePageDecoder>(text::IconvNameOfDwgCodePage(dwgCodePage));
}

void DxfTextDecoder::Decode(std::string_view raw, std::string& out) {
    if (IsAscii(raw)) {
        out.assign(raw);
    } else if (utf8_) {
        text::ReplaceInvalidUtf8(raw, out);
    } else {
        codePage_->Decode(raw, out);
    }
}
