#pragma once
// The prompt world plus what the script channel and the settings record
// touch: the messages they would send are collected, the held dialog
// messages, the main player and the map state start clean.
#include <memory>
#include <string>
#include <vector>

#include "../component/LogCapture.h"
#include "PromptFixture.h"
#include "core/Brov_Main.h"
#include "core/Game.h"
#include "core/gamemap.h"
#include "creatures/MainPlayer.h"
#include "network/Struct.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/setting/auxiliaryDialog.h"
#include "ui/setting/stUserSettingsEndecoder.h"

namespace kit {

struct Sent {
    int number;
    platform::Bytes bytes;
    uint32_t u32(size_t at) const {
        return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 | uint32_t(bytes[at + 3]) << 24;
    }
    int16_t i16(size_t at) const { return int16_t(uint16_t(bytes[at]) | uint16_t(bytes[at + 1]) << 8); }
    // The text of a script call (2330): the bytes from 16 without the final zero.
    std::string callText() const { return std::string(bytes.begin() + 16, bytes.end() - 1); }
};

class ChannelTest : public PromptTest {
protected:
    void SetUp() override {
        PromptTest::SetUp();
        LuaScript::reset();
        Brov_Main::ClientMapchangeComplete = true;
        Game::setMainPlayer(nullptr);
        stUserSettingsEndecoder::resetForNewCharacter();
        Struct::sendObserver = [this](const Struct& m) { sent.push_back({m.cmd(), m.GetData()}); };
    }
    void TearDown() override {
        Struct::sendObserver = nullptr;
        LuaScript::reset();
        Game::setMainPlayer(nullptr);
        // A settings record may have built the settings dialog.
        if (auxiliaryDialog::instance) auxiliaryDialog::instance->Close();
        control::instance.reset();
        gamemap::reset();
        gamemap::m_nAllpeopleNum = 100;
        Brov_Main::ClientMapchangeComplete = false;
        stUserSettingsEndecoder::resetForNewCharacter();
        PromptTest::TearDown();
    }
    std::vector<Sent> sentOf(int number) const {
        std::vector<Sent> out;
        for (const Sent& s : sent)
            if (s.number == number) out.push_back(s);
        return out;
    }
    std::vector<std::string> calls() const {
        std::vector<std::string> out;
        for (const Sent& s : sentOf(2330)) out.push_back(s.callText());
        return out;
    }

    std::vector<Sent> sent;
};

} // namespace kit
