#pragma once

namespace client {

// The settings the shell and the creatures read.
struct stUserSettingInfo {
    bool boBGMusic = true;
    bool boFps = false;
    bool boBlockSummon = false;
    bool boEfMusic = true;
    bool boBlockOtherplayer = false;
    bool boBlockguildplayer = false;
    bool boBlockMonster = false;
    bool boBlockplayerTitle = false;
    bool boCloseDress = false;
    bool boCloseWing = false;
};

// The user settings record (the real message comes with the main-player
// subsystem).
class stUserSettingsEndecoder {
public:
    using SettingInfo = stUserSettingInfo;
    static inline SettingInfo settinginfo{};
};

} // namespace client
