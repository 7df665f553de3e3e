#pragma once
#include <memory>
#include <string>

#include "creatures/BaseCreature.h"

namespace client {

// Monsters, pets, collection objects and the summoned beast, drawn from one
// sprite pack per body picture. The health bar shows on the targeted monster
// only; the name shows while it is hurt or targeted, coloured by the level
// difference to the main player; bosses stand on an animated ring.
class Monster : public BaseCreature {
public:
    Monster();

    std::string firstName;
    bool isHideMasterName = false;
    int nhpH = 100;
    int selectCount = 1;
    float nScint = 0.8f;
    uint32_t oldTime = 0;
    std::shared_ptr<platform::Image> m_isBossImage;

    void set_m_szName(const std::string& name) override;
    const stMotionInfo* getMotionInfo() const override { return stMotionInfo::monsterRow(m_nDress); }
    void InitHpMpBar() override;
    void setHpMpImage() override;
    void setNameImage() override;
    void nameLocation() override;
    void setImageLayer() override;
    void update(uint32_t now) override;
    void draw() override;
    void dispose() override;
    void newFeatureChanged(NewCreatureFeature& feature) override;
    void featureChanged(const stCretFeature& feature) override;
    void isBossImg();

    // The name colour for a level difference (monster minus main player).
    static uint32_t levelColor(int difference);
    // "stand_30001": the action entry, the digit and the frame as four digits.
    static std::string frameName(const std::string& action, int digit, int frame);
    static std::string packPath(int dress) { return "monster/mon_" + std::to_string(dress) + ".vmpk"; }
    static std::string atlasKey(int dress, const std::string& action, int digit);
    // The action entry a monster draws for a state (hits by attack type, casts as hits).
    std::string drawAction() const;
    // The shown name text.
    std::string nameText() const;

private:
    bool nameShown() const;
    bool blockedFigure() const;
};

} // namespace client
