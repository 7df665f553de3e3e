#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace client::platform {

// GB2312 (EUC-CN) codec, on iconv. Texts inside the client are UTF-8; wire
// fields and local text files are GB2312.
// Returns nullopt when a character has no GB2312 form.
std::optional<std::string> utf8ToGb2312(std::string_view utf8);
// Undecodable bytes become U+FFFD; never fails.
std::string gb2312ToUtf8(std::string_view gb);
// Bytes the text takes in GB2312 (what wire fields count); -1 when it cannot be encoded.
int gb2312ByteCount(std::string_view utf8);

} // namespace client::platform
