#include "ui/setting/auxiliaryDialog.h"

#include "core/Brov_Main.h"
#include "ui/setting/stUserSettingsEndecoder.h"
#include "ui/team/TeammDialog.h"

namespace client {

void auxiliaryDialog::DefaultSettings()
{
    stUserSettingsEndecoder& s = stUserSettingsEndecoder::settinginfo;
    s.boBGMusic(true);
    s.boEfMusic(true);
    s.boKeepReturnHp(true);
    s.HpReturnValue(5);
    s.nHpReturnID(41);
    s.boKeepHp(true);
    s.nHpValue(50);
    s.HPDrugid(3);
    s.boKeepMp(true);
    s.nMpValue(50);
    s.MPDrugid(3);
    s.boAutoHalfmoon(true);
    s.boAutohellThunder(true);
    s.boAutoPosion(true);
    s.boPickItemLv(true);
    s.nPickItemLvl(1);
    s.boPickItemRed(true);
    s.boPickItemDrug(true);
    s.boPickItemOther(true);
    s.boPickItemGold(true);
    s.boBlockOtherplayer(false);
    s.boBlockguildplayer(false);
    s.boBlockplayerTitle(false);
    s.boBlockSummon(false);
    s.boBlockMonster(false);
    s.boBlockTeaminvited(false);
    s.boBlockFriendinvitation(false);
    s.boFps(false);
    s.boCloseWing(false);
    s.boCloseDress(false);
    s.boAutoWroldspeak(false);
    s.boAutoGuildspeak(false);
    s.boAutoTeamspeak(false);
    s.boAutoNearspeak(false);
    // The settings the dialog does not offer get their fresh-run value too,
    // so a new character never inherits them from the one played before.
    s.SetValue("boAttID1004", false);
    s.SetValue("boAttID2004", false);
    s.boAttID3005(false);
    s.boNoTrade(false);
    s.send();
    TeammDialog::sendGroupTypeset(s.boBlockTeaminvited() ? 1 : 2);
}

void auxiliaryDialog::LoadSettings(const stUserSettingsEndecoder& settings)
{
    if (Brov_Main* main = Brov_Main::current()) main->setFps(settings.boFps() ? Brov_Main::FRAMERATEMIN : Brov_Main::FRAMERATEMAX);
}

} // namespace client
