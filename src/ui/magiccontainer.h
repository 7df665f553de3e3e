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

// One slot of the skill wheel (or the equipment skill button): its button and
// running-skill animation, and what it holds, a learnt skill or an item row.
// A skill shows the picture "main_skillC_<id>_1"; an item its icon and its
// bag count.
class magiccontainer {
public:
    magiccontainer(std::shared_ptr<VzButton> button, std::shared_ptr<VzAnimation> animation);

    const std::shared_ptr<VzButton>& button() const { return button_; }
    const std::shared_ptr<VzAnimation>& animation() const { return animation_; }

    void skillLvl(std::shared_ptr<stSkillLvl> skill);
    const std::shared_ptr<stSkillLvl>& skillLvl() const { return skill_; }
    void itembase(std::shared_ptr<stItemBase> item);
    const std::shared_ptr<stItemBase>& Itembaseinfo() const { return item_; }
    // True for an item slot.
    bool ContainerType() const { return item_ != nullptr; }
    bool empty() const { return !skill_ && !item_; }
    int skillid() const;

    // The item's bag count (shown above 0).
    void setCount(int count);
    int count() const { return count_; }
    void setPosotion(float x, float y);
    float x() const;
    float y() const;

    // Starts the cooldown display of the slot's skill.
    void startcolding();
    bool colding() const { return colding_; }

    // The equipment skill button: a tap asks the server to fire the skill.
    bool isnoOpenflag = false;

    // What a tap does (set by the HUD; the equipment button's own when unset).
    std::function<void(magiccontainer&)> onTap;
    // A tap on the slot's button.
    void tapped();

    void dispose();

private:
    void showPicture(const std::string& atlasTexture);

    std::shared_ptr<VzButton> button_;
    std::shared_ptr<VzAnimation> animation_;
    std::shared_ptr<stSkillLvl> skill_;
    std::shared_ptr<stItemBase> item_;
    std::shared_ptr<VzLabel> countLabel_;
    int count_ = 0;
    bool colding_ = false;
};

} // namespace client
