#pragma once
#include <cstdint>
#include <string_view>

#include "network/Struct.h"

namespace client {

// The player's own client preferences, kept by the server per character and
// sent both ways as message 682: the 8-byte head, boNewHuman, nSize (the
// setting bytes that follow: 53) and 53 setting bytes, 66 bytes in all.
// The one current copy is `settinginfo`; every reader asks it when it needs
// a value. It is sent back only once the server's first record arrived.
class stUserSettingsEndecoder : public Struct {
public:
    static constexpr int value = 682;
    static constexpr int kRecordBytes = 66;
    static constexpr int kSettingBytes = 53;
    static constexpr int kFirstSetting = 13;

    explicit stUserSettingsEndecoder(ReadData data = std::nullopt);

    // The versioned read: a shorter record reads its missing settings as 0,
    // bytes beyond this layout are ignored; `_size` stays 60, `nSize` 53.
    int read(ReadData data) override;
    // Sends the record once the first record has arrived; else nothing (logged).
    bool send();

    // The receipt of message 682 (the world handler calls it).
    static void onReceived(ByteSpan bytes);
    // A new character: back to the start-up state (nothing received, all 0).
    static void resetForNewCharacter();

    static stUserSettingsEndecoder settinginfo;
    static inline bool boReceived = false;

    bool boNewHuman() const { return GetBool("boNewHuman"); }

#define CLIENT_SETTING_FLAG(prop, fieldName)                                                                           \
    bool prop() const { return GetBool(fieldName); }                                                                   \
    void prop(bool v) { SetValue(fieldName, v); }
#define CLIENT_SETTING_INT(prop, fieldName)                                                                            \
    int prop() const { return static_cast<int>(GetInt(fieldName)); }                                                   \
    void prop(int v) { SetValue(fieldName, v); }

    CLIENT_SETTING_FLAG(boBGMusic, "boBGMusic")
    CLIENT_SETTING_FLAG(boEfMusic, "boEfMusic")
    CLIENT_SETTING_FLAG(boKeepReturnHp, "boKeepReturnHp")
    CLIENT_SETTING_INT(HpReturnValue, "nHpReturnValue")
    CLIENT_SETTING_INT(nHpReturnID, "nHpReturnID")
    CLIENT_SETTING_FLAG(boKeepHp, "boKeepHp")
    CLIENT_SETTING_INT(nHpValue, "nHpValue")
    CLIENT_SETTING_INT(HPDrugid, "nHPDrugid")
    CLIENT_SETTING_FLAG(boKeepMp, "boKeepMp")
    CLIENT_SETTING_INT(nMpValue, "nMpValue")
    CLIENT_SETTING_INT(MPDrugid, "nMPDrugid")
    CLIENT_SETTING_FLAG(boAutoHalfmoon, "boAttID1003")
    CLIENT_SETTING_FLAG(boAutohellThunder, "boAttID2005")
    CLIENT_SETTING_FLAG(boAutoPosion, "boAttID3001")
    CLIENT_SETTING_FLAG(boAttID3005, "boAttID3005")
    CLIENT_SETTING_FLAG(boPickItemLv, "boPickItemLv")
    CLIENT_SETTING_INT(nPickItemLvl, "nPickItemLv")
    CLIENT_SETTING_FLAG(boPickItemDrug, "boPickItemDrug")
    CLIENT_SETTING_FLAG(boPickItemOther, "boPickItemOther")
    CLIENT_SETTING_FLAG(boPickItemGold, "boPickItemGold")
    CLIENT_SETTING_FLAG(boBlockOtherplayer, "boBlock1")
    CLIENT_SETTING_FLAG(boBlockguildplayer, "boBlock2")
    CLIENT_SETTING_FLAG(boBlockplayerTitle, "boBlock3")
    CLIENT_SETTING_FLAG(boBlockSummon, "boBlock4")
    CLIENT_SETTING_FLAG(boBlockMonster, "boBlock5")
    CLIENT_SETTING_FLAG(boBlockTeaminvited, "boBlock6")
    CLIENT_SETTING_FLAG(boBlockFriendinvitation, "boBlock7")
    CLIENT_SETTING_FLAG(boFps, "boFps")
    CLIENT_SETTING_FLAG(boCloseWing, "boBlock8")
    CLIENT_SETTING_FLAG(boCloseDress, "boBlock9")
    CLIENT_SETTING_FLAG(boAutoWroldspeak, "boAutoWroldspeak")
    CLIENT_SETTING_FLAG(boAutoGuildspeak, "boAutoGuildspeak")
    CLIENT_SETTING_FLAG(boAutoTeamspeak, "boAutoTeamspeak")
    CLIENT_SETTING_FLAG(boAutoNearspeak, "boAutoNearspeak")
    CLIENT_SETTING_FLAG(boNoTrade, "boNoTrade")
#undef CLIENT_SETTING_FLAG
#undef CLIENT_SETTING_INT

    // Four bytes wide, written as 1 or 0.
    bool boPickItemRed() const { return GetInt("boPickItemRed") != 0; }
    void boPickItemRed(bool v) { SetValue("boPickItemRed", static_cast<int32_t>(v ? 1 : 0)); }
};

} // namespace client
