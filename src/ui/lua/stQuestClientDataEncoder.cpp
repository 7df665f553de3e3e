#include "ui/lua/stQuestClientDataEncoder.h"

#include <algorithm>
#include <cstring>

#include "platform/Gb2312.h"

namespace client {

namespace {
// The text in GB2312 with every character that has no form replaced by "?".
std::string toGb(std::string_view utf8)
{
    if (auto whole = platform::utf8ToGb2312(utf8)) return *whole;
    std::string out;
    size_t i = 0;
    while (i < utf8.size()) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        n = std::min(n, utf8.size() - i);
        if (auto gb = platform::utf8ToGb2312(utf8.substr(i, n))) out += *gb;
        else out += '?';
        i += n;
    }
    return out;
}
} // namespace

stQuestClientDataEncoder::stQuestClientDataEncoder(ReadData data)
{
    AddProperty("dwClientType", TYPE_DWORD);
    AddProperty("nSize", TYPE_INT);
    read(data);
    cmd(value);
}

void stQuestClientDataEncoder::setString(std::string_view utf8)
{
    // The text goes in as GB2312 already made, so the tail never refuses it.
    const std::string gb = toGb(utf8);
    AddTextTail("nSize", platform::gb2312ToUtf8(gb));
}

stQuestScriptDataDecoder::stQuestScriptDataDecoder(ReadData data)
{
    AddProperty("dwDataType", TYPE_DWORD);
    AddProperty("nCount", TYPE_INT);
    read(data);
    cmd(value);
}

int stQuestScriptDataDecoder::read(ReadData data)
{
    const int n = Struct::read(data);
    str.clear();
    if (!data) return n;
    const ByteSpan bytes = *data;
    const int64_t count = GetInt("nCount");
    if (count <= 0 || bytes.size() <= static_cast<size_t>(n)) return n;
    // A text shorter than its count gives the bytes that are present.
    const size_t take = std::min<size_t>(static_cast<size_t>(count), bytes.size() - static_cast<size_t>(n));
    std::string_view gb(reinterpret_cast<const char*>(bytes.data()) + n, take);
    if (size_t z = gb.find('\0'); z != std::string_view::npos) gb = gb.substr(0, z);
    str = platform::gb2312ToUtf8(gb);
    return n + static_cast<int>(take);
}

void stQuestScriptDataDecoder::Clear()
{
    str.clear();
}

} // namespace client
