/*
 * Hands the text unchanged to the platform's digest helper and returns its result.
 */
#include "engine/MD5.h"

#include "platform/Digest.h"

namespace client {

std::string MD5::hash(std::string_view text) { return platform::md5Hex(text); }

} // namespace client
