/*
 * Slides NPC panels in and out, and decides when the player has walked too far for one to stay.
 * Showing stores an anchor cell and moves the panel from x = -width() to 0; hiding moves it back
 * and destroys it in the callback at the end of that move. The isclosing flag marks the time in
 * between, and showing, hiding, the distance check and the callback all consult it.
 */
#include "questMsg/NpcSidePanel.h"

#include <cstdlib>

#include "component/VzUIManager.h"
#include "core/CreatureManager.h"
#include "core/Game.h"
#include "creatures/BaseCreature.h"
#include "creatures/MainPlayer.h"
#include "ui/control.h"

namespace client {

namespace {
constexpr const char* kDistanceRule[] = {"npcdialog",        "randomStarDialog", "randomStarOver",
                                         "activenpcNormalDialog", "tongtianTarDialog", "zhuanshengsdialog",
                                         "miningDialog",     "youlitaskdialog",  "weektaskdialog",
                                         "lymg_npcDialog"};
} // namespace

void NpcSidePanel::rememberAnchor()
{
    // With neither the NPC nor a main player to be found, the previous anchor stays as it was.
    if (auto npc = CreatureManager::GetNpcByID(anchorNpc())) {
        anchor_ = {npc->m_nMapX, npc->m_nMapY};
        return;
    }
    if (Game::hasMainPlayer()) anchor_ = {Game::mainPlayer().m_nNewMapX, Game::mainPlayer().m_nNewMapY};
}

void NpcSidePanel::setVisible(bool v)
{
    if (disposed()) return;
    if (v) {
        rememberAnchor();
        if (isclosing) {
            // Shown again while it slides out: it comes back instead of
            // being destroyed with what it now shows.
            isclosing = false;
            stopMove();
            moveTo(0, 0);
            return;
        }
        if (shownOrLoading()) return;
        VzDialog::setVisible(true);
        setPosition(-width(), 0);
        moveTo(0, 0);
        return;
    }
    if (!shownOrLoading() || isclosing) return;
    setY(0);
    isclosing = true;
    // The callback holds the panel weakly, so a pending slide neither keeps it alive nor touches
    // it once it is gone.
    std::weak_ptr<VzDialog> weak = std::static_pointer_cast<VzDialog>(sharedFromThis());
    moveTo(-width(), 0, kSlideOutMs, [weak] {
        auto me = weak.lock();
        if (!me || me->disposed() || !me->isclosing) return;
        me->isclosing = false;
        if (control::instance) control::instance->ClosethisDialog(me.get());
        else me->Close();
    });
}

void NpcSidePanel::CheckNpcDialog()
{
    if (isclosing || !visible() || !Game::hasMainPlayer()) return;
    const MainPlayer& me = Game::mainPlayer();
    // Each axis counts alone: from anchor (50, 50) the panel stays at (55, 55) and leaves at (56,
    // 50).
    if (std::abs(me.m_nNewMapX - anchor_.first) >= kLeaveCells || std::abs(me.m_nNewMapY - anchor_.second) >= kLeaveCells)
        setVisible(false);
}

void NpcSidePanel::checkAll()
{
    for (const char* name : kDistanceRule)
        if (auto d = std::dynamic_pointer_cast<NpcSidePanel>(VzUIManager::creategetmeDialog(name))) d->CheckNpcDialog();
}

} // namespace client
