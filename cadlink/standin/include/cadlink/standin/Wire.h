#pragma once
// The messages between a client and the stand-in server, and their byte form. A frame is a
// 4-byte big-endian length followed by that many bytes of one message. Decoding is strict:
// anything that is not exactly one well-formed message raises ProtocolError.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cadlink/Automation.h"

namespace wire {

inline constexpr std::size_t kMaxFrameBytes = 16u << 20;
// The arguments of one call: the members served take two at most. Bounded so that a frame
// decodes to about its own size: a value does not nest (its one array is of doubles), a text
// or an array decodes to its own bytes, but each argument costs a Value, some 40 bytes, for as
// little as one byte on the wire.
inline constexpr std::size_t kMaxArguments = 64;

// Server-side objects travel as ids; 0 is never handed out.
struct ObjectId {
    std::uint64_t id = 0;
    bool operator==(const ObjectId&) const = default;
};

using Value = std::variant<std::monostate, OptionalArgument, bool, std::int64_t, double, std::string,
                           std::vector<double>, ObjectId>;

struct Call {
    std::uint64_t object = 0;
    std::string member;
    std::vector<Value> args;
    bool operator==(const Call&) const = default;
};
// The client drops its proxy; no answer follows.
struct Release {
    std::uint64_t object = 0;
    bool operator==(const Release&) const = default;
};
struct Result {
    Value value;
    bool operator==(const Result&) const = default;
};
struct Error {
    std::int32_t code = 0;
    std::string text;
    bool operator==(const Error&) const = default;
};
struct RetryLater {
    bool operator==(const RetryLater&) const = default;
};
struct Rejected {
    bool operator==(const Rejected&) const = default;
};

using Message = std::variant<Call, Release, Result, Error, RetryLater, Rejected>;

// Its text says what is wrong with a message, in the CAD's own words: the server sends it back to
// its client in the answer, and the client passes it on as the detail of a lost connection, as
// it passes on whatever else the CAD says.
class ProtocolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// A message past one of the bounds above. Its sender is no client of ours: the server answers
// it and closes the connection, which frees what it holds.
class OversizedMessage : public ProtocolError {
public:
    using ProtocolError::ProtocolError;
};

std::string Encode(const Message& message);
// Throws OversizedMessage for a call of more than kMaxArguments arguments.
Message Decode(std::string_view bytes);

// The frame around an encoded message; throws OversizedMessage past kMaxFrameBytes.
std::string Frame(std::string_view message);

// Collects received bytes and cuts them into frames.
class FrameReader {
public:
    void Append(std::string_view bytes) { buffer_.append(bytes); }
    // The next complete message, nullopt while it is incomplete. Throws OversizedMessage as
    // soon as a frame announces more than kMaxFrameBytes, before its body is received.
    std::optional<std::string> Next();
    // Bytes received but not yet taken as messages.
    std::size_t Buffered() const { return buffer_.size(); }

private:
    std::string buffer_;
};

}  // namespace wire
