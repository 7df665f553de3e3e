#include "ui/magiccontainer.h"

#include "StructDefines/stItemBase.h"
#include "StructDefines/stSkillLvl.h"
#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "ui/lua/LuaScript.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {

magiccontainer::magiccontainer(std::shared_ptr<VzButton> button, std::shared_ptr<VzAnimation> animation)
    : button_(std::move(button)), animation_(std::move(animation)) {}

int magiccontainer::skillid() const { return skill_ ? skill_->skillid : 0; }

void magiccontainer::showPicture(const std::string& name) {
    if (!button_) return;
    if (name.empty()) {
        button_->setText("");
        return;
    }
    button_->setBgImage(name);
}

void magiccontainer::skillLvl(std::shared_ptr<stSkillLvl> skill) {
    skill_ = std::move(skill);
    if (skill_) item_.reset();
    setCount(0);
    colding_ = false;
    showPicture(skill_ ? "main_skillC_" + std::to_string(skill_->skillid) + "_1" : "");
    if (animation_) animation_->setVisible(skill_ && (skill_->boContinuousCasting() || skill_->isopen()));
}

void magiccontainer::itembase(std::shared_ptr<stItemBase> item) {
    item_ = std::move(item);
    if (item_) skill_.reset();
    colding_ = false;
    if (animation_) animation_->setVisible(false);
    showPicture(item_ ? "item_" + std::to_string(item_->icon) : "");
    if (!item_) setCount(0);
}

void magiccontainer::setCount(int count) {
    count_ = count;
    if (!button_) return;
    if (count > 0 && item_) {
        if (!countLabel_) {
            countLabel_ = std::make_shared<VzLabel>();
            countLabel_->setTextColor(0xFFFFFF);
            button_->addChild(countLabel_);
        }
        countLabel_->setText(std::to_string(count));
        countLabel_->setPosition(button_->width() - 24, button_->height() - 22);
        countLabel_->setVisible(true);
    } else if (countLabel_) {
        countLabel_->setVisible(false);
    }
}

void magiccontainer::setPosotion(float x, float y) {
    if (button_) button_->setPosition(x, y);
    if (animation_) animation_->setPosition(x, y);
}

float magiccontainer::x() const { return button_ ? button_->x() : 0; }
float magiccontainer::y() const { return button_ ? button_->y() : 0; }

void magiccontainer::startcolding() { colding_ = skill_ && skill_->isColdIng(); }

void magiccontainer::tapped() {
    if (isnoOpenflag) {
        if (skill_ && skill_->isColdIng())
            setServerGlobalStringMsg("技能CD中！", 6);
        else
            LuaScript::sendLuaPack("ZhuZaiSkillcontrol", "control`57");
        return;
    }
    if (onTap) onTap(*this);
}

void magiccontainer::dispose() {
    if (countLabel_) countLabel_->removeFromParent(true);
    countLabel_.reset();
    if (button_) button_->removeFromParent(true);
    if (animation_) animation_->removeFromParent(true);
    skill_.reset();
    item_.reset();
}

} // namespace client
