#pragma once

namespace client {

// The user settings record (the real message comes with the main-player
// subsystem); the shell reads three of its settings.
class stUserSettingsEndecoder {
public:
    struct SettingInfo {
        bool boBGMusic;
        bool boFps;
        bool boBlockSummon;
    };
    static inline SettingInfo settinginfo{true, false, false};
};

} // namespace client
