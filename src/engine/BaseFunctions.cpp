/*
 * Converts between raw bytes, numbers and display texts without keeping any state. The readers of
 * ids and addresses fetch bytes through byteAt, which supplies the zeros for short input, so none
 * of them checks a length itself. The writers emit the lowest byte first, the order in which word
 * reads them back.
 */
#include "engine/BaseFunctions.h"

#include <cstdio>
#include <cstdlib>

#include "platform/Digest.h"

namespace client {

namespace {

uint8_t byteAt(std::span<const uint8_t> b, size_t i) { return i < b.size() ? b[i] : 0; }

// Shifts make the result independent of the machine's byte order: the bytes 34 12, with the other
// two absent, give 0x1234.
uint32_t word(std::span<const uint8_t> b, size_t at) {
    return uint32_t(byteAt(b, at)) | uint32_t(byteAt(b, at + 1)) << 8 | uint32_t(byteAt(b, at + 2)) << 16 |
           uint32_t(byteAt(b, at + 3)) << 24;
}

uint64_t value64(std::span<const uint8_t> b) { return uint64_t(word(b, 0)) | uint64_t(word(b, 4)) << 32; }

std::string hex(uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%x", v);
    return buf;
}

std::string twoDigits(int64_t v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

} // namespace

std::string BaseFunctions::ExtInt(int64_t n, int width) {
    const bool negative = n < 0;
    // The smallest int64_t has no positive counterpart, so 1 is added before negating and again
    // afterwards as unsigned: -5 becomes 4, then 5. The sign is not counted in width: -7 with
    // width 2 gives "-07".
    std::string body = negative ? std::to_string(uint64_t(-(n + 1)) + 1) : std::to_string(n);
    if (static_cast<int>(body.size()) < width) body.insert(0, size_t(width) - body.size(), '0');
    return negative ? "-" + body : body;
}

// A double holds whole numbers exactly only up to 2^53, so larger ids may round to the same value;
// ReadInt64Str keeps every digit.
double BaseFunctions::ReadInt64(std::span<const uint8_t> bytes) { return static_cast<double>(value64(bytes)); }

std::string BaseFunctions::ReadInt64Str(std::span<const uint8_t> bytes) { return std::to_string(value64(bytes)); }

std::string BaseFunctions::ReadInt64Str2(std::span<const uint8_t> bytes) {
    return hex(word(bytes, 0)) + "_" + hex(word(bytes, 4));
}

uint32_t BaseFunctions::Int64toLoDword(std::span<const uint8_t> bytes) { return word(bytes, 0); }

platform::Bytes BaseFunctions::IntToInt64(uint32_t n) {
    platform::Bytes out(8, 0);
    for (int i = 0; i < 4; ++i) out[size_t(i)] = uint8_t(n >> (8 * i));
    return out;
}

uint32_t BaseFunctions::ReadInt(std::span<const uint8_t> bytes, bool) { return word(bytes, 0); }

void BaseFunctions::WriteInt(platform::Bytes& out, int64_t n) {
    // The conversion keeps the low 32 bits, so -1 is written as FF FF FF FF.
    const uint32_t v = static_cast<uint32_t>(n);
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

void BaseFunctions::WriteByte(platform::Bytes& out, int64_t n) { out.push_back(static_cast<uint8_t>(n)); }

int BaseFunctions::CalcTitleDir(int x1, int y1, int x2, int y2) {
    // Widened before subtracting, because cells at opposite ends of the int range would overflow
    // an int.
    const int64_t dx = int64_t(x2) - x1, dy = int64_t(y2) - y1;
    if (dx == 0 && dy == 0) return 4;
    const int64_t ax = std::llabs(dx), ay = std::llabs(dy);
    // tan(22.5 deg) is about 0.414: below 2/5 the smaller leg counts as nothing.
    const bool straightVertical = ax * 5 < ay * 2;
    // For dx 10 and dy 3, 15 < 20 makes it horizontal, giving 2; with dy 5, 25 < 20 fails and the
    // diagonal 3 results.
    const bool straightHorizontal = ay * 5 < ax * 2;
    if (straightVertical) return dy < 0 ? 0 : 4;
    if (straightHorizontal) return dx > 0 ? 2 : 6;
    // Neither leg can be zero here, since a zero leg has already passed one of the straight tests.
    if (dx > 0) return dy < 0 ? 1 : 3;
    return dy > 0 ? 5 : 7;
}

std::string BaseFunctions::inttoip(std::span<const uint8_t> ip) {
    return std::to_string(byteAt(ip, 0)) + "." + std::to_string(byteAt(ip, 1)) + "." + std::to_string(byteAt(ip, 2)) +
           "." + std::to_string(byteAt(ip, 3));
}

std::string BaseFunctions::secondtofulltime(int64_t s) {
    if (s < 0) s = 0;
    // 3661 seconds give 1, 1 and 1, so "01:01:01".
    return twoDigits(s / 3600) + ":" + twoDigits((s % 3600) / 60) + ":" + twoDigits(s % 60);
}

platform::Bytes BaseFunctions::passwdCypto(std::string_view text, std::span<const uint8_t> key) {
    std::string input(key.begin(), key.end());
    input.append(text);
    const std::string digest = platform::md5Hex(input);
    platform::Bytes out;
    out.reserve(16);
    // Takes two hexadecimal digits per byte, turning the 32 digits of the digest into 16 bytes.
    for (size_t i = 0; i + 1 < digest.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::strtoul(digest.substr(i, 2).c_str(), nullptr, 16)));
    return out;
}

uint32_t BaseFunctions::passwordCrc32(std::string_view text) { return platform::crc32(text); }

} // namespace client
