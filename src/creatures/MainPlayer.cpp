#include "creatures/MainPlayer.h"

#include "core/StandInCalls.h"

namespace client {

void MainPlayer::ClearnData() { StandInCalls::note("MainPlayer.ClearnData"); }

void MainPlayer::onTouch(float, float, bool) { StandInCalls::note("MainPlayer.onTouch"); }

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
