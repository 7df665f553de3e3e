// The map view's creature rows and layers.
#include <algorithm>

#include "core/CreatureManager.h"
#include "core/Game.h"
#include "core/gamemap.h"
#include "creatures/MainPlayer.h"
#include "creatures/Player.h"
#include "magicsystem/MagicManager.h"

namespace client {

void gamemap::ensureCreatureLayers() {
    if (m_CreatureLayer) return;
    BaseCreatureShadow = platform::Sprite::create();
    m_DeadCreatureLayer = platform::Sprite::create();
    m_CreatureLayer = platform::Sprite::create();
    BaseCreatureName = platform::Sprite::create();
    BaseCreatureBlood = platform::Sprite::create();
    // Spell effects: ground effects and the lower halves of explosions under
    // the living creatures, flights and explosions over everything.
    auto& magic = MagicManager::getme();
    m_GroundMagicLayer = magic.g_GroundMagicSprite;
    m_LayerMagicLayer = magic.g_LayerMagicSprite;
    m_MagicLayer = MagicManager::getmePtr();
    for (auto* layer : {&BaseCreatureShadow, &m_DeadCreatureLayer, &m_GroundMagicLayer, &m_LayerMagicLayer,
                        &m_CreatureLayer, &BaseCreatureName, &BaseCreatureBlood, &m_MagicLayer}) {
        (*layer)->setTouchable(layer == &m_CreatureLayer);
        addChild(*layer);
        if (layer == &m_DeadCreatureLayer) { // ground items lie under the living
            stMapItem::ensureLayers();
            addChild(stMapItem::g_GroundItemSprite);
            addChild(stMapItem::g_GroundItemNameSprite);
        }
    }
}

void gamemap::AddDrawCreature(BaseCreature* creature) {
    if (!creature || creature->disposed()) return;
    ensureCreatureLayers();
    auto self = std::static_pointer_cast<BaseCreature>(creature->sharedFromThis());
    if (!self) return;
    auto& row = creature->isDead() ? m_DeadCreatureLayer : m_CreatureLayer;
    if (creature->parent() == row.get()) return;
    creature->removeFromParent();
    // Farther rows first, so that nearer creatures stand in front.
    int at = row->numChildren();
    for (int i = 0; i < row->numChildren(); ++i) {
        auto* other = static_cast<BaseCreature*>(row->getChildAt(i).get());
        if (other->m_nMapY > creature->m_nMapY) {
            at = i;
            break;
        }
    }
    row->addChildAt(self, at);
}

void gamemap::RemoveDrawCreature(BaseCreature* creature) {
    if (!creature || !m_CreatureLayer) return;
    if (creature->parent() == m_CreatureLayer.get() || creature->parent() == m_DeadCreatureLayer.get())
        creature->removeFromParent();
}

bool gamemap::inDrawRow(const BaseCreature* creature) const {
    return creature && m_CreatureLayer &&
           (creature->parent() == m_CreatureLayer.get() || creature->parent() == m_DeadCreatureLayer.get());
}

void gamemap::updateCreatures(uint32_t now) {
    auto me = Game::hasMainPlayer() ? Game::mainPlayerPtr() : nullptr;
    if (me) {
        me->update(now);
        me->draw();
    }
    Player::mClothesTypes.clear();
    Player::mWeaponTypes.clear();
    // A creature may leave (too far away) during its update: walk a copy.
    std::vector<std::shared_ptr<BaseCreature>> all;
    all.reserve(CreatureManager::size());
    for (auto* set : {&CreatureManager::NowProcessPlayer, &CreatureManager::NowProcessCreature})
        for (auto& [raw, c] : *set)
            if (c.get() != me.get()) all.push_back(c);
    for (auto& c : all) {
        if (c->disposed()) continue;
        c->update(now);
        if (!c->disposed()) c->draw();
    }
}

} // namespace client

namespace client {

void gamemap::blockWalkCell(int x, int y) {
    if (stARoadPoint* cell = getmapcellinfo(x, y)) cell->chflag &= ~1;
}

bool gamemap::cellShaded(int x, int y) const {
    const stARoadPoint* cell = getmapcellinfo(x, y);
    return cell && (cell->chflag & 16) != 0;
}

} // namespace client
