#include "platform/Digest.h"

#include <libdeflate.h>
#include <openssl/evp.h>

#include "platform/Log.h"

namespace client::platform {

uint32_t crc32(const void* data, size_t size, uint32_t previous) {
    // libdeflate's form of the same CRC-32 folds the data with carry-less
    // multiplies where the processor has them: several times the speed of
    // zlib's table walk, which matters for the large files checked whole on
    // every load (the config containers, the map packages).
    return libdeflate_crc32(previous, data, size);
}

std::string md5Hex(const void* data, size_t size) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(data, size, digest, &len, EVP_md5(), nullptr) != 1) {
        logError("digest", "MD5 is not available");
        return {};
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(len * 2);
    for (unsigned i = 0; i < len; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

std::string base64Encode(const void* data, size_t size) {
    std::string out(4 * ((size + 2) / 3), '\0');
    if (size == 0) return out;
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), static_cast<const unsigned char*>(data),
                            static_cast<int>(size));
    out.resize(n < 0 ? 0 : static_cast<size_t>(n));
    return out;
}

std::optional<Bytes> base64Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size() + 3);
    for (char c : text) {
        if (c == '\n' || c == '\r') continue;
        bool valid = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                     c == '/' || c == '=';
        if (!valid) return std::nullopt;
        clean += c;
    }
    size_t firstPad = clean.find('=');
    if (firstPad != std::string::npos) {
        // Padding only at the end, at most two.
        if (clean.find_first_not_of('=', firstPad) != std::string::npos || clean.size() - firstPad > 2)
            return std::nullopt;
    }
    if (clean.size() % 4 == 1) return std::nullopt;
    while (clean.size() % 4 != 0) clean += '=';
    if (clean.empty()) return Bytes{};
    size_t pads = 0;
    if (clean[clean.size() - 1] == '=') ++pads;
    if (clean[clean.size() - 2] == '=') ++pads;
    Bytes out(clean.size() / 4 * 3);
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()),
                            static_cast<int>(clean.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts the padding as zero bytes.
    out.resize(static_cast<size_t>(n) - pads);
    return out;
}

} // namespace client::platform
