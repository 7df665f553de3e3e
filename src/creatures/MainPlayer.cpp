#include "creatures/MainPlayer.h"

#include "core/StandInCalls.h"

namespace client {

void MainPlayer::ClearnData() { StandInCalls::note("MainPlayer.ClearnData"); }

void MainPlayer::onTouch(float, float, bool) { StandInCalls::note("MainPlayer.onTouch"); }

void MainPlayer::walkto(int x, int y, bool) {
    StandInCalls::note("MainPlayer.walkto(" + std::to_string(x) + "," + std::to_string(y) + ")");
}

void MainPlayer::ClickSTOP() { StandInCalls::note("MainPlayer.ClickSTOP"); }

void MainPlayer::SetAutoAttack(int) {
    StandInCalls::note("MainPlayer.SetAutoAttack");
    m_boAutoAttack = !m_boAutoAttack;
}

void MainPlayer::stopSutoAttack() {
    StandInCalls::note("MainPlayer.stopSutoAttack");
    m_boAutoAttack = false;
    m_pHitTarget.reset();
}

} // namespace client
