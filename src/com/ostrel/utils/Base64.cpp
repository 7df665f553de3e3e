/*
 * Encoding is passed on to client::Base64, which must be written in full because plain Base64
 * means this class here. Decoding is done by a loop of its own that also accepts text without
 * padding.
 */
#include "com/ostrel/utils/Base64.h"

#include "engine/Base64.h"

namespace client::ostrel {

namespace {

int valueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return 0;
}

} // namespace

std::string Base64::encode(std::string_view text) { return client::Base64::encode(text); }

std::string Base64::encodeByteArray(const platform::Bytes& bytes) { return client::Base64::encodeBytes(bytes); }

platform::Bytes Base64::decodeToByteArray(std::string_view text) {
    // Padding ends the data; everything else is taken four characters at a time.
    std::string_view body = text.substr(0, std::min(text.find('='), text.size()));
    platform::Bytes out;
    out.reserve(body.size() * 3 / 4 + 3);
    uint32_t acc = 0;
    int bits = 0;
    for (char c : body) {
        // At most 12 bits are waiting at a time, so older ones may overflow out of acc. "TWE="
        // gives 19, 22, 4: after W, 1238 >> 4 is 77 ('M'); after E, the low byte of 79236 >> 2 is
        // 97 ('a'), and the last two bits are dropped.
        acc = (acc << 6) | uint32_t(valueOf(c));
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(uint8_t((acc >> bits) & 0xFF));
        }
    }
    return out;
}

std::string Base64::decode(std::string_view text) {
    platform::Bytes b = decodeToByteArray(text);
    return std::string(b.begin(), b.end());
}

} // namespace client::ostrel
