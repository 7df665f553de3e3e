#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace client {

class BaseCreature;
class Struct;
class VzAnimation;
class VzButton;
class VzComponent;
class VzLabel;
class VzPanel;
class VzProgressBar;
class itembox;
namespace platform {
class Image;
class Sprite;
} // namespace platform

// The HUD's player frame (portrait, experience bar, HP and MP orbs, fight
// score) and target frame (name, level, HP bar and text, portrait, a boss's
// drops) with its target menu. The HUD gives it the controls of its layout
// by id and asks it to show what the world handler and the creatures report.
class HudFrames {
public:
    // The HUD's controls this uses, by layout id.
    struct Controls {
        std::shared_ptr<VzPanel> portrait;                     // 44
        std::shared_ptr<VzProgressBar> expBar;                 // 86
        std::shared_ptr<VzLabel> expText;                      // 253
        std::shared_ptr<VzProgressBar> hpBar, mpBar;           // 39, 40 (hidden)
        std::shared_ptr<VzAnimation> hpOrb, mpOrb;             // 380, 381
        std::shared_ptr<VzPanel> fightHolder;                  // 367
        std::shared_ptr<VzPanel> target;                       // 148
        std::shared_ptr<VzPanel> targetPortrait;               // 149
        std::shared_ptr<VzPanel> badge;                        // 150
        std::shared_ptr<VzLabel> targetLevel;                  // 151
        std::shared_ptr<VzProgressBar> targetHp;               // 152
        std::shared_ptr<VzLabel> targetName;                   // 153
        std::shared_ptr<VzLabel> targetHpText;                 // 154
        std::shared_ptr<VzPanel> topIcons;                     // 155
        std::shared_ptr<VzPanel> menu;                         // 180
        // The menu's entries by id: 181 to 185, 293 and 423 (may be missing).
        std::vector<std::shared_ptr<VzButton>> menuEntries;
    };
    // What the frames ask of the rest of the HUD.
    struct Hooks {
        std::function<std::shared_ptr<BaseCreature>()> target; // control.Target
        std::function<bool()> namesHidden;                     // control.isDBQB
        std::function<void()> toggleTopIcons;                  // the top-icon toggle
        std::function<bool(const platform::Sprite&)> onStage;  // the frame shows on screen
    };

    HudFrames(Controls controls, Hooks hooks);
    ~HudFrames();

    const Controls& controls() const { return c_; }

    // ---- player frame
    static int portraitNumber(int job, int sex) { return job + (sex == 2 ? 3 : 0); }
    void setFace(int job, int sex);
    void setMyBaseAbility(double nowExp, double maxExp);
    void setMyExpbar(double value, double maxValue);
    double getExpValue() const;
    double getExpMaxValue() const;
    void setHpMpValue(int hp, int maxhp, int mp, int maxmp, bool boinit = false);
    // The visible share of an orb (0 to 1) as its cut says.
    static double orbShare(int value, int maxValue);
    void setFightImage(int num);
    int oldnum = 0;

    // ---- target frame
    // The HP text: "95000/12W", "15W/120W", "500/800".
    static std::string hpText(int64_t hp, int64_t maxhp);
    // The drop ids a boss shows: the first five of "a#b#c...".
    static std::vector<int> bossDrops(const std::string& dropid);
    void UpTargetdate();
    void setUserName(const std::string& strname);
    void setHPNumber(int64_t nNowhp, int64_t nMaxhp);
    void settargetnumHide(bool shown);
    // The boss-drop row and its slots.
    const std::shared_ptr<VzPanel>& bossicons() const { return bossicons_; }
    size_t bossSlotCount() const { return bossItems_.size(); }
    const std::vector<std::shared_ptr<itembox>>& bossSlots() const { return bossItems_; }
    // The portrait id the frame last asked for ("boss_2002", "bigman_2", "2001").
    const std::string& portraitId() const { return portraitId_; }

    // ---- target menu
    void setCheckname(const std::shared_ptr<BaseCreature>& targ = nullptr, const std::string& name = "");
    void Opencheck(bool b = false);
    void onClickIcon();
    void _ontargetOperation(int id);
    std::string m_strTargetName;

    // How requests leave (tests capture them); none: sent on the connection.
    static inline std::function<void(Struct&)> sendRequest;

private:
    void showPortrait(const std::shared_ptr<VzPanel>& panel, std::shared_ptr<platform::Image>& image,
                      const std::string& textureName, bool clearFirst);
    void cutOrb(const std::shared_ptr<VzAnimation>& orb, int value, int maxValue);
    void send(Struct& m);

    Controls c_;
    Hooks h_;
    std::shared_ptr<platform::Image> facePic_, targetPic_;
    std::shared_ptr<platform::Sprite> fightNumber_;
    std::shared_ptr<VzPanel> bossicons_;
    std::vector<std::shared_ptr<itembox>> bossItems_;
    std::string bossDropShown_;
    std::string portraitId_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace client
