#pragma once
#include <string_view>

#include "network/Struct.h"

namespace client {

// A script call or a raw reply text to the server's scripts:
//   8 dwClientType u32  1 a script call, 0 a raw reply text
//  12 nSize        i32  bytes of str: the text's GB2312 length plus 1
//  16 str               the text in GB2312 and one zero byte
// Made for one send: the fixed fields, then setString.
class stQuestClientDataEncoder : public Struct {
public:
    static constexpr int value = 2330;

    explicit stQuestClientDataEncoder(ReadData data = std::nullopt);
    // Declares str for the text and writes it; a character GB2312 has no
    // form for is written as "?".
    void setString(std::string_view utf8);
};

// A script command from the server's scripts:
//   8 dwDataType u32  not read
//  12 nCount     i32  bytes of text that follow
//  16 text            one command in GB2312
// Pooled; the command is in `str` (UTF-8, cut at a zero byte).
class stQuestScriptDataDecoder : public Struct {
public:
    static constexpr int value = 2329;

    explicit stQuestScriptDataDecoder(ReadData data = std::nullopt);
    int read(ReadData data) override;
    void Clear() override;

    std::string str;
};

} // namespace client
