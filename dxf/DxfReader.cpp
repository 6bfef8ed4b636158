#include "dxf/DxfReader.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "DxfNumber.h"
#include "DxfPagePrefault.h"
#include "DxfReadState.h"
#include "DxfReportText.h"
#include "DxfTextPairs.h"
#include "platform/NativePath.h"

namespace {

void ApplyPairs(DxfReadState& state, DxfTextPairReader& pairs, const DxfReportHandler& report) {
    DxfTextPair pair;
    while (pairs.Next(pair)) {
        try {
            const auto code = ParseDxfGroupCode(pair.codeLine);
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
    std::ifstream file(platform::NativePath(path), std::ios::binary);
    if (!file) {
        ReadFromSource(arrays, EmptySource, 0, report);
        return;
    }
    const auto fromStart = [&file]() -> DxfTextPairReader::BlockSource {
        file.clear();
        file.seekg(0);
        return [&file](char* dest, std::size_t size) {
            file.read(dest, static_cast<std::streamsize>(size));
            if (file.bad() || (file.fail() && !file.eof())) {
                throw DxfUnreadableFile{};
            }
            return static_cast<std::size_t>(file.gcount());
        };
    };
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(platform::NativePath(path), sizeError);
    // A file that cannot be read (a folder, an input/output error) reads as no file at all.
    try {
        ReadFromSource(arrays, fromStart, sizeError ? DxfTextPairReader::kDefaultBlockSize : size, report);
    } catch (const DxfUnreadableFile&) {
        ReadFromSource(arrays, EmptySource, 0, {});
    }
}

void DxfReadText(DxfRecordArrays& arrays, std::string_view text, const DxfReportHandler& report) {
    const auto fromStart = [text]() -> DxfTextPairReader::BlockSource {
        return [rest = text](char* dest, std::size_t size) mutable {
            const std::size_t count = std::min(size, rest.size());
            std::memcpy(dest, rest.data(), count);
            rest.remove_prefix(count);
            return count;
        };
    };
    ReadFromSource(arrays, fromStart, text.size(), report);
}

std::int16_t LayerColor(DxfRecordArrays& arrays, const std::string& name) {
    return arrays.DxfLayers[DxfLayerIndex(arrays, name)].color;
}
