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

namespace client {

std::shared_ptr<gamemap> gamemap::ins;

gamemap& gamemap::getme() {
    if (!ins) {
        ins = std::make_shared<gamemap>();
        ins->setName("gamemap");
        ins->initLayers();
        ins->readRuleLists();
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
}

platform::DisplayObject* gamemap::hitTest(platform::Point local) {
    if (!visible() || !touchable()) return nullptr;
    if (auto* hit = Sprite::hitTest(local)) return hit;
    return this;
}


void gamemap::Exit() {
    StandInCalls::note("gamemap.Exit");
    mapId_ = -1;
    Game::setMainPlayer(nullptr);
}

void gamemap::playBgSound() { StandInCalls::note("gamemap.playBgSound"); }

void gamemap::ChangeMap(const InitGameStageDecoder& msg) {
    StandInCalls::note("gamemap.ChangeMap");
    AvaterStageReadyEncoder::boisready = false;
    Brov_Main::ClientMapchangeComplete = false;
    MagicManager::getme().Clear();
    const int id = int(msg.location.GetInt("mapid"));
    const bool sameMap = Brov_Main::isReconnect && id == mapId_;
    mapId_ = id;
    if (!sameMap) Brov_Main::SetGameProgress(Brov_Main::PROG_LOADMAP);
    Brov_Main::SetGameProgress(Brov_Main::PROG_GAME);
    if (sameMap) Brov_Main::ClientMapchangeComplete = true;
    if (MsgProc_Login::boSendCreateRole) {
        MsgProc_Login::boSendCreateRole = false;
        StandInCalls::note("gamemap.reportCreatedRole");
        jwSdk::getMe().setExtRoleData();
        deviceInfo::setExtRoleData();
    }
}


void gamemap::testNpcPoint() {
    if (!AvaterStageReadyEncoder::boisready) return;
    StandInCalls::note("gamemap.testNpcPoint");
}

} // namespace client
