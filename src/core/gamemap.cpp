#include "core/gamemap.h"

#include "core/Game.h"
#include "core/StandInCalls.h"

namespace client {

std::shared_ptr<gamemap> gamemap::ins;

gamemap& gamemap::getme() {
    if (!ins) {
        ins = std::make_shared<gamemap>();
        ins->setName("gamemap");
    }
    return *ins;
}

void gamemap::update() {}

platform::DisplayObject* gamemap::hitTest(platform::Point local) {
    if (!visible() || !touchable()) return nullptr;
    if (auto* hit = Sprite::hitTest(local)) return hit;
    return this;
}

void gamemap::ClearMapRoadPoint() { StandInCalls::note("gamemap.ClearMapRoadPoint"); }

void gamemap::Exit() {
    StandInCalls::note("gamemap.Exit");
    Game::setMainPlayer(nullptr);
}

void gamemap::playBgSound() { StandInCalls::note("gamemap.playBgSound"); }

} // namespace client
