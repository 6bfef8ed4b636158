#include "dxf/DxfReader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>

#include "DxfNumber.h"
#include "DxfPagePrefault.h"
#include "DxfReadState.h"
#include "DxfReportText.h"
#include "DxfTextPairs.h"
#include "platform/RegularFile.h"

namespace {

void ApplyPairs(DxfReadState& state, DxfTextPairReader& pairs, const DxfReportHandler& report) {
    DxfTextPair pair;
    while (pairs.Next(pair)) {
        try {
            const auto code = ParseDxfGroupCode(pair.codeLine);
            // A bad group code takes the same way out as a bad value, so both end in one report.
            if (!code) {
                throw DxfMalformedPair{};
            }
            ApplyDxfPair(state, *code, pair.valueLine);
        } catch (const DxfMalformedPair&) {
            if (report) {
                report(DxfReportText(state.decoder, pair));
            }
            return;
        }
    }
}

void FinishArrays(DxfRecordArrays& arrays) {
    if (arrays.DxfLayers.empty()) {
        TLayer fallback;
        fallback.Name = "0";
        fallback.visible = false;  // the fallback layer starts all zero but for its name, colour and linetype
        arrays.DxfLayers.push_back(std::move(fallback));
    }
    std::apply([](auto&... array) { (array.shrink_to_fit(), ...); }, EveryRecordArray(arrays));
}

// The text is read twice: once to size the arrays, once to fill them.
using RewindableSource = std::function<DxfTextPairReader::BlockSource()>;

// A small text needs no block larger than itself.
void ReadFromSource(DxfRecordArrays& arrays, const RewindableSource& fromStart, std::uintmax_t textSize,
                    const DxfReportHandler& report) {
    const std::size_t blockSize =
        static_cast<std::size_t>(std::min<std::uintmax_t>(textSize + 1, DxfTextPairReader::kDefaultBlockSize));
    arrays = DxfRecordArrays{};
    {
        DxfTextPairReader sizing(fromStart(), blockSize);
        ReserveDxfRecords(arrays, CountDxfRecords(sizing));
    }
    {
        DxfReadState state(arrays);
        const DxfPagePrefault prefault(arrays);
        DxfTextPairReader pairs(fromStart(), blockSize);
        ApplyPairs(state, pairs, report);
    }
    FinishArrays(arrays);
}

DxfTextPairReader::BlockSource EmptySource() {
    return [](char*, std::size_t) { return std::size_t{0}; };
}

}  // namespace

void DxfRead(DxfRecordArrays& arrays, const std::string& path, const DxfReportHandler& report) {
    std::error_code error;
    // A pipe, a device and a file beyond the bound read as no file, like a folder: opening a
    // pipe would wait for a writer, and /dev/zero never ends.
    const std::optional<platform::RegularFile> opened = platform::OpenRegularFile(path, kDxfFileLimit, error);
    if (!opened) {
        ReadFromSource(arrays, EmptySource, 0, report);
        return;
    }
    std::FILE* file = opened->file.get();
    const auto fromStart = [file]() -> DxfTextPairReader::BlockSource {
        if (std::fseek(file, 0, SEEK_SET) != 0) throw DxfUnreadableFile{};
        return [file](char* dest, std::size_t size) {
            const std::size_t count = std::fread(dest, 1, size, file);
            if (std::ferror(file) != 0) throw DxfUnreadableFile{};
            return count;
        };
    };
    // A file that fails while it is read (an input/output error) reads as no file at all.
    try {
        ReadFromSource(arrays, fromStart, opened->size, report);
    } catch (const DxfUnreadableFile&) {
        ReadFromSource(arrays, EmptySource, 0, {});
    }
}

void DxfReadText(DxfRecordArrays& arrays, std::string_view text, const DxfReportHandler& report) {
    const auto fromStart = [text]() -> DxfTextPairReader::BlockSource {
        // Each source holds its own copy of the view, so the second pass starts with the whole
        // text again.
        return [rest = text](char* dest, std::size_t size) mutable {
            const std::size_t count = std::min(size, rest.size());
            std::memcpy(dest, rest.data(), count);
            rest.remove_prefix(count);
            return count;
        };
    };
    ReadFromSource(arrays, fromStart, text.size(), report);
}

std::int16_t LayerColor(DxfRecordArrays& arrays, std::string_view name) {
    return arrays.DxfLayers[DxfLayerIndex(arrays, name)].color;
}
