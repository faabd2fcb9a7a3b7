#pragma once
// The receive ring between the serial port and the line framer: a fixed
// 1024-byte array with masked indexes, so that receiving a byte never
// allocates while the framer keeps up. One slot always stays free, so at
// most 1023 bytes are held in the array.
//
// What arrives while the array is full waits behind it, in arrival order, and
// moves into the array as the framer takes bytes out: no byte the port
// delivered is lost to a burst (an unpaced transmitter, a USB adapter's
// buffer after the event loop was held up). Only beyond a generous limit,
// which a working link never reaches, are further bytes dropped and counted,
// and the caller reports the loss.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavin {

class ReceiveRing {
public:
    static constexpr std::size_t kSize = 1024;
    // Bytes that may wait behind a full array: far more than a whole log or
    // configuration, about 19 hours of a 9600-baud line.
    static constexpr std::size_t kMaxBacklog = 64u * 1024u * 1024u;

    // Stores every byte up to the limit and returns how many were dropped.
    std::size_t Write(std::string_view bytes);
    // Takes the oldest byte; false when nothing is held.
    bool Read(char& byte);

    bool Empty() const { return read_ == write_ && Backlog() == 0; }
    // (read - write - 1) mod 1024: the array's free space.
    std::size_t FreeSpace() const { return (read_ - write_ - 1) & kMask; }
    // Bytes in the array.
    std::size_t Used() const { return (write_ - read_) & kMask; }
    // Bytes waiting behind the full array.
    std::size_t Backlog() const { return backlog_.size() - backlogRead_; }
    // Both indexes back to 0 and the backlog gone (the port was opened again).
    void Reset();

    // Bytes dropped because the limit was reached, since creation.
    std::uint64_t DroppedBytes() const { return dropped_; }

private:
    static constexpr std::size_t kMask = kSize - 1;
    void Refill();

    std::array<char, kSize> data_{};
    std::size_t read_ = 0;
    std::size_t write_ = 0;
    std::string backlog_;
    std::size_t backlogRead_ = 0;
    std::uint64_t dropped_ = 0;
};

} // namespace tavin
