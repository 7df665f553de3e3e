/*
 * Lays out the settings record byte by byte, reads what the server sends into it and sends it
 * back. A received record goes through a temporary copy first: one marked as a new character makes
 * the dialog write its defaults, any other replaces settinginfo and reaches the dialog only in the
 * game state. A receipt opens the gate in send(), and resetForNewCharacter() closes it again.
 */
#include "ui/setting/stUserSettingsEndecoder.h"

#include <algorithm>
#include <cstring>

#include "core/Brov_Main.h"
#include "platform/Log.h"
#include "ui/setting/auxiliaryDialog.h"

namespace client {

stUserSettingsEndecoder stUserSettingsEndecoder::settinginfo;

stUserSettingsEndecoder::stUserSettingsEndecoder(ReadData data)
{
    // The order and widths of these calls are the record's layout: head 8, flag 1 and nSize 4 put
    // boBGMusic at offset 13, kFirstSetting, and the settings from there to boNoTrade add up to 53
    // bytes.
    AddProperty("boNewHuman", TYPE_BOOL);
    AddProperty("nSize", TYPE_INT);
    AddProperty("boBGMusic", TYPE_BOOL);
    AddProperty("boEfMusic", TYPE_BOOL);
    AddProperty("boKeepReturnHp", TYPE_BOOL);
    AddProperty("nHpReturnValue", TYPE_BYTE);
    AddProperty("nHpReturnID", TYPE_INT);
    AddProperty("boKeepHp", TYPE_BOOL);
    AddProperty("nHpValue", TYPE_BYTE);
    AddProperty("nHPDrugid", TYPE_INT);
    AddProperty("boKeepMp", TYPE_BOOL);
    AddProperty("nMpValue", TYPE_BYTE);
    AddProperty("nMPDrugid", TYPE_INT);
    AddProperty("boAttID1003", TYPE_BOOL);
    AddProperty("boAttID1004", TYPE_BOOL);
    AddProperty("boAttID2004", TYPE_BOOL);
    AddProperty("boAttID2005", TYPE_BOOL);
    AddProperty("boAttID3001", TYPE_BOOL);
    AddProperty("boAttID3005", TYPE_BOOL);
    AddProperty("boPickItemLv", TYPE_BOOL);
    AddProperty("nPickItemLv", TYPE_INT);
    AddProperty("boPickItemRed", TYPE_INT);
    AddProperty("boPickItemDrug", TYPE_BOOL);
    AddProperty("boPickItemOther", TYPE_BOOL);
    AddProperty("boPickItemGold", TYPE_BOOL);
    for (int i = 1; i <= 7; ++i) AddProperty("boBlock" + std::to_string(i), TYPE_BOOL);
    AddProperty("boFps", TYPE_BOOL);
    AddProperty("boBlock8", TYPE_BOOL);
    AddProperty("boBlock9", TYPE_BOOL);
    AddProperty("boAutoWroldspeak", TYPE_BOOL);
    AddProperty("boAutoGuildspeak", TYPE_BOOL);
    AddProperty("boAutoTeamspeak", TYPE_BOOL);
    AddProperty("boAutoNearspeak", TYPE_BOOL);
    AddProperty("boNoTrade", TYPE_BOOL);
    SetValue("nSize", kSettingBytes);
    read(data);
    cmd(value);
}

int stUserSettingsEndecoder::read(ReadData data)
{
    if (!data) {
        ResetSize();
        SetValue("nSize", kSettingBytes);
        return 0;
    }
    const int n = Struct::read(data);
    ResetSize();
    const int64_t received = GetInt("nSize");
    SetValue("nSize", kSettingBytes);
    // A negative count is taken as none: every setting reads 0, the head and
    // the fields before the settings stay as received.
    const int64_t r = std::clamp<int64_t>(received, 0, kSettingBytes);
    Bytes& b = GetData();
    // With a received count of 40, offsets 53 to 65 are zeroed; with 53 or more the range is
    // empty.
    std::fill(b.begin() + kFirstSetting + r, b.begin() + kRecordBytes, uint8_t{0});
    cmd(value);
    return n;
}

bool stUserSettingsEndecoder::send()
{
    // Without this gate the all-zero start-up record could overwrite what the server keeps.
    if (!boReceived) {
        platform::logInfo("settings", "收到包之前,不保存当前状态");
        return false;
    }
    SetValue("boNewHuman", false);
    ResetSize();
    return Struct::send();
}

void stUserSettingsEndecoder::onReceived(ByteSpan bytes)
{
    // Set before the branch, because the defaults path sends at once and send() refuses while this
    // is false.
    boReceived = true;
    stUserSettingsEndecoder tmp(bytes);
    if (tmp.boNewHuman()) {
        auxiliaryDialog::DefaultSettings();
    } else {
        settinginfo.read(ByteSpan(tmp.GetData()));
        settinginfo.SetValue("boNewHuman", false);
        if (Brov_Main::g_gameProc == Brov_Main::PROG_GAME) auxiliaryDialog::LoadSettings(settinginfo);
    }
    tmp.Clear();
}

void stUserSettingsEndecoder::resetForNewCharacter()
{
    boReceived = false;
    // The zero nSize in these bytes clears every setting; read() then restores the count and the
    // message id.
    Bytes zeros(static_cast<size_t>(kRecordBytes), 0);
    settinginfo.read(ByteSpan(zeros));
}

} // namespace client
