/*
 * Hands all the work to the platform's Base64 routines; decode goes through decodeToByteArray, so
 * a rejected text is logged in one place, by its length alone.
 */
#include "engine/Base64.h"

#include "platform/Digest.h"
#include "platform/Log.h"

namespace client {

std::string Base64::encode(std::string_view text) { return platform::base64Encode(text); }

std::string Base64::encodeBytes(const platform::Bytes& bytes) { return platform::base64Encode(bytes); }

std::optional<platform::Bytes> Base64::decodeToByteArray(std::string_view text) {
    auto bytes = platform::base64Decode(text);
    if (!bytes) platform::logWarn("Base64", "text of " + std::to_string(text.size()) + " characters is not Base64");
    return bytes;
}

std::string Base64::decode(std::string_view text) {
    auto bytes = decodeToByteArray(text);
    // A rejected text and zero decoded bytes both end as an empty string here.
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

} // namespace client
