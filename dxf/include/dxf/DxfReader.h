#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "dxf/DxfRecords.h"

// Receives the text of a malformed-pair report ("DxfReport"): the window shows it in a
// message box, a tool prints it.
using DxfReportHandler = std::function<void(const std::string& text)>;

inline constexpr const char* kDxfReportCaption = "DxfReport";

// A report shows at most this many bytes of each line, then "…". Control characters, and in a
// UTF-8 file bytes that are no UTF-8, show as \xNN.
inline constexpr std::size_t kDxfReportLineLimit = 256;

// A larger file is not read: the reader holds every record of a drawing at once, and a
// drawing of more would need more memory than a desktop has.
inline constexpr std::uintmax_t kDxfFileLimit = std::uintmax_t{2} << 30;

// Reads the DXF text file at path into arrays (emptied first). A missing or unreadable file
// (a folder, a pipe, a device, a file beyond kDxfFileLimit) leaves the arrays empty but for
// the fallback layer "0". A malformed pair stops the read, keeps what was read and calls
// report (when set) with
// "<code line no> : <code line> / <value line no> : <value line>".
void DxfRead(DxfRecordArrays& arrays, const std::string& path, const DxfReportHandler& report = {});

// The same for DXF text that is already in memory.
void DxfReadText(DxfRecordArrays& arrays, std::string_view text, const DxfReportHandler& report = {});

// Colour of the first layer named exactly name; an unknown name is added with colour 7.
std::int16_t LayerColor(DxfRecordArrays& arrays, std::string_view name);
