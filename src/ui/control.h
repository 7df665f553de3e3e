#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "component/VzDialog.h"
#include "component/VzPanel.h"
#include "ui/hud/HudBuffs.h"
#include "ui/hud/HudModes.h"
#include "ui/hud/HudTicker.h"
#include "questMsg/questpanel.h"

namespace client {

class BaseCreature;
class VzButton;
class VzLabel;
class VzPanel;
class VzAnimation;
class VzComponent;
class VzProgressBar;
class IconVO;
class HudFrames;
class HudPeriphery;
class HudGearPopup;
class stItem;
class stGlobalMinGuildInviteInterRet;
class SkillWheel;
class magiccontainer;
class stHealthChange;

// The in-game screen: the HUD built once from the layout "control" at the
// full stage size, the hub through which the other subsystems reach it. It
// holds the shared state they read and write (quest counters, map modes,
// travel flags, the function unlock list), the modal cover that lies under
// every open feature dialog, the launch buttons, the ping display and the
// HUD script codes the server sends to the dialog name "control".
//
// Controls are reached by their layout id. A control of the wiring that the
// layout lacks is logged once and replaced by a detached one, so the HUD
// still works (only button 423 may be missing without a log).
class control : public VzDialog {
public:
    control();
    ~control() override;

    static std::shared_ptr<control> instance;
    // Builds the HUD on first use.
    static control& getme();

    // ---- selection and skill
    // The selected creature of the target frame (read with lock(); write
    // with setTarget, which redraws the head bars and the frame).
    static inline std::weak_ptr<BaseCreature> Target;
    static void setTarget(const std::shared_ptr<BaseCreature>& p);
    // The skill of normal attacks: the job's default when 0 is stored, 1000
    // when the stored skill is not learnt.
    static int nowSkillID();
    static void setNowSkillID(int id) { storedSkillID_ = id; }
    // 1000 warrior, 2002 wizard, 3002 taoist, 0 any other job.
    static int defaultSkillID();
    static inline int EffectiveID = 1000;
    static void setEffectiveID(int nowid);

    // ---- class-wide state (survives a rebuild unless the teardown resets it)
    static inline bool isluaReady = false;
    static inline bool bfristQuest = true;
    static inline bool m_boExpbloodpause = false;
    static inline bool showBGPanel = false;
    static inline int DailyCopyID = 0;
    static inline int DailyCopyType = 0;

    // ---- quest tracking: the quest store and task list (tab 0 of the quest
    // tabs), the last tapped row (the map replays it after a map change)
    questpanel m_cQuestPanel{*this};
    using Quest = taskVO;
    std::optional<Quest> lastClickQuest;
    // The quest messages' way into the store (the main quest also picks the guide's steps).
    void addQuest(const stQuestInfo& squest, int ntype = 0, bool showAccept = false, int nfromwhere = 0);
    void changeQuest(int questid, int queststatus, const std::string& questdis, const std::string& killmsg);
    int getNowQueststatus() const { return m_cQuestPanel.MainquestStatus; }
    // The quest start (0) or completion (2) animation in panel 135, a frame each 111 ms.
    void StartQuestAnimation(int status);
    // The frame the quest animation shows (0: none).
    int questAnimationFrame() const { return questAnimFrame_; }
    // The quest tabs: page 0 the quest panel, page 1 the stronger guide.
    void onTabSelect(int page);
    using TaskInfo = std::map<std::string, std::string>;
    int cur_HuanTaskStatus = 0, cur_wakuangTaskStatus = 0, cur_guildTaskStatus = 0, cur_YLTaskStatus = 0,
        cur_WEEKTaskStatus = 0;
    TaskInfo cur_HuanTaskInfo, cur_wakuangTaskInfo, cur_guildTaskInfo, cur_YLTaskInfo, cur_WEEKTaskInfo;
    int randomcount_store = 0;
    int kuang_fb = 0, kuang_fb_t = 0, kuang_tong = 0, kuang_tong_t = 0, kuang_kh = 0, kuang_kh_t = 0, kuang_hs = 0,
        kuang_hs_t = 0, kuang_hyd = 0;
    std::map<std::string, int> npcstatusLst;
    bool AutoTask_npccheck = false;
    bool AutoTask_Walkcheck = false;
    int64_t AutoTask_WalkcheckCD = 2000;

    // ---- map, dungeon and event modes
    int Cur_CopyType = 1;
    int Cur_CopyType2 = -1;
    bool isCopy = false;
    bool isDBQB = false;
    bool isYZBQ = false, isMZRQ = false, isSGZC = false, isYMY = false;
    int DuoBao_info = -1;
    bool IsOpen_zhuan_recEq = false;
    // The timed activity the activity tip icon opens (empty: none offered).
    std::string activeTipId_;

    // ---- travel and connection
    std::string cur_AutoRoadStr;
    // A teleport answer arrived (the world handler checks the NPC cell after the next move).
    bool fly_xfy = false;
    // The fly button was tapped (a fly command clears it).
    bool isclickflyshose = false;
    // A lost connection returns to server selection instead of reconnecting.
    bool wh_no_reconnect = false;

    // ---- other shared state
    // The target frame (layout panel 148); never null.
    std::shared_ptr<VzPanel> m_cTargetPanel;
    int oldnum = 0;
    // Hang-up asked the server for monsters: a walk command it sends shows the banner.
    bool luaAutoRoadfly = false;
    // The pending equipment-skill id (0: none).
    int EQtmpMagicis = 0;
    // The function unlock list: the ids of the features the server opened, as texts.
    std::vector<std::string> openBtnindexLst;
    bool isFunctionOpen(const std::string& id) const;
    struct Invitation {
        std::string name1, name2;
    };
    std::vector<Invitation> friendsinfos, guildinfos, teaminviteinfos, teamapplyinfos;

    // ---- lifecycle
    void setVisible(bool v) override;
    void LoadokInit() override;
    void dispose() override;
    void EventRate(int) override {}
    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void Close() override;

    // A control of the layout by id: the layout's, or a detached stand-in
    // (logged once) when the layout lacks it. Never null.
    std::shared_ptr<VzPanel> panel(int id);
    std::shared_ptr<VzButton> button(int id);
    std::shared_ptr<VzLabel> label(int id);
    std::shared_ptr<VzAnimation> animation(int id);
    std::shared_ptr<VzProgressBar> progressBar(int id);
    // The ids the layout lacked when the HUD was built.
    const std::vector<int>& missingIds() const { return missing_; }

    // ---- modal cover and dialogs
    void setBGpanelVisible(bool b, float alpha = 1.0f);
    bool bgPanelVisible() const { return showBGPanel; }
    const std::shared_ptr<platform::DisplayObject>& cover() const { return cover_; }
    void ClosethisDialog(VzDialog* dialog = nullptr);
    void ClosethisDialog(const std::shared_ptr<VzDialog>& dialog) { ClosethisDialog(dialog.get()); }
    // The feature id is in the unlock list; otherwise msg is shown as a centre tip.
    bool isCanOpen(const std::string& serkey, const std::string& msg);
    void openBusinessDialog();
    void pushStack(std::function<void()> func) { m_backStack.push_back(std::move(func)); }
    void onBack();
    // The start of the bottom bar's idle period (ms), set when the cover hides.
    int64_t m_nCloseTime = 0;

    // ---- launchers (one per launch button)
    void onCharacter();
    void onStrengthen();
    void onSocial();
    void onBag();
    void onGodShield();
    void onGodWing();
    void onAutoMonster();
    void onRankshow();
    void onAchievement();
    void onGuild();
    void onSetting();
    void onTeam();
    void onCharge();
    void onVip();
    void onForging();
    void onRelation();
    void onGongxun();
    void onSystemmail();
    void onequipsyn();
    void onExchange();
    void onHeroSummon();
    void onXilian();
    void onConsign();
    void onLianti();
    void onAlliance();
    void onMoshi();
    void onOpenComingsoon();
    void onMinimap();

    // ---- ping, level, mail
    void pingshow();
    void pingCount(int nCont);
    bool pingVisible() const;
    // The last round trip shown (at most 999), -1 before any.
    int shownPing = -1;
    void getLevel(int value);
    void setNewMailCount(int count);
    void HidePanels();
    void Back2main() {}

    // ---- the hang-up button's look (the main player switches it)
    void showHangUp(bool on);

    // ---- HUD script code state
    std::map<std::string, std::string> Icon_data;
    int Icon_row1 = 0, Icon_row2 = 0;
    std::vector<int> Icon_Config{90, -8, 410, 100, 630, 209, 539};
    // A code 19 that came before any code 192, held until the first one.
    std::optional<std::vector<std::string>> cur_tmplstAsynMsg;
    // A code 192 has come since the HUD was built (even one without records).
    bool iconBarConfigured = false;
    // The online-gift countdown of code 15: seconds left and the second it started.
    int64_t onlineGiftLeft = 0, onlineGiftStart = 0;
    bool onlineGiftRunning() const;

    // ---- the auto-walk and auto-attack banners, the automatic quest run and the PK mode
    // flyButton false: a walk offered on foot only (no fly button beside the banner).
    void StartautoRoad(int kind, const std::string& road = "", bool flyButton = true);
    void StopautoRoad();
    // Whether the auto-walk (kind 0) or auto-attack (kind 1) banner shows.
    bool autoRoadShown(int kind) const { return bannerKind_ == kind; }
    // True while the current map is 1202, where the player gathers for the travel quest.
    static bool getYLCJquest();
    // The map name the HUD shows (its map-name label).
    std::string getMapName();
    void openAutoTask();
    void ResetAutotaskCD();
    // The PK mode forced by a map or a script command, and its release.
    void bindingPkModel(int mode);
    void unBindingPkModel();
    bool pkModeForced() const { return pk_.forced(); }
    // Asks for a PK mode as a tap on its choice does (0, 1, 2, 3 or 6).
    void selectPKModel(int mode);
    void AutoTaskstep();
    // The buff list (panel 391): its button toggles it; a touch that begins
    // elsewhere than on the list (or its button) closes it.
    void onBuffList();
    void hideBuffList();
    void onUiRootTouch(platform::DisplayObject* target);
    void hideTipIcons();
    void RefIconNums();
    // A tip icon of the tip row (371 ... 441) shown or hidden, and the row laid out.
    void setTip(int tip, bool shown);
    // Pauses the speed check; the check itself does nothing with the server's
    // record (see checkSpeed), so there is nothing to pause.
    void stopCheckSpeed() {}
    void setBuyDrug(bool show);
    // Whether the buy-potions tip (374) is shown.
    bool buyDrugShown();
    void setGoldandExpTip(const std::string& text);
    // The next-unlock notice for the player's level (hidden when no feature is previewed).
    void setcomingsoon(int level);
    void onCloseComingsoon();
    // The map HUD mode row of a map (none when the map UI table has none).
    static std::optional<hud::MapHudRow> mapHudRow(int64_t mapId);
    // Applies a map's HUD mode: its panels, the map view's name flags and the
    // event flags; with no row, the row of the current map.
    void special_mapUI_Fun(const hud::MapHudRow* row = nullptr);
    void special_mapUI_Fun(const std::optional<hud::MapHudRow>& row) { special_mapUI_Fun(row ? &*row : nullptr); }
    // The map whose mode was applied last (-1 before any), and how often a mode was applied.
    int mapHudMapId = -1;
    int mapHudApplied = 0;
    // The map side panels (the event and dungeon panels, the boss respawn
    // list). Their dialogs come with their features; the HUD keeps whether
    // each one is open and where the boss list stands.
    struct SidePanel {
        bool shown = false;
        float x = 0, y = 0, width = 300;
    };
    const SidePanel* sidePanel(const std::string& name) const;
    void showSidePanel(const std::string& name);
    void closeSidePanel(const std::string& name);
    void closeActiveWicket();
    // Recorded as opened by the map's mode, or the rank panel built by a ranking.
    bool sidePanelOpen(const std::string& name) const;
    // The exit button of event maps (236): the exit call of each event flag set.
    void cancelyzbq();
    // Code 1: a dungeon entered (its kind, seconds left, monsters killed and in all, awards).
    void dungeonEntered(const std::vector<std::string>& fields);
    // The chat ticker's size: tall shows the three voice buttons, short only the last pressed.
    void changeChatsize(bool tall);
    void ondeformation();
    bool m_bDefor = false;
    // The chat opener (51): shows the chat window at its newest line when it is hidden.
    void onCseMsg();
    // The hold-to-record voice buttons (408 guild, 409 team, 410 world).
    hud::VoiceRecording* voice() const { return voice_.get(); }
    void setMapName(const std::string& name);
    // The player's cell on the coordinate label, and on the map dialog while it is shown.
    void setMapLocation(const std::string& name, int x, int y);
    // Hides the task panel (the tower's own panel takes its place).
    void sethidetask();
    // The trade-request tip.
    void showDeal(bool show) { setTip(387, show); }
    // The battle-team invitation tip (441) for a pushed invitation; one at a
    // time (a second one while the tip shows is dropped). A tap opens the
    // battle-team tip with the inviter and the team.
    void showBattelTeam(const stGlobalMinGuildInviteInterRet* ret);
    std::string m_sFriendName, m_sTeamName;
    // Code 63: the cross-server matching state (two fields or more) to the war dialog.
    void showMatching(const std::vector<std::string>& fields);
    // The better-equipment popup (101), driven by the better-gear manager.
    void hasStrongerEqUI(const stItem& st, std::function<void(int)> handle, int index);
    void oneqStrongerEq();
    void removeAutoOn();
    HudGearPopup* gearPopup() const { return gearPopup_.get(); }
    // No quest shows an equipment alert: nothing to do.
    void showtaskalter(int /*questId*/) {}
    // The auto-attack banner shows.
    bool getAutoAtt() const { return autoRoadShown(1); }
    void setFace(int job, int sex);
    // The skill type of the HUD, from the main player's job as its first
    // record tells it: 3 for a warrior, 4 for a wizard or taoist (0 until then).
    void setMagicMsg(int job);
    int magicType() const { return m_nMagicType; }
    int getNowQuestID() const { return m_cQuestPanel.MainquestID; }
    // The picture alerts of quests and maps (panel 341), once their atlas is in.
    void enableTaskImgAlerts();
    void createImgalertTexs();
    void showtaskimgalerte_bytask(int questId, int status);
    void showtaskimgalerte_bymap(int questId, int mapId);
    bool imgAlertsEnabled() const { return imgAlerts_; }
    // A HUD button by its layout id.
    void setButtonVisible(int layoutId, bool visible);
    // The frame-rate probe: 301 frames; more than half of them slow switches the
    // settings record to its low-quality values and sends it.
    void testFPs();
    void fpsFrame(double seconds);
    bool fpsProbeRunning() const { return fps_.running(); }
    // After a map change: the last tapped quest row again, or the main row's tap.
    void clickdistribut();
    // The rebirth boss's refresh countdown: asked for (code 43 answers), shown, hidden.
    void requireZSBoss();
    void showZSRefresh(const std::vector<std::string>& fields);
    void hideZSRefresh();
    int64_t m_zsBegin = 0, m_zsResidue = 0;
    // The wine buff tip: active 0 or 1 shows it for the buff, anything else hides it.
    void showWineBuff(int buffid, int active);
    int cur_winbuffid = -1;
    // The gain numbers rising one after another (once a frame).
    void UpdateExpChange();
    size_t gainNumbersQueued() const { return gainNumbers_.size(); }
    void clearMagicBtn();
    void clearBtnAnis();
    void clearBtnRedTips();
    // The player's state as the world handler reports it.
    void setHpMpValue(int hp, int maxHp, int mp, int maxMp);
    // The experience bar from the main player's base ability record.
    void setMyBaseAbility();
    // The PK-mode button's pictures for the mode the server reports.
    void setPkModel(int mode);
    // Name and HP of the current target, again.
    void UpTargetdate();
    // A level (a rebirth level) reached: the bag's equipment of the player's
    // job that may now be worn is offered to the better-gear manager (not
    // above level 80).
    void lvlupCheckBagEqStrong(int lvl);
    void zslvlupCheckBagEqStrong(int lvl);
    // A level reached: the quest panel's level rows follow it.
    void questLevelChanged();
    // The money-changed event that the dialogs showing money listen to on the
    // HUD, sent after each money message.
    static constexpr const char* GOLD_EVENT = "REF#_GOLDEVENT";
    void dispatchGoldEvent() { dispatchEventWith(GOLD_EVENT); }
    // While the bar is paused: the experience orb's amount and level-ups.
    void getExpValue(double gain);
    void setUpExp(int64_t now, int64_t max);
    // The buff list (time in seconds as the server sent it, 0 without end).
    void addBuff(int id, int seconds, int value);
    void refreshBuff(int id, int seconds, int value) { addBuff(id, seconds, value); }
    void removeBuff(int id);
    // The server's clock check against sped-up clients (the record as
    // received): taken and left unused, as nothing says how the check works.
    void checkSpeed(const std::vector<uint8_t>& /*record*/) {}
    // A floating gain on the HUD: kind 1 gold, 2 experience, 3 inner-power experience, 4 to 6 others.
    void GoldandExpShowChange(int kind, int64_t value);
    // The server's marquee line, a boss tip ("html$map$monster"), a centre tip.
    void showMarquee(const std::string& text);
    // A player's banner chat line in the marquee, as data (markup made safe
    // by the world handler); unlike a notice it never touches the connection.
    void showBannerChat(const std::string& markup);
    void showBossTip(const std::string& text);
    void showMedianTip(const std::string& text);
    // A chat line on the ticker (html), and the ticker emptied.
    void onsetChatTip(const std::string& line);
    void clearChat();
    void showBtnRedTip(int iconId, bool shown);
    bool isBtnShowRedTip(int iconId) const;
    void showBtnAni(int iconId, bool shown);
    bool isBtnShowAni(int iconId) const;
    void updateIcons(const std::vector<std::string>& ids);
    void testdelete(const std::vector<std::string>& ids);
    void deleticon(const std::string& id);
    // Whether a top icon exists, and whether it shows (icons come with code 192).
    bool hasIcon(int iconId) const;
    bool iconShown(int iconId) const;
    // Whether a red dot or tip icon of the layout shows.
    bool dotShown(int id);
    // Called with the alliance red dot's count (code 68).
    void showAllianceRed(int count);
    // Code 56 and 57: the equipment skill button.
    void setEqSkill(int skillId, int secondsPassed);
    void castEqSkill(int skillId);
    // Code 58's fields, the code first: the countdown, or none.
    void showCountDown(const std::vector<std::string>& fields);
    // Queues an invitation alert: 0 friend request, 1 guild, 2 team invitation, 3 join application.
    void addAlerticon(int type, const Invitation& e);
    void delinfosingle(int type, size_t index);
    // The four public invitation lists again from the tip icons' lists.
    void syncInvitations();

    // ---- what the character model and the item code call on the HUD
    // The wheel's slots from the character's shortcut rows: every row, or one.
    void initMagicBtn();
    void setMagicBtn(int row);
    // The new-skill popup: shown for 5 s (a tap closes it sooner); closing
    // enables the skill by its rule and flies its picture to its wheel slot.
    void showAddskill(int skillId);
    void closeSkillPopup();
    int shownSkill() const { return shownSkill_; }
    // The stage position of the experience bar's filled end, "x,y".
    std::string getExpstageXY();
    void setFightImage(int n);
    int fightImage = 0;
    void coldMagicContainer();
    void freshQuickItem();
    void initEqMagicContainer(int skillId, int secondsPassed = 0);

    // ---- the player and target frames and the skill wheel (made with the
    // HUD's controls when it is built; null before)
    HudFrames* frames() const { return frames_.get(); }
    HudPeriphery* periphery() const { return periphery_.get(); }
    SkillWheel* wheel() const { return wheel_.get(); }
    // The top icon bar area (panel 155) on or off.
    void toggleTopIcons();
    // Whether the object is the quest panel or inside it.
    bool onQuestPanel(const platform::DisplayObject* o) const;

    static constexpr const char* kTag = "control";

    // ---- the HUD's timers
    // One timer a slot. every(slot, ms, tick, count) runs `tick` on this HUD
    // every `ms` milliseconds (0: every frame), `count` times (0: until it is
    // stopped). Starting a slot again cancels its earlier timer and counts
    // afresh from now; the HUD's close and disposal stop every timer, and a
    // tick never reaches a HUD that is gone. False (and nothing runs) when
    // there is no stage engine.
    enum TimerSlot : int {
        kOnlineGiftTimer = 15,   // code 15's countdown, every frame
        kBannerTimer = 133,      // the auto-walk / auto-attack banner frames
        kQuestAnimTimer = 135,   // the quest start / completion animation
        kBarWatchTimer = 145,    // the bottom bar's collapse watch
        kSkillFlightTimer = 170, // the new skill's picture flying to the wheel
        kVeteranTipTimer = 302,  // panel 302 after entering the world
        kSafeBadgeTimer = 306,   // the safe-zone badge
        kWineTimer = 352,        // the wine buff's label
        kRebirthTimer = 399,     // the rebirth boss countdown
        kVoiceTimer = 415,       // the voice recording's seconds
        kDelayedPanelTimer = 9000, // the map side panels opened a second later (9000, 9001, ...)
        kFpsTimer = 9100,        // the frame-rate probe
        kAlertTimer = 100000,    // the picture alert holder: one slot per alert (100000, 100001, ...)
        kGearPopupTimer = 9101,  // the better-equipment popup's auto-accept, every frame
    };
    using Tick = std::function<void(control&)>;
    bool every(int slot, int ms, Tick tick, int count = 0);
    void stopTimer(int slot);
    bool timerRunning(int slot) const;

private:
    int m_nMagicType = 0;
    void build();
    void wire();
    void loadExtraAtlas();
    void applyExtraAtlas();
    void onCoverTouch(platform::TouchEvent& e);
    // Opens a dialog over the cover: the dialog is made by `open` (false:
    // it could not be built or shown); guarded opens alert "system" 213 and
    // take the cover away on failure.
    bool guardedOpen(const std::string& name, const std::function<bool()>& open, bool guarded = true);
    void hideMenu(int id);
    void centre(platform::DisplayObject& d);
    void onActiveStep();
    void stopTimers();
    template <class T> std::shared_ptr<T> need(int id);
    void buildFrames();
    void buildPeriphery();
    void wirePeriphery();
    void onTipTap(int button);
    void onJoystickArea(platform::TouchEvent& e);
    void onBarCentreTouch(platform::TouchEvent& e);
    bool barCentrePressed_ = false;
    void onAttackTouch(platform::TouchEvent& e);
    void onPkModeClick();
    void onSelectPkMode(int mode);
    void onFlyShoe();
    void bannerTick();
    void buildWheel();
    std::shared_ptr<magiccontainer> makeWheelSlot(bool copy);
    void showSkillAlert();

    static inline int storedSkillID_ = 0;
    std::shared_ptr<platform::DisplayObject> cover_;
    bool coverListening_ = false;
    std::vector<std::function<void()>> m_backStack;
    std::map<int, std::shared_ptr<VzComponent>> standIns_;
    std::vector<int> missing_;
    int bannerKind_ = -1;
    int extraAtlasListener_ = 0;
    std::unique_ptr<HudFrames> frames_;
    std::unique_ptr<SkillWheel> wheel_;
    std::unique_ptr<HudPeriphery> periphery_;
    std::unique_ptr<HudGearPopup> gearPopup_;
    hud::BannerFrames banner_;
    hud::PkModeState pk_;
    std::optional<float> attackStartY_;
    // One 5 s timer per popup shown; any of them closes the popup shown then.
    std::list<hud::PopupTimer> skillPopupTimers_;
    int shownSkill_ = 0, flyingSkill_ = 0;
    float flyToX_ = 0, flyToY_ = 0;
    std::shared_ptr<VzPanel> flyingSkillPic_;
    void flyTick();

public:
    // ---- the side panels: bottom bar, quest tabs, top icon area, safe zone
    void changebarpanel(bool mustshow = false, bool sp = true, bool init = false);
    void startpanel();
    void resetchangepanel();
    bool bottomBarOpen() const;
    void onQuestMove();
    void onActivityMove();
    void MustShowtopicons();
    void showinSafe(bool inSafe);
    bool cur_safestage = true;
    // The banner frame shown last ("" when none).
    const std::string& bannerPicture() const { return bannerPicture_; }

private:
    void barWatchTick();
    void zsFrame();
    void showImgAlert(const std::string& img, bool byMap, int hideMs);
    // Puts one picture into the alert holder (341) in place of what it showed,
    // and hides the holder after hideMs: one timer for every kind of alert, so an
    // earlier alert's timer never hides a later one early.
    void showInAlertHolder(std::shared_ptr<platform::DisplayObject> picture, bool byMap, int hideMs);
    bool imgAlerts_ = false;
    int alertsShown_ = 0; // gives each alert of holder 341 its own timer slot
    void wineFrame();
    void wineLabel();
    void setWinePicture();
    hud::FpsProbe fps_;
    int64_t fpsLastFrame_ = 0;
    int wineFrames_ = 0;
    std::deque<std::unique_ptr<stHealthChange>> gainNumbers_;
    std::vector<std::unique_ptr<stHealthChange>> gainFading_;
    int64_t gainStart_ = 0;
    void onVoiceTouch(int button, platform::TouchEvent& e);
    void voiceTick();
    std::unique_ptr<hud::VoiceRecording> voice_;
    std::map<std::string, SidePanel> sidePanels_;
    void openBar();
    void collapseBar();
    std::string bannerPicture_;
    // The quest tabs and the quest animation (control_quest.cpp).
    void buildQuestTabs();
    void questAnimationTick();
    int questAnimFrame_ = 0;
    std::string questAnimPrefix_;
};

} // namespace client
