#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/StandInDialog.h"

namespace client::platform {
class DisplayObject;
}

namespace client {

class BaseCreature;
class VzDialog;

// The HUD. Until the HUD subsystem is built this stand-in keeps the state the
// shell and the game root read (visibility, target frame, quest panel, ping
// display) and notes the calls it gets.
class control : public StandInDialog {
public:
    control() : StandInDialog("control") {}

    static std::shared_ptr<control> instance;
    static control& getme() { return getmeOf(instance); }

    struct QuestPanel {
        std::vector<int> taskShowLst;
        // The main quest and its status; the tracker's pending link text.
        int MainquestID = 0;
        int MainquestStatus = 0;
        std::string strGotoNext2;
        StandInControl m_cChooseList;
        void cleanTaskpanelLst() { taskShowLst.clear(); }
    };
    struct Quest {
        int _type = 0;
    };

    StandInControl m_cTargetPanel;
    // The creature selected as target, or none.
    static inline std::weak_ptr<BaseCreature> Target;
    QuestPanel m_cQuestPanel;
    std::optional<Quest> lastClickQuest;
    StandInControl pingPanel = shown();
    // The last round trip shown (at most 999), -1 before any.
    int shownPing = -1;
    // A lost connection returns to server selection instead of reconnecting
    // (a ban, a forced logout, a maintenance notice); a new HUD starts clear.
    bool wh_no_reconnect = false;
    // The server's scripts have greeted this HUD; cleared when a silent
    // reconnect starts.
    static inline bool isluaReady = false;

    // The function unlock list: the ids of the features the server opened.
    std::vector<std::string> openBtnindexLst;
    bool isFunctionOpen(const std::string& id) const {
        for (const auto& s : openBtnindexLst)
            if (s == id) return true;
        return false;
    }
    // A teleport answer arrived (the world handler checks the NPC cell after the next move).
    bool fly_xfy = false;
    // The fly button was tapped (a fly command clears it).
    bool isclickflyshose = false;
    // Hang-up asked the server for monsters: a walk command it sends shows the banner.
    static inline bool luaAutoRoadfly = false;
    void StartautoRoad(int kind, const std::string& road = "") {
        StandInCalls::note("control.StartautoRoad(" + std::to_string(kind) + (road.empty() ? "" : "," + road) + ")");
    }
    void StopautoRoad() { StandInCalls::note("control.StopautoRoad"); }
    // The skill of normal attacks (1000 until the skill wheel sets another).
    int nowSkillID = 1000;
    void bindingPkModel(int mode) { StandInCalls::note("control.bindingPkModel(" + std::to_string(mode) + ")"); }
    void unBindingPkModel() { StandInCalls::note("control.unBindingPkModel"); }

    void setBGpanelVisible(bool visible, float alpha = 1.0f);
    bool bgPanelVisible() const { return bgPanel_; }
    void pingCount(int ms);
    void AutoTaskstep() { StandInCalls::note("control.AutoTaskstep"); }
    void UpdateExpChange() { StandInCalls::note("control.UpdateExpChange"); }
    void hideBuffList() { StandInCalls::note("control.hideBuffList"); }
    void onUiRootTouch(platform::DisplayObject*) { StandInCalls::note("control.onUiRootTouch"); }
    void hideTipIcons() { StandInCalls::note("control.hideTipIcons"); }
    void stopCheckSpeed() { StandInCalls::note("control.stopCheckSpeed"); }
    // Whether the object is the quest panel or inside it.
    bool onQuestPanel(const platform::DisplayObject*) const { return false; }

    // --- what the character model and the item code call on the HUD ---
    // The pending equipment-skill id (0: none).
    static inline int EQtmpMagicis = 0;
    // Refills the skill wheel from the shortcut map.
    void initMagicBtn() { StandInCalls::note("control.initMagicBtn"); }
    // Puts the content of shortcut row `row` (or none) into that wheel button.
    void setMagicBtn(int row) { StandInCalls::note("control.setMagicBtn(" + std::to_string(row) + ")"); }
    // The popup of a newly learnt skill.
    void showAddskill(int skillId) { StandInCalls::note("control.showAddskill(" + std::to_string(skillId) + ")"); }
    // The HUD's fight-score number.
    void setFightImage(int n) {
        fightImage = n;
        StandInCalls::note("control.setFightImage(" + std::to_string(n) + ")");
    }
    int fightImage = 0;
    // Starts the cooldown display on every wheel button.
    void coldMagicContainer() { StandInCalls::note("control.coldMagicContainer"); }
    void freshQuickItem() { StandInCalls::note("control.freshQuickItem"); }
    void initEqMagicContainer(int skillId) {
        StandInCalls::note("control.initEqMagicContainer(" + std::to_string(skillId) + ")");
    }

    // --- what the map change and the world handler call on the HUD ---
    // The per-NPC quest states shown over NPCs.
    std::vector<int> npcstatusLst;
    void showDeal(bool show) { StandInCalls::note(std::string("control.showDeal(") + (show ? "true" : "false") + ")"); }
    bool getAutoAtt() const { return false; }
    void setMapName(const std::string& name) { StandInCalls::note("control.setMapName(" + name + ")"); }
    void setMapLocation(const std::string& name, int x, int y) {
        StandInCalls::note("control.setMapLocation(" + name + "," + std::to_string(x) + "," + std::to_string(y) + ")");
    }
    // The HUD's mode of a map; hasRow: the map has a row of the map UI table.
    void special_mapUI_Fun(int mapId, bool hasRow) {
        StandInCalls::note("control.special_mapUI_Fun(" + std::to_string(mapId) + (hasRow ? ",row" : ",none") + ")");
    }
    void ClosethisDialog(const std::shared_ptr<VzDialog>& dialog);
    void setFace(int job, int sex) {
        StandInCalls::note("control.setFace(" + std::to_string(job) + "," + std::to_string(sex) + ")");
    }
    int getNowQuestID() const { return m_cQuestPanel.MainquestID; }
    void showtaskimgalerte_bymap(int questId, int mapId) {
        StandInCalls::note("control.showtaskimgalerte_bymap(" + std::to_string(questId) + "," + std::to_string(mapId) + ")");
    }
    void sethidetask() { StandInCalls::note("control.sethidetask"); }
    // A HUD button by its layout id.
    void setButtonVisible(int layoutId, bool visible) {
        StandInCalls::note("control.button(" + std::to_string(layoutId) + (visible ? ").show" : ").hide"));
    }
    void testFPs() { StandInCalls::note("control.testFPs"); }
    void clickdistribut() { StandInCalls::note("control.clickdistribut"); }
    void requireZSBoss() { StandInCalls::note("control.requireZSBoss"); }
    void hideZSRefresh() { StandInCalls::note("control.hideZSRefresh"); }
    void clearMagicBtn() { StandInCalls::note("control.clearMagicBtn"); }
    void clearBtnAnis() { StandInCalls::note("control.clearBtnAnis"); }
    void clearBtnRedTips() { StandInCalls::note("control.clearBtnRedTips"); }
    // The player's state as the world handler reports it.
    void setHpMpValue(int hp, int maxHp, int mp, int maxMp) {
        StandInCalls::note("control.setHpMpValue(" + std::to_string(hp) + "," + std::to_string(maxHp) + "," +
                           std::to_string(mp) + "," + std::to_string(maxMp) + ")");
    }
    void setMyBaseAbility() { StandInCalls::note("control.setMyBaseAbility"); }
    void setPkModel(int mode) { StandInCalls::note("control.setPkModel(" + std::to_string(mode) + ")"); }
    // A floating gain on the HUD: kind 1 gold, 2 experience, 3 inner-power experience.
    void GoldandExpShowChange(int kind, int64_t value) {
        StandInCalls::note("control.GoldandExpShowChange(" + std::to_string(kind) + ",+" + std::to_string(value) + ")");
    }
    void UpTargetdate() { StandInCalls::note("control.UpTargetdate"); }
    void lvlupCheckBagEqStrong() { StandInCalls::note("control.lvlupCheckBagEqStrong"); }
    void setcomingsoon(int level) { StandInCalls::note("control.setcomingsoon(" + std::to_string(level) + ")"); }
    void questLevelChanged() { StandInCalls::note("control.m_cQuestPanel.lvlChange"); }
    // The money-changed event of the shops and the mall ("REF#_GOLDEVENT").
    void dispatchGoldEvent() { StandInCalls::note("control.REF#_GOLDEVENT"); }
    // While set, experience is poured into the bar by the orb animation.
    bool m_boExpbloodpause = false;
    void getExpValue(double gain) { StandInCalls::note("expaddedialog.getExpValue(" + std::to_string(int64_t(gain)) + ")"); }
    void setUpExp(int64_t now, int64_t max) {
        StandInCalls::note("expaddedialog.setUpExp(" + std::to_string(now) + "," + std::to_string(max) + ")");
    }
    // The hero-summon dialog's mark of a living hero slot (0: none).
    void showHeroUseType(int slot) { StandInCalls::note("herosummondialog.showUseType(" + std::to_string(slot) + ")"); }
    void updateGuildJF() { StandInCalls::note("guildDialog.updateGuildJF"); }
    // The buff list (time in seconds as the server sent it, 0 without end).
    void addBuff(int id, int seconds, int value) {
        StandInCalls::note("control.addBuff(" + std::to_string(id) + "," + std::to_string(seconds) + "," + std::to_string(value) + ")");
    }
    void refreshBuff(int id, int seconds, int value) {
        StandInCalls::note("control.refreshBuff(" + std::to_string(id) + "," + std::to_string(seconds) + "," + std::to_string(value) + ")");
    }
    void removeBuff(int id) { StandInCalls::note("control.removeBuff(" + std::to_string(id) + ")"); }
    // A line of the gain log.
    void setGoldandExpTip(const std::string& text) { StandInCalls::note("control.setGoldandExpTip(" + text + ")"); }
    // A look change: the guild dialog, when shown, asks for its data again.
    void requireGuildDataWhenShown() { StandInCalls::note("guildDialog.requireGuildData"); }
    // The server's clock check against sped-up clients (the record as received).
    void checkSpeed(const std::vector<uint8_t>& /*record*/) { StandInCalls::note("control.checkSpeed"); }

private:
    bool bgPanel_ = false;
};

} // namespace client
