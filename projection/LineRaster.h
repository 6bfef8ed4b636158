#pragma once
// Our own line rasteriser, so that every platform paints the same pixels: integer Bresenham,
// one pixel wide, the end pixel left out. Pixels outside the target are cut off exactly: a
// clipped line paints the same in-bounds pixels as the whole line would, and a line that
// misses the target costs only its bounding-box test.
#include <cstdint>

struct PixelTarget {
    std::uint32_t* bits = nullptr;
    std::int64_t stride = 0;  // pixels per row
    int width = 0;
    int height = 0;
};

// Paints the pixels of the line from (x0, y0) toward (x1, y1), without (x1, y1).
void RasterLine(const PixelTarget& target, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                std::int64_t y1, std::uint32_t colour);
