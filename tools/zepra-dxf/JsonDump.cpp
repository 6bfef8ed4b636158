/*
 * Turns the record arrays into JSON text by appending to a single string, with no document tree in
 * between. DumpRecordArrays walks the arrays and opens a JsonRecord for each record; the Write
 * overload for the record's type then sends its fields through JsonRecord, where the Field
 * overload for the value's type picks the JSON form. Commas and braces depend on the order of
 * these calls, since each step only appends. Names are stored in the records as TDxfName and are
 * looked up in the name table of the same arrays.
 */
#include "JsonDump.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "NumberText.h"
#include "RecordArrays.h"
#include "text/Utf8.h"

namespace {

// JSON must be valid UTF-8: bytes of another encoding become U+FFFD.
void AppendJsonString(std::string& out, std::string_view s) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < s.size();) {
        // A length of 0 marks a byte that starts no valid sequence. Just that byte is replaced and
        // the scan resumes at the next one, so the text after it survives: "A", 0xFF, "B" becomes
        // A, U+FFFD, B.
        const std::size_t length = text::Utf8SequenceLength(s.substr(i));
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // A multi-byte character is copied whole. The branches below therefore see single ASCII
        // bytes only, and no part of a longer character can be mistaken for a quote or backslash.
        if (length > 1) {
            out.append(s.substr(i, length));
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20) {
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
        i += length;
    }
    out += '"';
}

// One JSON object whose braces follow the lifetime of this value: the constructor writes the
// opening one and the destructor the closing one. It holds references, so the string and the name
// table must outlive it, and nothing else may append to the string between two fields.
class JsonRecord {
public:
    JsonRecord(std::string& out, const TDxfNameTable& names) : out_(out), names_(names) { out_ += '{'; }
    ~JsonRecord() { out_ += '}'; }

    // In all the overloads Name writes the separator and key first and returns the output string,
    // to which the value is then appended.
    void Field(const char* name, const std::string& value) { AppendJsonString(Name(name), value); }
    void Field(const char* name, TDxfName value) { AppendJsonString(Name(name), names_.Text(value)); }
    void Field(const char* name, std::int16_t value) { Name(name) += std::to_string(value); }
    void Field(const char* name, std::int32_t value) { Name(name) += std::to_string(value); }
    // A value passed as const char* would land here, because pointer to bool is a standard
    // conversion and ranks above building a std::string. Text must arrive as std::string or
    // TDxfName.
    void Field(const char* name, bool value) { Name(name) += value ? "true" : "false"; }
    void Field(const char* name, double value) { Number(Name(name), value); }
    void Field(const char* name, TPenStyle value) {
        // Indexed by the enum's numeric value, so the order must match TPenStyle and a new style
        // needs its name at the same position. There is no range check.
        static const char* names[] = {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear"};
        AppendJsonString(Name(name), names[static_cast<int>(value)]);
    }
    void Field(const char* name, const TAcadPoint& p) { Point(Name(name), p); }
    // The length is fixed, so the JSON array has four points whatever their values.
    void Field(const char* name, const std::array<TAcadPoint, 4>& points) {
        std::string& out = Name(name);
        out += '[';
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (i > 0) out += ", ";
            Point(out, points[i]);
        }
        out += ']';
    }

private:
    std::string& Name(const char* name) {
        if (!first_) out_ += ", ";
        first_ = false;
        AppendJsonString(out_, name);
        out_ += ": ";
        return out_;
    }
    // JSON has no NaN or infinity.
    static void Number(std::string& out, double value) {
        // null keeps the key present and the document parseable when a coordinate is not finite.
        if (std::isfinite(value)) {
            AppendShortest(out, value);
        } else {
            out += "null";
        }
    }
    static void Point(std::string& out, const TAcadPoint& p) {
        out += "{\"x\": ";
        Number(out, p.x);
        out += ", \"y\": ";
        Number(out, p.y);
        out += ", \"z\": ";
        Number(out, p.z);
        out += '}';
    }

    std::string& out_;
    const TDxfNameTable& names_;
    // Keeps the comma out before the first field; Name clears it.
    bool first_ = true;
};

// The Write overloads set the keys and their order in the output. Reordering, renaming or adding a
// field changes the text of the dump, which the tool's tests compare by fingerprint, byte for
// byte.
void Write(JsonRecord& j, const TLayer& r) {
    j.Field("Name", r.Name);
    j.Field("color", r.color);
    j.Field("code70", r.code70);
    j.Field("ltype", r.ltype);
    j.Field("visible", r.visible);
    j.Field("Comment", r.Comment);
}

void Write(JsonRecord& j, const TViewTbl& r) {
    j.Field("name", r.name);
    j.Field("center", r.center);
    j.Field("height", r.height);
    j.Field("width", r.width);
    j.Field("code70", r.code70);
}

void Write(JsonRecord& j, const TBlockBlk& r) {
    j.Field("name", r.name);
    j.Field("layer", r.layer);
    j.Field("ltype", r.ltype);
    j.Field("base", r.base);
    j.Field("layindex", r.layindex);
}

void Write(JsonRecord& j, const TAcadLineBlk& r) {
    j.Field("bname", r.bname);
    j.Field("layer", r.layer);
    j.Field("ltype", r.ltype);
    j.Field("color", r.color);
    j.Field("st", r.st);
    j.Field("ed", r.ed);
    j.Field("PenColor", r.PenColor);
    j.Field("PenStyle", r.PenStyle);
    j.Field("code67", r.code67);
    j.Field("code210", r.code210);
    j.Field("layindex", r.layindex);
    j.Field("atsumi", r.atsumi);
    j.Field("convtype", r.convtype);
}

void Write(JsonRecord& j, const TCircleBlk& r) {
    j.Field("bname", r.bname);
    j.Field("layer", r.layer);
    j.Field("ltype", r.ltype);
    j.Field("color", r.color);
    j.Field("center", r.center);
    j.Field("hankei", r.hankei);
    j.Field("PenColor", r.PenColor);
    j.Field("PenStyle", r.PenStyle);
    j.Field("code67", r.code67);
    j.Field("code210", r.code210);
    j.Field("layindex", r.layindex);
    j.Field("atsumi", r.atsumi);
}

void Write(JsonRecord& j, const TArcBlk& r) {
    j.Field("bname", r.bname);
    j.Field("layer", r.layer);
    j.Field("ltype", r.ltype);
    j.Field("color", r.color);
    j.Field("center", r.center);
    j.Field("hankei", r.hankei);
    j.Field("st", r.st);
    j.Field("ed", r.ed);
    j.Field("PenColor", r.PenColor);
    j.Field("PenStyle", r.PenStyle);
    j.Field("code67", r.code67);
    j.Field("code210", r.code210);
    j.Field("layindex", r.layindex);
    j.Field("atsumi", r.atsumi);
}

// No points are nested in this record: TLwpEle records are written as objects of their own, and
// ihand appears in both.
void Write(JsonRecord& j, const TLwpBlk& r) {
    j.Field("bname", r.bname);
    j.Field("layer", r.layer);
    j.Field("ltype", r.ltype);
    j.Field("ihand", r.ihand);
    j.Field("color", r.color);
    j.Field("code67", r.code67);
    j.Field("code70", r.code70);
    j.Field("code71", r.code71);
    j.Field("code72", r.code72);
    j.Field("code73", r.code73);
    j.Field("code74", r.code74);
    j.Field("code210", r.code210);
    j.Field("PenColor", r.PenColor);
    j.Field("PenStyle", r.PenStyle);
    j.Field("layindex", r.layindex);
    j.Field("atsumi", r.atsumi);
    j.Field("Koudo", r.Koudo);
}

void Write(JsonRecord& j, const TLwpEle& r) {
    j.Field("ihand", r.ihand);
    j.Field("code10", r.code10);
    j.Field("code42", r.code42);
}

void Write(JsonRecord& j, const TTextBlk& r) {
    j.Field("bname", r.bname);
    j.Field("layer", r.layer);
    j.Field("color", r.color);
    j.Field("pt10", r.pt10);
    j.Field("pt11", r.pt11);
    j.Field("code40", r.code40);
    j.Field("code41", r.code41);
    j.Field("code50", r.code50);
    j.Field("code72", r.code72);
    j.Field("code73", r.code73);
    j.Field("code70", r.code70);
    j.Field("code71", r.code71);
    j.Field("str", r.str);
    j.Field("mtflag", r.mtflag);
    j.Field("PenColor", r.PenColor);
    j.Field("code67", r.code67);
    j.Field("code210", r.code210);
    j.Field("layindex", r.layindex);
}

void Write(JsonRecord& j, const TInsertBlk& r) {
    j.Field("name", r.name);
    j.Field("layer", r.layer);
    j.Field("ltype", r.ltype);
    j.Field("base", r.base);
    j.Field("scale", r.scale);
    j.Field("color", r.color);
    j.Field("rotate", r.rotate);
    j.Field("code66", r.code66);
    j.Field("PenColor", r.PenColor);
    j.Field("PenStyle", r.PenStyle);
    j.Field("code67", r.code67);
    j.Field("code210", r.code210);
    j.Field("layindex", r.layindex);
}

void Write(JsonRecord& j, const TFaceBlk& r) {
    j.Field("bname", r.bname);
    j.Field("layer", r.layer);
    j.Field("ltype", r.ltype);
    j.Field("color", r.color);
    j.Field("pt", r.pt);
    j.Field("PenColor", r.PenColor);
    j.Field("PenStyle", r.PenStyle);
    j.Field("code67", r.code67);
    j.Field("code70", r.code70);
    j.Field("count", r.count);
    j.Field("layindex", r.layindex);
}

void Write(JsonRecord& j, const TEllipseBlk& r) {
    j.Field("bname", r.bname);
    j.Field("layer", r.layer);
    j.Field("ltype", r.ltype);
    j.Field("color", r.color);
    j.Field("center", r.center);
    j.Field("endpoint", r.endpoint);
    j.Field("henpei", r.henpei);
    j.Field("kaisi", r.kaisi);
    j.Field("owari", r.owari);
    j.Field("code210", r.code210);
    j.Field("layindex", r.layindex);
}

void Write(JsonRecord& j, const TPointEnt& r) {
    j.Field("layer", r.layer);
    j.Field("pt", r.pt);
}

}  // namespace

std::string DumpRecordArrays(const DxfRecordArrays& arrays) {
    std::string out = "{";
    bool firstArray = true;
    // The lambda is generic because each array has its own record type; that type selects the
    // Write overload at compile time. A new kind of record in the walk does not compile until it
    // has one.
    ForEachRecordArray(arrays, [&](const char* name, const auto& records) {
        out += firstArray ? "\n" : ",\n";
        firstArray = false;
        AppendJsonString(out, name);
        out += ": [";
        for (std::size_t i = 0; i < records.size(); ++i) {
            out += i == 0 ? "\n  " : ",\n  ";
            // Must be local to the loop body: its destructor adds the closing brace at the end of
            // each pass, before the next pass writes its comma or the bracket is closed.
            JsonRecord record(out, arrays.DxfNames);
            Write(record, records[i]);
        }
        // An empty array stays on one line, as in "DxfPoints": [], while a filled one closes on a
        // line of its own.
        out += records.empty() ? "]" : "\n]";
    });
    out += "\n}\n";
    return out;
}
