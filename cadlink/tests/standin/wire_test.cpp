#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "cadlink/standin/Wire.h"

namespace {

using namespace wire;

TEST(WireCodec, EveryMessageAndValueSurvivesARoundTrip) {
    // Chosen for the edges: the largest id, an empty member name, the smallest integer, infinity,
    // and empty text, lists and arguments.
    const std::vector<Message> messages{
        Call{1, "SendCommand", {std::string("(command \"SELECT\")\r")}},
        Call{7, "GetPoint", {OptionalArgument{}, std::string("左下基点を指示 : ")}},
        Call{0xFFFFFFFFFFFFFFFFull, "", {}},
        Call{3,
             "Everything",
             {std::monostate{}, true, false, std::int64_t{std::numeric_limits<std::int64_t>::min()}, -0.5,
              std::numeric_limits<double>::infinity(), std::string(), std::vector<double>{},
              std::vector<double>{1.5, -2.25, 1e300}, ObjectId{42}}},
        Release{9},
        Result{std::monostate{}},
        Result{ObjectId{3}},
        Error{automation_code::kException, "キャンセル"},
        RetryLater{},
        Rejected{},
    };
    for (const Message& message : messages) {
        EXPECT_EQ(Decode(Encode(message)), message) << "message kind " << message.index();
    }
}

TEST(WireCodec, NotANumberKeepsItsBits) {
    const Message decoded = Decode(Encode(Result{std::numeric_limits<double>::quiet_NaN()}));
    // A NaN is not equal to itself, so it cannot be in the round-trip list above and is checked
    // with isnan.
    EXPECT_TRUE(std::isnan(std::get<double>(std::get<Result>(decoded).value)));
}

std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    // Appending byte by byte keeps zeros, at which a plain string literal would be cut off.
    for (int value : values) bytes += static_cast<char>(value);
    return bytes;
}

TEST(WireCodec, EveryMalformedMessageIsRefused) {
    const std::string call = Encode(Call{1, "M", {std::string("ab")}});
    // Lengths and counts are four bytes, highest first. The oversized ones must be checked against
    // the bytes that remain before any memory is set aside: 0x10000000 numbers of 8 bytes would be
    // 2 GiB, while only 8 bytes follow.
    const std::vector<std::pair<const char*, std::string>> malformed{
        {"empty", ""},
        {"unknown message type", Bytes({0x7F})},
        {"truncated call", call.substr(0, call.size() - 1)},
        {"bytes after the end", call + "x"},
        {"unknown value type", Bytes({0x81, 0x09})},
        {"truth value 2", Bytes({0x81, 0x02, 0x02})},
        {"object id 0", Bytes({0x81, 0x07, 0, 0, 0, 0, 0, 0, 0, 0})},
        {"text longer than the message", Bytes({0x81, 0x05, 0, 0, 0, 9, 'a'})},
        {"invalid UTF-8", Bytes({0x81, 0x05, 0, 0, 0, 1, 0xFF})},
        {"overlong UTF-8", Bytes({0x81, 0x05, 0, 0, 0, 2, 0xC0, 0xAF})},
        {"UTF-16 surrogate in UTF-8", Bytes({0x81, 0x05, 0, 0, 0, 3, 0xED, 0xA0, 0x80})},
        {"more numbers than bytes", Bytes({0x81, 0x06, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
        {"argument count beyond the message",
         Bytes({0x01, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 'M', 0xFF, 0xFF, 0xFF, 0xFF})},
    };
    for (const auto& [name, bytes] : malformed) {
        EXPECT_THROW(Decode(bytes), ProtocolError) << name;
    }
}

// One byte on the wire, an empty argument decodes to a whole Value: the count is bounded so
// that a frame cannot decode to many times its size.
TEST(WireCodec, ACallOfMoreArgumentsThanTheBoundIsOversized) {
    Call call{1, "M", std::vector<Value>(kMaxArguments)};
    EXPECT_EQ(Decode(Encode(call)), Message(call));
    call.args.emplace_back();
    EXPECT_THROW(Decode(Encode(call)), OversizedMessage);
}

TEST(FrameReaderTest, CutsFramesOutOfArbitraryPieces) {
    const std::string stream = Frame("one") + Frame("") + Frame("three");
    FrameReader reader;
    std::vector<std::string> frames;
    // Single bytes put a break at every position, inside headers as well as bodies. The empty
    // frame is complete with the last byte of its header and must come out as an empty string, not
    // as no frame.
    for (char c : stream) {
        reader.Append(std::string_view(&c, 1));
        while (auto frame = reader.Next()) frames.push_back(*frame);
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"one", "", "three"}));
}

TEST(FrameReaderTest, AnOversizedFrameIsRefusedFromItsHeader) {
    FrameReader largest;
    largest.Append(Bytes({0x01, 0x00, 0x00, 0x00}));  // exactly the limit: waits for the body
    EXPECT_EQ(largest.Next(), std::nullopt);

    FrameReader tooLarge;
    tooLarge.Append(Bytes({0x01, 0x00, 0x00, 0x01}));
    EXPECT_THROW(tooLarge.Next(), OversizedMessage);
    EXPECT_THROW(Frame(std::string(kMaxFrameBytes + 1, 'x')), OversizedMessage);
}

}  // namespace
