/*
 * Builds one large synthetic DXF file on first use and hands out its path until the program exits.
 * Drawing() holds the sole static BenchDrawing, whose constructor makes a folder and calls
 * WriteDrawing. That function passes one open file through three DrawingWriters in turn, for the
 * opening sections, the entities and the closing records. Each writer buffers its text and empties
 * it on destruction, so a writer must be gone before the next one starts and before the file is
 * closed.
 */
#pragma once
// The 50 MB drawing that the reader benchmarks read: made once per run in a temporary folder
// and removed at the end.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bench {

// A lower bound, 52,428,800 bytes. WriteEntities stops only once this many have reached the file,
// so the finished drawing is somewhat larger.
constexpr std::uintmax_t kDrawingBytes = 50u << 20;

// A drawing as a CAD writes it with DXFOUT at 16 decimals: lines, LWPOLYLINEs with bulges,
// circles and arcs in turn, with handles and subclass markers.
class DrawingWriter {
public:
    // The file is borrowed: the writer never closes it, and the caller must keep it open until the
    // writer is destroyed.
    explicit DrawingWriter(std::FILE* file) : file_(file) {}
    ~DrawingWriter() { Flush(); }

    // Writes one DXF group as two CRLF lines, the code padded to three places: code 8 with "WALL"
    // gives "  8" and then "WALL".
    void Pair(int code, std::string_view value) {
        char text[8];
        std::snprintf(text, sizeof text, "%3d", code);
        buffer_ += text;
        buffer_ += "\r\n";
        buffer_ += value;
        buffer_ += "\r\n";
        if (buffer_.size() > (1u << 20)) Flush();
    }
    // to_chars ignores the locale, so the decimal sign is a point everywhere. It adds no
    // terminating zero, hence the length taken from r.ptr.
    void Real(int code, double value) {
        char text[64];
        const auto r = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 16);
        Pair(code, std::string_view(text, static_cast<std::size_t>(r.ptr - text)));
    }
    void Int(int code, int value) {
        char text[16];
        std::snprintf(text, sizeof text, "%6d", value);
        Pair(code, text);
    }
    // Handles count up in hexadecimal from 100 and are unique only within one writer, so all
    // entities have to go through the same one.
    void Start(const char* kind, const char* layer, const char* subclass) {
        char handle[16];
        std::snprintf(handle, sizeof handle, "%X", next_handle_++);
        Pair(0, kind);
        Pair(5, handle);
        Pair(330, "1F");
        Pair(100, "AcDbEntity");
        Pair(8, layer);
        Pair(100, subclass);
    }

private:
    void Flush() {
        std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
        buffer_.clear();
    }
    std::FILE* file_;
    std::string buffer_;
    int next_handle_ = 0x100;
};

// The fixed seed gives the same drawing on every run with the same standard library. Each number
// is drawn in its own statement, which keeps the order of the draws fixed.
inline void WriteEntities(DrawingWriter& d, std::FILE* file) {
    std::mt19937 random(20240925);
    std::uniform_real_distribution<double> coordinate(0, 100000);
    std::uniform_real_distribution<double> size(10, 2000);
    std::uniform_real_distribution<double> angle(0, 360);
    std::uniform_real_distribution<double> bulge(-1, 1);
    // ftell doesn't see text still in the writer's buffer, so the position moves in steps of just
    // over 1 MiB and the loop ends after the fiftieth flush.
    for (long i = 0; std::ftell(file) < static_cast<long>(kDrawingBytes); ++i) {
        switch (i % 4) {
        case 0:
            d.Start("LINE", "WALL", "AcDbLine");
            d.Real(10, coordinate(random));
            d.Real(20, coordinate(random));
            d.Real(30, 0);
            d.Real(11, coordinate(random));
            d.Real(21, coordinate(random));
            d.Real(31, 0);
            break;
        case 1:
            d.Start("LWPOLYLINE", "WINDOW", "AcDbPolyline");
            d.Int(90, 5);
            d.Int(70, 1);
            d.Real(43, 0);
            for (int v = 0; v < 5; ++v) {
                d.Real(10, coordinate(random));
                d.Real(20, coordinate(random));
                // Vertices 1 and 3 carry a bulge, so two of the five sides of the closed outline
                // are arcs.
                if (v % 2 == 1) d.Real(42, bulge(random));
            }
            break;
        case 2:
            d.Start("CIRCLE", "WINDOW", "AcDbCircle");
            d.Real(10, coordinate(random));
            d.Real(20, coordinate(random));
            d.Real(30, 0);
            d.Real(40, size(random));
            break;
        default:
            d.Start("ARC", "DOOR", "AcDbCircle");
            d.Real(10, coordinate(random));
            d.Real(20, coordinate(random));
            d.Real(30, 0);
            d.Real(40, size(random));
            d.Pair(100, "AcDbArc");
            d.Real(50, angle(random));
            d.Real(51, angle(random));
            break;
        }
    }
}

inline void WriteDrawing(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (!file) throw std::runtime_error("cannot write " + path.string());
    {
        // The scope ends this writer early, so its text lies in the file before the entities and
        // counts towards their size limit.
        DrawingWriter d(file);
        d.Pair(0, "SECTION");
        d.Pair(2, "HEADER");
        d.Pair(9, "$ACADVER");
        d.Pair(1, "AC1015");
        d.Pair(0, "ENDSEC");
        d.Pair(0, "SECTION");
        d.Pair(2, "TABLES");
        d.Pair(0, "TABLE");
        d.Pair(2, "LAYER");
        // These must cover the layer names that WriteEntities uses.
        for (const char* layer : {"0", "WALL", "WINDOW", "DOOR"}) {
            d.Pair(0, "LAYER");
            d.Pair(2, layer);
            d.Int(70, 0);
            d.Int(62, 7);
            d.Pair(6, "Continuous");
        }
        d.Pair(0, "ENDTAB");
        d.Pair(0, "ENDSEC");
        d.Pair(0, "SECTION");
        d.Pair(2, "ENTITIES");
    }
    {
        DrawingWriter d(file);
        WriteEntities(d, file);
    }
    {
        DrawingWriter d(file);
        d.Pair(0, "ENDSEC");
        d.Pair(0, "EOF");
    }
    std::fclose(file);
}

// The drawing is made once per run in a temporary folder and removed at the end.
class BenchDrawing {
public:
    // The random number in the folder name keeps runs at the same time out of each other's files.
    BenchDrawing()
        : dir_(std::filesystem::temp_directory_path() / ("zepra-bench-dxf-" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(dir_);
        WriteDrawing(Path());
    }
    ~BenchDrawing() { std::filesystem::remove_all(dir_); }
    std::filesystem::path Path() const { return dir_ / "mixed.dxf"; }

private:
    std::filesystem::path dir_;
};

inline const BenchDrawing& Drawing() {
    static const BenchDrawing drawing;
    return drawing;
}

}  // namespace bench
