#pragma once
#include <cstdint>
#include <string>

namespace client {

// The state of the prompts' repeat rule and the chat type numbers (the type
// byte of the chat message); lines of the centre type go to the centre notice.
class tipmsgStaticClass {
public:
    static constexpr int CHAT_TYPE_PRIVATE = 1;
    static constexpr int CHAT_TYPE_REFMSG = 2;
    static constexpr int CHAT_TYPE_SYSTEM = 3;
    static constexpr int CHAT_TYPE_GROUP = 4;
    static constexpr int CHAT_TYPE_CLAN = 5;
    static constexpr int CHAT_TYPE_PRINCES = 6;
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
    static constexpr int CHAT_TYPE_OPERATOR = 20;
    static constexpr int CHAT_TYPE_SINGLEITEMUPDATA = 30;
    static constexpr int CHAT_TYPE_WSTEAM = 99;
    static constexpr int CHAT_TYPE_MONSTER = 198;
    static constexpr int CHAT_TYPE_CLIENT = 199;
    static constexpr int CHAT_TYPE_GMCMD = 200;
    static constexpr int CHAT_TYPE_DEFINE = 300;

    // Raw text and time (ms since start) of the last prompt that passed the repeat rule.
    static std::string m_nLastStr;
    static int64_t m_nDelayCount;

    // The text of a tip message (648): dialog name, location and prompt text
    // joined by "`". Fewer than three fields, or the text "0", show nothing.
    static void showTipMsgText(const std::string& text);

    static void reset(); // tests
};

} // namespace client
