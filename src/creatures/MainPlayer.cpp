#include "creatures/MainPlayer.h"

#include <algorithm>
#include <cmath>

#include "MsgDefines/VisitNPCEncoder.h"
#include "core/StandInCalls.h"
#include "core/gamemap.h"
#include "ui/lua/LuaScript.h"
#include "ui/minimap/minimapDialog.h"
#include "ui/randomStar/randomStarDialog.h"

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

void MainPlayer::stopAllAutomaticAction() {
    m_sFindMonster.clear();
    m_boAutoAttack = false;
    m_boAutoQuest = false;
    minimapDialog::m_bGotofly = false;
    stopSutoAttack();
    m_boAutoRoad = false;
    ClickSTOP();
    randomStarDialog::m_boAutoTarget = false;
    if (gamemap::ins) gamemap::ins->ClearMapRoadPoint();
}

std::pair<float, float> MainPlayer::getdistance(float drawX, float) const {
    const float cells = std::abs(drawX - m_nDrawX) / float(CELL_W);
    const float v = std::clamp(1.f - (cells - 1.f) / 9.f, 0.f, 1.f);
    return {v, v};
}

std::pair<int, int> MainPlayer::GetFrontTitle(int dir, int steps) const {
    static constexpr int dx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    static constexpr int dy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
    const int d = std::clamp(dir, 0, 7);
    return {m_nMapX + dx[d] * steps, m_nMapY + dy[d] * steps};
}

void MainPlayer::sendclicknpc(int32_t dwid, int x, int y, int) {
    VisitNPCEncoder request;
    request.SetValue("dwtmpid", int64_t(dwid));
    request.SetValue("xDes", int64_t(x));
    request.SetValue("yDes", int64_t(y));
    if (sendRequest)
        sendRequest(request);
    else
        request.send();
}

} // namespace client
