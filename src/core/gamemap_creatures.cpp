// The map view's creature rows and layers.
#include <algorithm>

#include "core/CreatureManager.h"
#include "core/Game.h"
#include "core/gamemap.h"
#include "creatures/MainPlayer.h"
#include "creatures/Player.h"
#include "magicsystem/MagicManager.h"

namespace client {

void gamemap::dispose() {
    if (disposed()) return;
    for (auto* layer : {&m_GroundMagicLayer, &m_LayerMagicLayer, &m_MagicLayer})
        if (*layer && (*layer)->parent() == this) (*layer)->removeFromParent();
    for (auto* layer : {&stMapItem::g_GroundItemSprite, &stMapItem::g_GroundItemNameSprite})
        if (*layer && (*layer)->parent() == this) (*layer)->removeFromParent();
    platform::Sprite::dispose();
}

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
    // The row layers of the dead and the living never take touches (the game
    // root finds the touched creature itself); the others do.
    for (auto* layer : {&BaseCreatureShadow, &m_DeadCreatureLayer, &m_GroundMagicLayer, &m_LayerMagicLayer,
                        &m_CreatureLayer, &BaseCreatureName, &BaseCreatureBlood, &m_MagicLayer}) {
        (*layer)->setTouchable(layer != &m_CreatureLayer && layer != &m_DeadCreatureLayer);
        addChild(*layer);
        if (layer == &m_LayerMagicLayer) { // ground items lie over the ground effects, under the living
            stMapItem::ensureLayers();
            addChild(stMapItem::g_GroundItemSprite);
            addChild(stMapItem::g_GroundItemNameSprite);
        }
    }
}

namespace {

// Collects, in display order, the creatures of a row container standing in
// the new one's column; once `keep` of them are collected the first (the
// oldest there) leaves the display.
std::shared_ptr<BaseCreature> thinRow(platform::Sprite& row, const BaseCreature& newcomer, int keep) {
    if (row.numChildren() <= gamemap::ROW_THINNING_LIMIT) return nullptr;
    std::shared_ptr<BaseCreature> first;
    int collected = 0;
    for (int i = 0; i < row.numChildren(); ++i) {
        auto c = std::static_pointer_cast<BaseCreature>(row.getChildAt(i));
        if (c->m_nMapX != newcomer.m_nMapX) continue;
        if (!first) first = c;
        if (++collected == keep) return first;
    }
    return nullptr;
}

} // namespace

void gamemap::AddDrawCreature(BaseCreature* creature) {
    if (!creature || creature->disposed()) return;
    ensureCreatureLayers();
    auto self = std::static_pointer_cast<BaseCreature>(creature->sharedFromThis());
    if (!self) return;
    thinned_.erase(creature);
    const int y = creature->m_nMapY;
    std::shared_ptr<platform::Sprite> row;
    int keep = 0;
    if (creature->isDead()) {
        auto& slot = deadRows_[y];
        if (!slot) {
            slot = platform::Sprite::create();
            slot->setTouchable(false);
        }
        row = slot;
        keep = 3;
    } else {
        auto& slot = livingRows_[y];
        if (!slot) {
            // Rows stay sorted by their number so that a nearer row covers a
            // farther one, whichever was made first.
            slot = platform::Sprite::create();
            slot->setName("row_" + std::to_string(y));
            auto next = livingRows_.upper_bound(y);
            const int at = next == livingRows_.end() ? m_CreatureLayer->numChildren()
                                                     : m_CreatureLayer->getChildIndex(next->second.get());
            m_CreatureLayer->addChildAt(slot, at < 0 ? m_CreatureLayer->numChildren() : at);
        }
        row = slot;
        keep = 4;
    }
    if (creature->parent() != row.get()) {
        creature->removeFromParent();
        creature->showShadow(true);
        row->addChild(self);
        if (auto out = thinRow(*row, *creature, keep)) {
            out->showShadow(false);
            out->removeFromParent();
            thinned_.insert(out.get());
        }
    }
    if (creature->isDead() && !row->parent()) m_DeadCreatureLayer->addChild(row);
}

void gamemap::RemoveDrawCreature(BaseCreature* creature) {
    if (!creature) return;
    thinned_.erase(creature);
    if (!m_CreatureLayer) return;
    platform::DisplayObjectContainer* row = creature->parent();
    if (!row) return;
    if (row->parent() == m_DeadCreatureLayer.get()) {
        creature->removeFromParent();
        // An empty dead row leaves the layer but stays for reuse.
        if (row->numChildren() == 0) row->removeFromParent();
    } else if (row->parent() == m_CreatureLayer.get()) {
        creature->removeFromParent();
        if (row->numChildren() == 0) {
            for (auto it = livingRows_.begin(); it != livingRows_.end(); ++it)
                if (it->second.get() == row) {
                    auto keepAlive = it->second;
                    livingRows_.erase(it);
                    keepAlive->removeFromParent();
                    break;
                }
        }
    }
}

void gamemap::ClearDrawCreature() {
    thinned_.clear();
    playerQueue_.clear();
    creatureQueue_.clear();
    if (!m_CreatureLayer) return;
    for (auto& [y, row] : deadRows_) row->removeChildren();
    m_DeadCreatureLayer->removeChildren();
    m_CreatureLayer->removeChildren();
    for (auto& [y, row] : livingRows_) row->removeChildren();
    livingRows_.clear();
}

bool gamemap::inDrawRow(const BaseCreature* creature) const {
    if (!creature || !m_CreatureLayer || !creature->parent()) return false;
    const auto* layer = creature->parent()->parent();
    return layer == m_CreatureLayer.get() || layer == m_DeadCreatureLayer.get();
}

bool gamemap::keepsDrawRow(const BaseCreature* creature) const {
    return inDrawRow(creature) || thinned_.count(creature) != 0;
}

void gamemap::updateCreatures(uint32_t now) {
    auto me = Game::hasMainPlayer() ? Game::mainPlayerPtr() : nullptr;
    if (me) me->update(now);
    UpdateMap(now);
    Player::mClothesTypes.clear();
    Player::mWeaponTypes.clear();
    // Spell effects advance with the creatures, before the other players.
    if (m_MagicLayer) MagicManager::getme().UpdateMagic(now);
    // A creature may leave (too far away) during its update: walk a copy.
    std::vector<std::shared_ptr<BaseCreature>> all;
    all.reserve(CreatureManager::size());
    for (auto* set : {&CreatureManager::NowProcessPlayer, &CreatureManager::NowProcessCreature})
        for (auto& [raw, c] : *set)
            if (c.get() != me.get()) all.push_back(c);
    for (auto& c : all)
        if (!c->disposed()) c->update(now);
    if (playerQueue_.empty())
        for (auto& [raw, c] : CreatureManager::NowProcessPlayer)
            if (c.get() != me.get()) playerQueue_.push_back(c);
    if (creatureQueue_.empty())
        for (auto& [raw, c] : CreatureManager::NowProcessCreature)
            if (c.get() != me.get()) creatureQueue_.push_back(c);
}

int gamemap::drawQueuedCreatures(int64_t budget) {
    int drawn = 0;
    for (auto* queue : {&playerQueue_, &creatureQueue_}) {
        while (!queue->empty() && (frameUsed() <= budget - 3 || drawn < 3)) {
            auto c = queue->front().lock();
            queue->pop_front();
            if (!c || c->disposed()) continue;
            c->draw();
            ++drawn;
        }
    }
    return drawn;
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
