// The login road's answers from arbitrary bytes, handled as the pump hands
// them over: pre-auth, login answer with its role list, token, role
// selection, re-login, role creation, role-list update, the map entry, the
// ban, the server change, forced offline and the two coin changes. The first
// byte picks the message; the rest is the received record (its number is
// written into the head so the handler sees a message of its own kind).
// Bytes that do not fit are refused with StructError (the pump logs and drops
// the message); anything else is a finding. Due timers run after each message.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/LoginHost.h"
#include "core/MsgProc_Login.h"
#include "network/StructError.h"
#include "network/TcpSock.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/Timers.h"
#include "ui/login/MsgDef/AvatarstForceOffline.h"
#include "ui/login/MsgDef/AvaterStageReadyEncoder.h"
#include "ui/login/MsgDef/InitGameStageDecoder.h"
#include "ui/login/MsgDef/LoginBanPlayer.h"
#include "ui/login/MsgDef/LoginCreateCharacterDecoder.h"
#include "ui/login/MsgDef/OriginalBindCoinChangeDecoder.h"
#include "ui/login/MsgDef/OriginalCoinChangeDecoder.h"
#include "ui/login/MsgDef/PreAuthDecoder.h"
#include "ui/login/MsgDef/SelectAvaterDecoder.h"
#include "ui/login/MsgDef/UserTokenDeocder.h"
#include "ui/login/MsgDef/stChangeGameSvrCmd.h"
#include "ui/login/MsgDef/stUpdateUserListDecoder.h"
#include "ui/login/MsgDef/stUserLoginRet.h"
#include "ui/login/MsgDef/stUserReLoginRet.h"

using namespace client;

namespace {

platform::ManualClock& manualClock() {
    static platform::ManualClock c;
    return c;
}
platform::Timers& timers() {
    static platform::Timers t(manualClock());
    return t;
}

constexpr int kNumbers[] = {PreAuthDecoder::value,      stUserLoginRet::value,        stUserReLoginRet::value,
                            SelectAvaterDecoder::value, UserTokenDeocder::value,      LoginCreateCharacterDecoder::value,
                            stUpdateUserListDecoder::value, InitGameStageDecoder::value, LoginBanPlayer::value,
                            AvaterStageReadyEncoder::value, stChangeGameSvrCmd::value, AvatarstForceOffline::value,
                            OriginalCoinChangeDecoder::value, OriginalBindCoinChangeDecoder::value};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::addLogSink([](platform::LogLevel, std::string_view, std::string_view) {});
    static LoginHost host;
    platform::Settings settings;
    settings.set("login.host", "127.0.0.1");
    settings.set("login.port", 1);
    // A fuzzed answer may name any server: the road may ask to connect, but
    // nothing is looked up or opened.
    TcpSock::getMe().connectHook = [](const std::string&, int) {};
    MsgProc_Login::Init(host, TcpSock::getMe(), timers(), manualClock(), settings);
    // regdata.json is written where the road keeps it: a scratch folder.
    const auto folder = std::filesystem::temp_directory_path() / "login_messages_fuzz";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    MsgProc_Login::setStorageFolder(folder);
    MsgProc_Login::unixTime = [] { return int64_t(1700000000); };
    manualClock().set(1000);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int number = kNumbers[data[0] % (sizeof kNumbers / sizeof kNumbers[0])];
    Bytes buffer(data + 1, data + size);
    if (buffer.size() >= 8) {
        buffer[6] = uint8_t(number >> 8);
        buffer[7] = uint8_t(number & 0xFF);
    }
    try {
        if ((number >> 8) == 1) MsgProc_Login::handleLogin(number, buffer);
        else MsgProc_Login::handleWorld(number, buffer);
    } catch (const StructError&) {
    }
    manualClock().advance(600);
    timers().fireDue();
    return 0;
}
