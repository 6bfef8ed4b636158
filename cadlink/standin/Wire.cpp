/*
 * Turns messages into bytes and back for a connection that delivers a plain stream. Encode writes
 * a tag byte and then the fields through Writer; Decode reads them in the same order through
 * Reader and accepts no leftover bytes. Frame puts a four-byte length in front of an encoded
 * message, and FrameReader::Next uses that length to cut whole messages out of its buffer. The
 * writing and reading functions mirror each other, so a change to one layout needs the same change
 * on the other side.
 */
#include "cadlink/standin/Wire.h"

#include <bit>

#include "text/Utf8.h"

namespace wire {
namespace {

// These numbers go over the wire, so both ends must agree on them. A call and a release have the
// top bit clear, the four answers have it set.
enum MessageTag : std::uint8_t {
    kCall = 1,
    kRelease = 2,
    kResult = 0x81,
    kError = 0x82,
    kRetryLater = 0x83,
    kRejected = 0x84
};
// In the order of the alternatives of Value.
enum ValueTag : std::uint8_t { kEmpty, kOptional, kBool, kInteger, kDouble, kText, kDoubles, kObject, kValueTagCount };

class Writer {
public:
    void U8(std::uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
    void U32(std::uint32_t value) { BigEndian(value, 4); }
    void U64(std::uint64_t value) { BigEndian(value, 8); }
    void Text(const std::string& text) {
        U32(static_cast<std::uint32_t>(text.size()));
        bytes_ += text;
    }
    std::string Take() { return std::move(bytes_); }

private:
    void BigEndian(std::uint64_t value, int count) {
        // High byte first: 0x0102 written with count 4 is shifted by 24, 16, 8 and 0 and gives 00
        // 00 01 02.
        for (int shift = 8 * (count - 1); shift >= 0; shift -= 8) U8(static_cast<std::uint8_t>(value >> shift));
    }
    std::string bytes_;
};

// Holds only a view, so the bytes must outlive the reader. Reads all go through Take, which checks
// the bounds and moves the position.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    std::uint8_t U8() { return static_cast<std::uint8_t>(Take(1)[0]); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(BigEndian(4)); }
    std::uint64_t U64() { return BigEndian(8); }
    std::string Text() {
        const std::uint32_t size = U32();
        // The length is checked against the remaining bytes before a string is allocated, so a
        // false length costs no memory.
        std::string_view text = Take(size);
        if (!text::IsValidUtf8(text)) throw ProtocolError("文字列が UTF-8 ではありません");
        return std::string(text);
    }
    // A count of items of at least itemBytes each, checked against what is left.
    std::uint32_t Count(std::size_t itemBytes) {
        const std::uint32_t count = U32();
        // Dividing cannot overflow as count * itemBytes could. With 20 bytes left and items of 8,
        // 20 / 8 is 2, so a count of 3 is refused.
        if (count > Remaining() / itemBytes) throw ProtocolError("個数がメッセージを超えています");
        return count;
    }
    std::size_t Remaining() const { return bytes_.size() - position_; }
    void ExpectEnd() const {
        if (Remaining() != 0) throw ProtocolError("メッセージの後に余分なバイトがあります");
    }

private:
    std::string_view Take(std::size_t count) {
        if (count > Remaining()) throw ProtocolError("メッセージが途中で終わっています");
        std::string_view part = bytes_.substr(position_, count);
        position_ += count;
        return part;
    }
    std::uint64_t BigEndian(int count) {
        std::uint64_t value = 0;
        // Without the unsigned cast, a byte from 0x80 up could be sign-extended and overwrite the
        // higher bits.
        for (char c : Take(static_cast<std::size_t>(count))) value = (value << 8) | static_cast<unsigned char>(c);
        return value;
    }
    std::string_view bytes_;
    std::size_t position_ = 0;
};

void WriteValue(Writer& out, const Value& value) {
    // The variant index serves as the tag. An empty value and an optional argument match none of
    // the branches below and consist of the tag alone.
    out.U8(static_cast<std::uint8_t>(value.index()));
    if (auto* flag = std::get_if<bool>(&value)) out.U8(*flag ? 1 : 0);
    if (auto* integer = std::get_if<std::int64_t>(&value)) out.U64(static_cast<std::uint64_t>(*integer));
    if (auto* number = std::get_if<double>(&value)) out.U64(std::bit_cast<std::uint64_t>(*number));
    if (auto* text = std::get_if<std::string>(&value)) out.Text(*text);
    if (auto* numbers = std::get_if<std::vector<double>>(&value)) {
        out.U32(static_cast<std::uint32_t>(numbers->size()));
        for (double number : *numbers) out.U64(std::bit_cast<std::uint64_t>(number));
    }
    if (auto* object = std::get_if<ObjectId>(&value)) out.U64(object->id);
}

Value ReadValue(Reader& in) {
    switch (in.U8()) {
    case kEmpty: return std::monostate{};
    case kOptional: return OptionalArgument{};
    case kBool: {
        const std::uint8_t flag = in.U8();
        if (flag > 1) throw ProtocolError("真偽値が 0 でも 1 でもありません");
        return flag == 1;
    }
    case kInteger: return static_cast<std::int64_t>(in.U64());
    case kDouble: return std::bit_cast<double>(in.U64());
    case kText: return in.Text();
    case kDoubles: {
        std::vector<double> numbers(in.Count(8));
        for (double& number : numbers) number = std::bit_cast<double>(in.U64());
        return numbers;
    }
    case kObject: {
        const std::uint64_t id = in.U64();
        if (id == 0) throw ProtocolError("オブジェクト ID が 0 です");
        return ObjectId{id};
    }
    default: throw ProtocolError("不明な値の型です");
    }
}
// Catches an alternative added without a tag, but not a changed order, since only the counts are
// compared.
static_assert(std::variant_size_v<Value> == kValueTagCount);

void WriteBody(Writer& out, const Call& call) {
    out.U8(kCall);
    out.U64(call.object);
    out.Text(call.member);
    out.U32(static_cast<std::uint32_t>(call.args.size()));
    for (const Value& arg : call.args) WriteValue(out, arg);
}
void WriteBody(Writer& out, const Release& release) {
    out.U8(kRelease);
    out.U64(release.object);
}
void WriteBody(Writer& out, const Result& result) {
    out.U8(kResult);
    WriteValue(out, result.value);
}
void WriteBody(Writer& out, const Error& error) {
    out.U8(kError);
    out.U32(static_cast<std::uint32_t>(error.code));
    out.Text(error.text);
}
void WriteBody(Writer& out, const RetryLater&) { out.U8(kRetryLater); }
void WriteBody(Writer& out, const Rejected&) { out.U8(kRejected); }

Message ReadBody(Reader& in) {
    switch (in.U8()) {
    case kCall: {
        Call call;
        call.object = in.U64();
        call.member = in.Text();
        // A value takes at least its tag byte, hence the 1. The separate argument limit is needed
        // because one byte here can become a whole Value in memory.
        const std::uint32_t count = in.Count(1);
        if (count > kMaxArguments) throw OversizedMessage("引数が多すぎます");
        call.args.resize(count);
        for (Value& arg : call.args) arg = ReadValue(in);
        return call;
    }
    case kRelease: return Release{in.U64()};
    case kResult: return Result{ReadValue(in)};
    case kError: {
        // Restores the sign: -1 travels as FF FF FF FF.
        const auto code = static_cast<std::int32_t>(in.U32());
        return Error{code, in.Text()};
    }
    case kRetryLater: return RetryLater{};
    case kRejected: return Rejected{};
    default: throw ProtocolError("不明なメッセージの種類です");
    }
}

}  // namespace

std::string Encode(const Message& message) {
    Writer out;
    // A new message type without a WriteBody overload fails to compile here, whereas its case in
    // ReadBody must be remembered by hand.
    std::visit([&](const auto& body) { WriteBody(out, body); }, message);
    return out.Take();
}

Message Decode(std::string_view bytes) {
    Reader in(bytes);
    Message message = ReadBody(in);
    in.ExpectEnd();
    return message;
}

std::string Frame(std::string_view message) {
    if (message.size() > kMaxFrameBytes) throw OversizedMessage("メッセージが大きすぎます");
    Writer out;
    out.U32(static_cast<std::uint32_t>(message.size()));
    return out.Take().append(message);
}

std::optional<std::string> FrameReader::Next() {
    if (buffer_.size() < 4) return std::nullopt;
    Reader header(std::string_view(buffer_).substr(0, 4));
    const std::uint32_t size = header.U32();
    // Judged from the header alone, before the body has arrived. The buffer is left untouched, so
    // another call throws again.
    if (size > kMaxFrameBytes) throw OversizedMessage("フレームが大きすぎます");
    // With a length of 3 and two body bytes, 6 is less than 7 and everything stays buffered until
    // more arrives.
    if (buffer_.size() < 4 + static_cast<std::size_t>(size)) return std::nullopt;
    std::string message = buffer_.substr(4, size);
    // Bytes after this frame belong to the next one and are kept.
    buffer_.erase(0, 4 + static_cast<std::size_t>(size));
    return message;
}

}  // namespace wire
