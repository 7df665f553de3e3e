#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "creatures/BaseCreature.h"

namespace client {

// A non-player character standing on the map: a green name, the quest mark of
// the current main quest, and a tap that asks the server to visit it.
class NPC : public BaseCreature {
public:
    NPC();

    // Taps within this many ms of the last visit request send nothing.
    static constexpr uint32_t kVisitGuardMs = 600;

    std::shared_ptr<platform::Image> m_QuestImage;
    bool isQuest = false;
    uint32_t m_nLastClickNpcTime = 0;
    int nhpH = 0;
    int npcIndex = 1;
    std::string npcStruct;
    float m_fNameWidth = 0;

    const stMotionInfo* getMotionInfo() const override { return stMotionInfo::npcRow(m_nDress); }
    void onTouched() override;
    void setNameImage() override;
    void nameLocation() override;
    void setImageLayer() override;
    void update(uint32_t now) override;
    void draw() override;
    void dispose() override;
    bool isQuestNpc() override;
    void queststruct();

    static std::string packPath(int dress) { return "npc/npc_" + std::to_string(dress) + ".vmpk"; }
    static std::string atlasKey(int dress, const std::string& action, int digit);
};

} // namespace client
