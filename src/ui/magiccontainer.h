#pragma once
#include <functional>
#include <memory>
#include <string>

namespace client {

class VzButton;
class VzAnimation;
class VzLabel;
class stSkillLvl;
struct stItemBase;
namespace platform {
class Image;
}

// One button of the HUD's skill wheel (or its equipment-skill button): it
// shows what a shortcut row holds (a learnt skill or a quick item), the
// cooldown as one of 73 sweep frames, an item's count and the ring around the
// active skill, and turns a tap into the request that skill's rule asks for,
// the use of a quick item, or, on an empty button, the shortcut editor.
//
// A plain object wrapping the button: the wheel positions and disposes it.
class magiccontainer {
public:
    // The cooldown frames: "control_circle_0" .. "control_circle_72" of this atlas.
    static constexpr const char* COOL_ATLAS = "ui_control";

    magiccontainer(std::shared_ptr<VzButton> button, std::shared_ptr<VzAnimation> ring);
    ~magiccontainer();
    magiccontainer(const magiccontainer&) = delete;
    magiccontainer& operator=(const magiccontainer&) = delete;

    void skillLvl(std::shared_ptr<stSkillLvl> record);
    const std::shared_ptr<stSkillLvl>& skillLvl() const { return m_skill; }
    const std::shared_ptr<stSkillLvl>& skill() const { return m_skill; }
    void itembase(std::shared_ptr<stItemBase> row);
    const std::shared_ptr<stItemBase>& Itembaseinfo() const { return m_item; }
    void Itembaseinfo(std::shared_ptr<stItemBase> row) { m_item = std::move(row); }
    // The kind flag: true after an item (or none) was set, false after a skill.
    bool ContainerType() const { return m_kindItem; }
    void ContainerType(bool item) { m_kindItem = item; }
    bool empty() const { return !m_skill && !m_item; }
    // The equipment-skill button: a tap asks the server to cast, never opens the editor.
    bool isnoOpenflag = false;

    void setCount(int n);
    int count() const { return m_countValue; }
    int skillid() const;
    const std::shared_ptr<VzButton>& button() const { return m_button; }
    const std::shared_ptr<VzAnimation>& animation() const { return m_ring; }
    void setPosotion(float x, float y);
    float x() const;
    float y() const;
    void dispose();

    void startcolding();
    void stopcolding();
    bool colding() const { return m_ticking; }
    // Shows the cooldown frame of an angle in whole degrees.
    void drawsector(int angle);
    // The frame shown ("" when none) and whether the ring runs.
    const std::string& coolFrame() const { return m_coolFrame; }
    bool ringRunning() const;
    const std::string& iconName() const { return m_iconName; }
    std::string countText() const;

    // The tap (what a touch on the button does).
    void tapped();

    // The frame of a running cooldown: elapsed / length of a full circle, in
    // whole degrees, then divided by 5 and rounded (halves up).
    static int frameOf(int64_t elapsedMs, int64_t lengthMs);

    // Opens the shortcut editor (the character window's skill tab); the HUD
    // sets it when it builds its wheel. Throwing reports the failure.
    static inline std::function<void()> openEditor;

private:
    void tick();
    void setIcon(const std::string& atlas, const std::string& name, const std::string& fallback = "");
    void clearIcon();
    void showRing(bool on);
    void skillRule(int id);

    std::shared_ptr<VzButton> m_button;
    std::shared_ptr<VzAnimation> m_ring;
    std::shared_ptr<platform::Image> m_icon, m_cool;
    std::shared_ptr<VzLabel> m_count;
    std::shared_ptr<stSkillLvl> m_skill;
    std::shared_ptr<stItemBase> m_item;
    std::string m_iconName, m_coolFrame;
    bool m_ticking = false;
    bool m_kindItem = false;
    int m_countValue = 0;
    bool m_ringOn = false;
};

} // namespace client
