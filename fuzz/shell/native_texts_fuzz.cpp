// Text from other players and from the native kits on a live client: chat
// lines (a voice message's JSON among them) added to the chat, the voice
// kit's callbacks and status reports, the channel kit's status reports, and
// the credential store's file.
//
// Input: byte 0 picks the road; byte 1 is a chat type or a callback's kind
// and code; the rest is the text (for a status report, code and level are
// split at the first zero byte). Text that cannot be used is passed over; a
// crash, a sanitizer report, a leak or a hang is a finding. A frame runs
// after every input.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "ShellHarness.h"
#include "com/ostrel/CallbackEvent.h"
#include "com/ostrel/Constants.h"
#include "com/ostrel/YaYaVoiceSDK.h"
#include "com/qk/GameProxy.h"
#include "platform/CredentialStore.h"
#include "sdk/yaya/yayasdk.h"
#include "ui/chatsystem/chatDialog.h"

using namespace client;

namespace {
fuzzshell::fs::path credentials;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzshell::start("native_texts_fuzz");
    credentials = fuzzshell::fs::temp_directory_path() / "native_texts_fuzz" / "credentials";
    fuzzshell::fs::create_directories(credentials);
    YaYaVoiceSDK::getInstance();
    GameProxy::getInstance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 1 << 16) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    const size_t zero = text.find('\0');
    const std::string code = text.substr(0, zero);
    const std::string level = zero == std::string::npos ? std::string() : text.substr(zero + 1);
    switch (data[0] % 5) {
    case 0: chatDialog::AddChat(data[1] % 12, "玩家甲", text, data[1] & 0x80 ? "玩家乙" : ""); break;
    case 1: {
        static const char* const kKinds[] = {Constants::SDKINITED, Constants::LOGIN, Constants::LOGOUT, Constants::VOICE_MESSAGE,
                                             Constants::PLAYEND};
        yayasdk::onCallback(CallbackEvent(kKinds[data[1] % 5], (data[1] >> 4) & 1, text));
        (void)yayasdk::voiceMessageText(text);
        break;
    }
    case 2:
        fuzzshell::rt().service<platform::NativeExtensions>()->postStatus({YaYaVoiceSDK::kExtension, code, level});
        break;
    case 3:
        fuzzshell::rt().service<platform::NativeExtensions>()->postStatus({GameProxy::kExtension, code, level});
        break;
    default: {
        std::ofstream(credentials / "credentials.json", std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
        platform::CredentialStore store({"fuzz", credentials, false});
        (void)store.lookup("a");
        (void)store.lookup(code);
        store.store("b", "secret");
        store.erase("a");
        break;
    }
    }
    fuzzshell::frame();
    return 0;
}
