/*
 * Joins two replaceable text sources into the ad-channel text. Calling an empty std::function
 * throws, so each is tested first; with neither installed the result is "*".
 */
#include "ui/login/MsgDef/stTradeInfoexCmd.h"

namespace client {

std::function<std::string()> stTradeInfoexCmd::appId;
std::function<std::string()> stTradeInfoexCmd::appVersion;

stTradeInfoexCmd::stTradeInfoexCmd(ReadData data)
{
    AddProperty("szadchannelsid", TYPE_STRING, 128);
    read(data);
}

std::string stTradeInfoexCmd::szadchannelsid()
{
    return (appId ? appId() : std::string()) + "*" + (appVersion ? appVersion() : std::string());
}

} // namespace client
