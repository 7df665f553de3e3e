#include "ui/login/loadmap.h"

#include "core/Game.h"

namespace client {

void loadmap::stoploading() {
    StandInCalls::note("loadmap.stoploading");
    setVisible(false);
    if (Game* game = Game::getme()) game->clearBackGround();
}

} // namespace client
