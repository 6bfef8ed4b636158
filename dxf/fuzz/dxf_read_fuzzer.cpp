// Feeds arbitrary bytes to the DXF reader. Besides crashes, leaks and undefined behaviour it
// checks that splitting the text into pairs does not depend on where the blocks end.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "dxf/DxfReader.h"
#include "DxfTextPairs.h"

namespace {

std::vector<std::string> Pairs(std::string_view text, std::size_t blockSize) {
    DxfTextPairReader reader(
        [text](char* dest, std::size_t size) mutable {
            const std::size_t count = std::min(size, text.size());
            std::memcpy(dest, text.data(), count);
            text.remove_prefix(count);
            return count;
        },
        blockSize);
    std::vector<std::string> pairs;
    DxfTextPair pair;
    while (reader.Next(pair)) {
        pairs.push_back(std::to_string(pair.codeLineNumber) + '|' + std::string(pair.codeLine) + '|' +
                        std::string(pair.valueLine));
    }
    return pairs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    DxfRecordArrays arrays;
    std::size_t reports = 0;
    DxfReadText(arrays, text, [&](const std::string&) { ++reports; });
    if (reports > 1 || arrays.DxfLayers.empty()) {
        std::abort();
    }
    const std::size_t smallBlock = size == 0 ? 1 : 1 + data[0] % 13;
    if (Pairs(text, smallBlock) != Pairs(text, size + 1)) {
        std::abort();
    }
    return 0;
}
