#pragma once
#include <string>
#include <string_view>

#include "network/Struct.h"

namespace client {

// A chat line. The text follows the fixed part as `nSize` bytes of GB2312 (the
// sender counts its zero byte); setString() appends it for sending.
// `btChatType` is a signed byte on the wire: channels 198 to 200 read as
// negative numbers and take 256 added.
class ChatMessageEnDecoder : public Struct {
public:
    static constexpr int value = 569;

    static constexpr int CHAT_TYPE_LASTTIME = 0;
    static constexpr int CHAT_TYPE_PRIVATE = 1;
    static constexpr int CHAT_TYPE_REFMSG = 2;
    static constexpr int CHAT_TYPE_SYSTEM = 3;
    static constexpr int CHAT_TYPE_GROUP = 4;
    static constexpr int CHAT_TYPE_CLAN = 5;
    static constexpr int CHAT_TYPE_PRINCES = 6;
    static constexpr int CHAT_TYPE_BOHOU = 7;
    static constexpr int CHAT_TYPE_WORLD = 8;
    static constexpr int CHAT_TYPE_SPEAKER = 9;
    static constexpr int CHAT_TYPE_DEAL = 10;
    static constexpr int CHAT_TYPE_RUMORS = 11;
    static constexpr int CHAT_TYPE_SYSTEMNOTICE = 12;
    static constexpr int CHAT_TYPE_GM = 13;
    static constexpr int CHAT_TYPE_CENTER = 14;
    static constexpr int CHAT_TYPE_VV = 15;
    static constexpr int CHAT_TYPE_NOTICE = 16;
    static constexpr int CHAT_TYPE_CLASS = 17;
    static constexpr int CHAT_TYPE_SIMPLE = 18;
    static constexpr int CHAT_TYPE_MONSTER = 198;
    static constexpr int CHAT_TYPE_CLIENT = 199;
    static constexpr int CHAT_TYPE_GMCMD = 200;

    explicit ChatMessageEnDecoder(ReadData data = std::nullopt);

    // Fixed part, then exactly `nSize` bytes of text into szChatMsg (a zero
    // byte among them ends it). A size the received bytes cannot hold is
    // refused. Returns the position after the text.
    int read(ReadData data) override;
    // Appends the text as the field `str` of its GB2312 length plus one, sets
    // `nSize` to that and writes it, so the line ends with one zero byte.
    // False (nothing appended) when the text has no GB2312 form.
    bool setString(std::string_view text);

    // The line's text, UTF-8.
    std::string szChatMsg;
};

} // namespace client
