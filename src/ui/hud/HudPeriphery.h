#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ui/hud/HudBuffs.h"
#include "ui/hud/HudIcons.h"
#include "ui/hud/HudModes.h"
#include "ui/hud/HudQueues.h"
#include "ui/hud/HudText.h"
#include "ui/hud/HudTicker.h"

namespace client {

namespace platform {
class Settings;
}
class VzButton;
class VzComponent;
class VzDialog;
class VzLabel;
class VzPanel;
class VzAnimation;
class BuffListCell;

// The HUD's periphery on the controls of the layout "control": the chat
// ticker (411 in 274), the marquee (264 in its clip window 243 in 242), the centre and boss tips
// (272 in 271, 276 in 273), the gain log (266 in 265), the top icon bar
// (buttons in 280, red dots in 368 cloned from 195), the tip row (196, 370),
// the invitation lists, the buff list (392 in 391) and the countdown
// (401 in 399). The HUD owns one and hands it the calls.
class HudPeriphery {
public:
    explicit HudPeriphery(VzDialog& hud);
    ~HudPeriphery();
    HudPeriphery(const HudPeriphery&) = delete;
    HudPeriphery& operator=(const HudPeriphery&) = delete;

    // ---- ticker
    void onsetChatTip(const std::string& line);
    void clearChat();
    const hud::ChatTicker& ticker() const { return ticker_; }
    hud::ChatTicker& tickerTouch() { return ticker_; }

    // ---- marquee, tips, gain log
    // The server's marquee text (code 99, kind 1): links replaced, zone tags removed.
    void addMarquee(const std::string& text);
    // A player's banner chat line, as the world handler made it (links
    // coloured, the rest escaped): it is data, never a notice command, so
    // backticks and "+" stay text and no word in it changes the connection.
    // Zone tags are removed as from every marquee text.
    void addBannerChat(const std::string& markup);
    void addCentreTip(const std::string& text);
    void addBossTip(const std::string& text);
    // Button 294 runs the go command of the boss tip shown.
    void onBossGo();
    void setGoldandExpTip(const std::string& text);
    const hud::MarqueeQueue& marquee() const { return marquee_; }
    const hud::GainLog& gains() const { return gains_; }
    // The last text the gain log was given (its lines leave one a second).
    const std::string& lastGain() const { return lastGain_; }

    // ---- top icon bar
    // The application ids (setting "hud.icon39AppIds", comma-separated) of
    // the editions that show icon 39.
    static inline std::vector<std::string> icon39AppIds;
    static void configure(const platform::Settings& s);
    void setIconData(std::map<std::string, std::string> records);
    void updateIcons(const std::vector<std::string>& ids);
    void deleticon(const std::vector<std::string>& ids);
    void showicons();
    std::shared_ptr<VzButton> getIcon(int id) const;
    const IconVO* icon(int id) const;
    void onClickIcons(int id);
    void showBtnRedTip(int id, bool show);
    bool isBtnShowRedTip(int id) const;
    // The glow over an icon: a copy of animation `aniId` of the HUD in panel
    // 281, centred on the icon; shown glows run in step.
    void showBtnAni(int id, bool show, int aniId = 301);
    bool isBtnShowAni(int id) const;
    void clearBtnAnis();
    void clearBtnRedTips();
    hud::IconGeometry geometry;

    // ---- tip icons and invitations
    void setTipShown(int tip, bool shown);
    // Every tip forgotten (their panels are hidden by the HUD); the row is laid out at the next change.
    void forgetTips() { tipsShown_.clear(); }
    void RefIconNums();
    void addAlerticon(int type, const hud::InvitationLists::Entry& e, bool friendRequestsBlocked = false);
    void delinfosingle(int type, size_t index);
    const hud::InvitationLists& invitations() const { return invitations_; }
    const hud::TipRow& tipRow() const { return tipRow_; }

    // ---- buffs and the countdown
    void addBuff(int buffId, double time, int residue);
    void removeBuff(int buffId);
    void showCountDown(const std::vector<std::string>& res);
    const hud::BuffList& buffs() const { return buffs_; }

    // The blink's step, once per frame while a tip shows.
    void blinkTick();
    void stopBlink();
    // The countdown's per-frame update: label 401 shows the time left while
    // panel 399 is shown; at 0, or once the panel is hidden, the countdown ends.
    void countdownTick();

private:
    std::shared_ptr<VzComponent> ctl(int id) const;
    std::shared_ptr<VzLabel> labelOf(int id) const;
    void showMarqueeLabel();
    // Label 264's text, set only when it changes.
    void setMarqueeText(const std::string& text);
    void queueMarquee(const std::string& shown);
    // The marquee's 16 ms timer: registered when it starts, when a drag ends
    // or when a text comes while none is registered; removed when it stops or
    // a drag begins.
    void runMarquee();
    void marqueeTick();
    void showTip(int panelId, int labelId, const hud::TimedTipQueue& q);
    // Each tip runs on a 1000 ms timer of its own, started with the tip it
    // shows (a next tip starts a fresh one).
    void runTip(hud::TimedTipQueue& q, uint64_t& timer, int panelId, int labelId);
    void tipTick(hud::TimedTipQueue& q, uint64_t& timer, int panelId, int labelId);
    void stopTimer(uint64_t& timer);
    // Hides panel 399 and ends the countdown and its per-frame update.
    void hideCountDown();
    static constexpr int kCountdownSlot = 58;
    // Stage slot of the tip blink, run once per frame.
    static constexpr int kBlinkSlot = 370;
    void refreshGainLog();
    // Rows follow the buff list; the row of type `changed` takes its buff again.
    void refreshBuffRows(const std::string& changed = {});

    VzDialog& hud_;
    hud::ChatTicker ticker_;
    hud::LinkReplacer links_;
    hud::MarqueeQueue marquee_;
    std::string marqueeText_;
    hud::TimedTipQueue centre_{3}, boss_{5};
    std::string bossGo_;
    std::string bossGoFor_;
    void placeBossGo();
    hud::GainLog gains_;
    std::string lastGain_;
    std::map<int, IconVO> icons_;
    std::map<int, std::shared_ptr<VzButton>> iconButtons_;
    std::vector<std::shared_ptr<VzButton>> idleButtons_;
    std::map<int, std::shared_ptr<VzPanel>> redDots_;
    std::map<int, std::shared_ptr<VzAnimation>> glows_;
    std::map<std::string, std::string> iconData_;
    std::set<int> tipsShown_;
    hud::TipRow tipRow_;
    hud::TipBlink blink_;
    hud::InvitationLists invitations_;
    hud::BuffList buffs_;
    std::map<std::string, std::shared_ptr<BuffListCell>> buffRows_;
    hud::Countdown countdown_;
    uint64_t marqueeTimer_ = 0, centreTimer_ = 0, bossTimer_ = 0, gainTimer_ = 0;
};

} // namespace client
