#pragma once

#include <cstdint>
#include <stdexcept>

namespace quorindale {

// The window's variables keep the widths they were designed with: a byte that
// must never be handed a value outside 0..255, and 16-bit booleans that hold
// -1 for true.
using Byte = std::uint8_t;
using Boolean16 = std::int16_t;

inline constexpr Boolean16 True16 = -1;
inline constexpr Boolean16 False16 = 0;

struct ByteOverflow : std::overflow_error {
    using std::overflow_error::overflow_error;
};

inline Byte toByte(long long value)
{
    if (value < 0 || value > 255)
        throw ByteOverflow("value does not fit into a byte");
    return static_cast<Byte>(value);
}

} // namespace quorindale
