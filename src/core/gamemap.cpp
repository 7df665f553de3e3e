#include "core/gamemap.h"

#include "core/Brov_Main.h"
#include "core/Game.h"
#include "core/MsgProc_Login.h"
#include "core/StandInCalls.h"
#include "magicsystem/MagicManager.h"
#include "platform/Runtime.h"
#include "core/CreatureManager.h"
#include "engine/StageEngine.h"
#include "sdk/deviceInfo.h"
#include "sdk/jwSdk.h"
#include "ui/login/MsgDef/AvaterStageReadyEncoder.h"
#include "ui/login/MsgDef/InitGameStageDecoder.h"
#include "ui/minimap/minimapDialog.h"

namespace client {

std::shared_ptr<gamemap> gamemap::ins;

gamemap& gamemap::getme() {
    if (!ins) {
        ins = std::make_shared<gamemap>();
        ins->setName("gamemap");
        ins->initLayers();
        ins->readRuleLists();
        InitMapInfo();
    }
    return *ins;
}

void gamemap::update() {
    const int64_t t = platform::Runtime::installed() ? platform::Runtime::get().nowMs() : 0;
    StageEngine* engine = StageEngine::current();
    // Creatures move only when the frame has time to spare or few are in sight.
    if (!engine || engine->boFreeDraw || CreatureManager::size() < 20) {
        updateCreatures(uint32_t(t));
        UpdateMap(t);
    }
    // Spell effects advance on every pass and draw while the frame has time.
    if (m_MagicLayer) {
        MagicManager::getme().UpdateMagic(t);
        MagicManager::getme().drawMagic();
    }
    if (frameUsed() <= frameBudget()) draw();
    if (minimapDialog::isShown() && !m_APathList.empty()) minimapDialog::instance->drawRoute(m_APathList);
}

platform::DisplayObject* gamemap::hitTest(platform::Point local) {
    if (!visible() || !touchable()) return nullptr;
    if (auto* hit = Sprite::hitTest(local)) return hit;
    return this;
}


} // namespace client
