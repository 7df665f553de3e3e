/*
 * Creates the map view on first use and runs its frame: creatures move first, then the main
 * player, the spells, the tiles and the queued creatures are drawn within the frame's time budget.
 */
#include "core/gamemap.h"

#include "core/Brov_Main.h"
#include "core/Game.h"
#include "core/MsgProc_Login.h"
#include "creatures/MainPlayer.h"
#include "magicsystem/MagicManager.h"
#include "platform/Runtime.h"
#include "core/CreatureManager.h"
#include "engine/StageEngine.h"
#include "sdk/deviceInfo.h"
#include "sdk/jwSdk.h"
#include "ui/login/MsgDef/AvaterStageReadyEncoder.h"
#include "ui/login/MsgDef/InitGameStageDecoder.h"
#include "ui/control.h"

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
    // The modal cover under a dialog: the view behind it moves and redraws less often.
    const bool cover = control::instance && control::instance->bgPanelVisible();
    // Creatures move only when the frame has time to spare or few are in sight.
    if (!engine || engine->boFreeDraw || CreatureManager::size() < 20) {
        // Ends the whole frame, drawing included: under the cover, a call 60 ms after the last
        // move does nothing.
        if (cover && t - lastUpdate_ < 100) return;
        lastUpdate_ = t;
        updateCreatures(uint32_t(t));
    }
    if (cover && t - lastDraw_ < 500) return;
    lastDraw_ = t;
    if (Game::hasMainPlayer()) Game::mainPlayer().draw();
    // Read once, so the tile pass and the creature queue are held to the same limit.
    const int64_t b = frameBudget();
    if (m_MagicLayer) MagicManager::getme().drawMagic();
    // Over budget the tiles wait for a later frame, but the queue below still draws its minimum.
    if (frameUsed() <= b) draw();
    drawQueuedCreatures(b);
}

platform::DisplayObject* gamemap::hitTest(platform::Point local) {
    if (!visible() || !touchable()) return nullptr;
    // Children get the touch first; the view takes what they leave.
    if (auto* hit = Sprite::hitTest(local)) return hit;
    return this;
}


} // namespace client
