#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/Files.h"

namespace client {

// Static helpers for the wire records' 64-bit ids, zero padding, directions
// between map cells, address and countdown texts and the login's password
// values. Byte inputs shorter than the form they read count the missing bytes
// as zero: a short record gives a wrong-looking id, never a read past its end.
class BaseFunctions {
public:
    BaseFunctions() = delete;

    // Decimal text of n zero-padded on the left to `width` digits; a longer
    // number is written whole ("07" for 7 and 2, "123" for 123 and 2).
    static std::string ExtInt(int64_t n, int width);

    // 64-bit ids: eight bytes, little-endian, the low word first.
    static double ReadInt64(std::span<const uint8_t> bytes);
    // A map key of the value: equal values give equal texts.
    static std::string ReadInt64Str(std::span<const uint8_t> bytes);
    // The low word in hexadecimal, "_", the high word in hexadecimal, lower
    // case and without leading zeros: "0_0" for zero (a ground item of nobody).
    static std::string ReadInt64Str2(std::span<const uint8_t> bytes);
    static uint32_t Int64toLoDword(std::span<const uint8_t> bytes);
    static platform::Bytes IntToInt64(uint32_t n);

    // The unsigned 32-bit value of the first four bytes (little-endian); the
    // flag is kept for its one caller and changes nothing.
    static uint32_t ReadInt(std::span<const uint8_t> bytes, bool flag = true);
    // Append n as four little-endian bytes / the low eight bits of n.
    static void WriteInt(platform::Bytes& out, int64_t n);
    static void WriteByte(platform::Bytes& out, int64_t n);

    // The direction (0 up, then clockwise to 7 up-left) from the first cell
    // towards the second, y growing downwards. Between the eight lines a
    // vector goes to the nearest one (steeper than about 2.4:1 counts as
    // straight); equal cells give 4, facing the viewer.
    static int CalcTitleDir(int x1, int y1, int x2, int y2);

    // Dotted decimal text of an address field's four bytes, in field order
    // (the first byte is the first number, as the server writes its addresses).
    static std::string inttoip(std::span<const uint8_t> ip);

    // "hh:mm:ss"; hours beyond 99 are written whole, negative times as 0.
    static std::string secondtofulltime(int64_t seconds);

    // The password ciphered under the login server's pass key: the 16 bytes
    // of MD5 over the key bytes followed by the password's bytes. The same
    // value serves as the script channel's teleport check.
    static platform::Bytes passwdCypto(std::string_view text, std::span<const uint8_t> key);
    // The password's check value beside the cipher: CRC-32 of its bytes.
    static uint32_t passwordCrc32(std::string_view text);
};

} // namespace client
