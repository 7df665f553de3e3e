/*
 * Turns spell requests into pooled effect objects and keeps them until they have finished. The
 * document's sections are static maps that the effects read too, so they must be loaded before the
 * first effect is made. Creation fills in an effect, enters its first phase and puts it into one
 * of two lists. UpdateMagic then steps both lists, and drawMagic hands finished effects back to
 * the pool and draws the others from queues that may outlast a frame. An effect can ask for
 * further effects in the middle of its own update, so the lists may grow during a pass.
 */
#include "magicsystem/MagicManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>

#include "core/CreatureManager.h"
#include "core/Game.h"
#include "creatures/MainPlayer.h"
#include "engine/AssetManager.h"
#include "engine/StageEngine.h"
#include "platform/Log.h"

namespace client {

namespace {

constexpr const char* kTag = "MagicManager";

// Holds the one manager. It is empty until getmePtr is first called and again after reset, so code
// here tests it before use.
std::shared_ptr<MagicManager>& slot() {
    static std::shared_ptr<MagicManager> m;
    return m;
}

// Cell centre in map pixels. A cell far off any map (a server's bad value)
// stands a billion pixels out, as every other pixel position of an effect is
// cut, so the effect's own offsets from it cannot overflow either.
int centreOf(int cell, int size)
{
    constexpr int64_t kEdge = 1'000'000'000;
    // The product is taken in 64 bits, as a large cell number times the cell size would overflow
    // an int. With a size of 40, cell 3 gives 3 * 40 + 20 = 140.
    return int(std::clamp<int64_t>(int64_t(cell) * size + size / 2, -kEdge, kEdge));
}
int centreX(int x) { return centreOf(x, stMagicInfo::kCellW); }
int centreY(int y) { return centreOf(y, stMagicInfo::kCellH); }

// Reads the number at the front of the text and ignores what follows: " 3x" gives 3. Text without
// a leading number, an empty text and a number too large for an int give 0. Spaces are skipped by
// hand because from_chars does not skip them.
int toInt(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() ? v : 0;
}

// Empty without a main player, so callers must not take an empty source id for the main player's.
std::string mainPlayerId() { return Game::hasMainPlayer() ? Game::mainPlayer().szTmpID() : std::string(); }

// The values of an entry: its attributes, and child elements holding text.
MagicManager::Row readEntry(const pugi::xml_node& node) {
    MagicManager::Row row;
    for (const auto& a : node.attributes()) row[a.name()] = a.value();
    // Attributes are stored first and win: a child element is taken while its name is still free,
    // so of two children with the same name the first counts.
    for (const auto& c : node.children())
        if (c.type() == pugi::node_element && !row.count(c.name())) row[c.name()] = c.child_value();
    return row;
}

} // namespace

// The two extra sprites are created here but not added as children. They have to be put on the
// display tree separately from the manager, or ground effects and lower pictures stay unseen.
MagicManager::MagicManager()
    : g_GroundMagicSprite(platform::Sprite::create()), g_LayerMagicSprite(platform::Sprite::create()) {
    setTouchable(false);
    g_GroundMagicSprite->setTouchable(false);
    g_LayerMagicSprite->setTouchable(false);
}

MagicManager& MagicManager::getme() { return *getmePtr(); }

std::shared_ptr<MagicManager> MagicManager::getmePtr() {
    if (!slot()) slot() = std::make_shared<MagicManager>();
    return slot();
}

// Clear must come before clearMagicInfo: it moves the listed effects into the pool, which is then
// disposed as a whole. In the other order those effects would stay behind in the pool.
void MagicManager::reset() {
    if (slot()) slot()->Clear();
    slot().reset();
    stMagicInfo::clearMagicInfo();
    for (auto* s : {&m_MagicFlyInfoXml, &m_MagicStartInfoXml, &m_MagicBombInfoXml, &m_MagicGroundInfoXml,
                    &m_MagicLastInfoXml, &m_MagicLockInfoXml})
        s->clear();
    m_boReady = false;
    random = nullptr;
}

int64_t MagicManager::now() { return StageEngine::getme().clock().nowMs(); }

// Finds the creature anew at each call instead of keeping a pointer, so an effect notices when its
// caster or target is gone. An empty id finds nothing.
std::shared_ptr<BaseCreature> MagicManager::creature(const std::string& tmpId) {
    if (tmpId.empty()) return nullptr;
    if (auto c = CreatureManager::Get(tmpId)) return c;
    if (Game::hasMainPlayer() && Game::mainPlayer().szTmpID() == tmpId) return Game::mainPlayerPtr();
    return nullptr;
}

// ---------------------------------------------------------------- the document

void MagicManager::InitMagicInfo() {
    if (m_boReady) return;
    auto* assets = AssetManager::current();
    auto doc = assets ? assets->getXml("magicinfo") : nullptr;
    if (!doc) platform::logError(kTag, "the effect document magicinfo is missing: no spell effects are shown");
    loadMagicInfo(doc.get());
}

void MagicManager::loadMagicInfo(const pugi::xml_document* doc) {
    // Set even when there is no document, so InitMagicInfo logs a missing one once and does not
    // try again until reset.
    m_boReady = true;
    const struct {
        const char* name;
        Section* section;
    } sections[] = {{"magicFly", &m_MagicFlyInfoXml},       {"magicStart", &m_MagicStartInfoXml},
                    {"magicBomb", &m_MagicBombInfoXml},     {"magicGround", &m_MagicGroundInfoXml},
                    {"magicLast", &m_MagicLastInfoXml},     {"magicLock", &m_MagicLockInfoXml}};
    const pugi::xml_node root = doc ? doc->document_element() : pugi::xml_node();
    for (const auto& s : sections) {
        // Cleared before the root is tested, so loading from no document also empties what an
        // earlier load left.
        s.section->clear();
        if (!root) continue;
        const pugi::xml_node node = root.child(s.name);
        if (!node) {
            platform::logError(kTag, std::string("magicinfo has no section ") + s.name + ": it counts as empty");
            continue;
        }
        for (const auto& e : node.children())
            if (e.type() == pugi::node_element) (*s.section)[e.name()] = readEntry(e);
    }
}

// Effect 1019 is looked up as "id_1019". The pointer leads into the section's map and holds until
// that section is loaded again or cleared.
const MagicManager::Row* MagicManager::entry(const Section& section, int id) {
    auto it = section.find("id_" + std::to_string(id));
    return it == section.end() ? nullptr : &it->second;
}

std::string MagicManager::text(const Row* row, const char* key) {
    if (!row) return {};
    auto it = row->find(key);
    return it == row->end() ? std::string() : it->second;
}

// Trailing text is ignored, so "12px" reads as 12. from_chars also accepts "inf" and "nan", which
// the finite test turns into 0. A null row gives 0 as well, so callers need not test for a missing
// entry.
double MagicManager::num(const Row* row, const char* key) {
    const std::string t = text(row, key);
    std::string_view s = t;
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || !std::isfinite(v)) return 0;
    return v;
}

// Cuts towards zero, 2.9 to 2 and -2.9 to -2. The clamp keeps the cast inside the range of an int.
int MagicManager::whole(const Row* row, const char* key) {
    const double v = num(row, key);
    return int(std::clamp(v, -2e9, 2e9));
}

// ---------------------------------------------------------------- creation

std::shared_ptr<stMagicInfo> MagicManager::CreateMagic(int nId, const std::string& stSourceId,
                                                       const std::string& stTargetId, int nTargetX, int nTargetY,
                                                       float nStartX, float nStartY, int nDir, int nDelay) {
    return createMagic(nId, stSourceId, stTargetId, nTargetX, nTargetY, nStartX, nStartY, nDir, nDelay, 0);
}

// The common path for outside requests, which come with combDepth 0, and for comb cells, which
// come from layComb one level deeper. An effect that ended during its first update is still
// returned, so a result need not be alive.
std::shared_ptr<stMagicInfo> MagicManager::createMagic(int nId, const std::string& stSourceId,
                                                       const std::string& stTargetId, int nTargetX, int nTargetY,
                                                       float nStartX, float nStartY, int nDir, int nDelay,
                                                       int combDepth) {
    if (nId == 0) return nullptr;
    const int64_t t = now();
    const bool mine = !stSourceId.empty() && stSourceId == mainPlayerId();
    // If someone else's effect 5 was made at 1000 ms, a repeat at 1200 is dropped and one at 1201
    // passes. A dropped repeat does not renew the stored time, so a steady stream is thinned out
    // and not silenced.
    if (auto it = magicdic.find(nId); it != magicdic.end() && t - it->second <= kRepeatGuardMs && !mine)
        return nullptr;
    magicdic[nId] = t;

    auto effect = stMagicInfo::getMagicInfo(nId);
    // The comb's cells are laid in addition to the effect itself, which goes on below with its own
    // flight or explosion. The cells enter the list before it.
    if (const Row* bomb = entry(m_MagicBombInfoXml, nId); bomb && isTrue(bomb, "isClonepcells"))
        layComb(*bomb, nId, stSourceId, stTargetId, nTargetX, nTargetY, nStartX, nStartY, nDir, combDepth);

    effect->nSourceId = stSourceId;
    effect->nTargetId = stTargetId;
    // A caster in sight overrides the start the caller gave; the effect then leaves from 60 pixels
    // above the caster's draw position. The given start is clamped because casting a float outside
    // an int's range is undefined.
    if (auto caster = MagicManager::creature(stSourceId)) {
        effect->nStartX = int(caster->nDrawX());
        effect->nStartY = int(caster->nDrawY() - 60);
    } else {
        effect->nStartX = int(std::clamp(nStartX, -1e9f, 1e9f));
        effect->nStartY = int(std::clamp(nStartY, -1e9f, 1e9f));
    }
    effect->nTargetX = nTargetX;
    effect->nTargetY = nTargetY;
    effect->m_nBeginProcessTime = t + nDelay;
    // A cell is a target unless the caller gave none (negative, or the (0, 0)
    // the spell message sends without a target); row 0 and column 0 are cells
    // like the others. Without a target the effect aims where it starts.
    effect->boHasTargetPoint = nTargetX >= 0 && nTargetY >= 0 && (nTargetX != 0 || nTargetY != 0);
    if (effect->boHasTargetPoint) {
        effect->nTargetPixelX = centreX(nTargetX);
        effect->nTargetPixelY = centreY(nTargetY);
    } else {
        effect->nTargetPixelX = effect->nStartX;
        effect->nTargetPixelY = effect->nStartY;
    }
    effect->boDrawFabao = nId >= 21000 && nId <= 21100;
    // SetToFly may run a first update or go straight on to the explosion. The ids, start, target
    // pixels, begin time and boDrawFabao are read on that way and must be set before it.
    effect->SetToFly();
    effect->nDir = nDir;
    // The id had nothing to show. The effect is not in a list yet, so it can go straight back to
    // the pool.
    if (effect->finished()) {
        stMagicInfo::disposeMagicinfo(effect);
        return nullptr;
    }
    m_vMagicList.push_back(effect);
    effect->Update(t);
    if (effect->finished()) return effect; // it ended in its first update; drawMagic returns it
    addChild(effect);
    return effect;
}

// "locals" holds cell offsets "dx*dy" parted by '#': "0*0#1*-1" around cell (10, 20) lays effects
// on (10, 20) and (11, 19). Each cell goes through createMagic, which comes back here if the
// cell's effect is a comb too. The chain of ids stops loops and the depth stops long nesting.
void MagicManager::layComb(const Row& bomb, int nId, const std::string& stSourceId, const std::string& stTargetId,
                           int nTargetX, int nTargetY, float nStartX, float nStartY, int nDir, int combDepth) {
    // With 7 laying 8 and 8 laying 7, the inner 7 still appears as an effect; it is its pattern
    // that is left out.
    if (std::find(combChain_.begin(), combChain_.end(), nId) != combChain_.end()) {
        platform::logWarn(kTag, "the comb pattern of effect " + std::to_string(nId) +
                                    " leads back to itself: its inner pattern is skipped");
        return;
    }
    if (combDepth >= kMaxCombDepth) {
        platform::logWarn(kTag, "comb patterns nest deeper than " + std::to_string(kMaxCombDepth) + " at effect " +
                                    std::to_string(nId) + ": the pattern is skipped");
        return;
    }
    int baseX = nTargetX, baseY = nTargetY;
    // Any non-empty value moves the pattern to the caster's cell; the text itself is not looked
    // at. If the caster is not in sight, the target cell stays the base.
    if (!text(&bomb, "islocalstart").empty()) {
        if (auto caster = MagicManager::creature(stSourceId)) {
            baseX = caster->m_nMapX;
            baseY = caster->m_nMapY;
        }
    }
    const int cellId = whole(&bomb, "cellsid");
    const int bound = whole(&bomb, "randomDelay");
    const std::string locals = text(&bomb, "locals");
    const std::string me = mainPlayerId();
    combChain_.push_back(nId);
    size_t from = 0;
    // The loop runs at least once, and an empty piece reads as offset (0, 0). An empty "locals"
    // therefore lays one effect on the base cell, and a '#' at the end adds one there.
    while (true) {
        const size_t hash = locals.find('#', from);
        const std::string_view piece =
            std::string_view(locals).substr(from, hash == std::string::npos ? std::string::npos : hash - from);
        const size_t star = piece.find('*');
        const int dx = toInt(piece.substr(0, star));
        const int dy = star == std::string_view::npos ? 0 : toInt(piece.substr(star + 1));
        double r = random ? random() : 0.0;
        if (!random) {
            static std::mt19937 gen{std::random_device{}()};
            r = std::uniform_real_distribution<double>(0.0, 1.0)(gen);
        }
        // A "randomDelay" of 500 and a random number of 0.5 start the cell 250 ms later. A
        // negative bound puts the start in the past, which means at once.
        const int delay = int(std::clamp(double(bound) * r, -1e9, 1e9));
        // The cells carry the main player's id as source, whoever cast the comb. The repeat guard
        // spares that id; otherwise cells after the first would be dropped, since they share one
        // effect id within a few ms. It also makes a cell's flight start at the main player.
        createMagic(cellId, me, stTargetId, baseX + dx, baseY + dy, nStartX, nStartY, nDir, delay, combDepth + 1);
        if (hash == std::string::npos) break;
        from = hash + 1;
    }
    combChain_.pop_back();
}

// The target is given in cells, although as floats. Beams pass neither the repeat guard nor the
// comb step, and they start at once because the begin time stays 0.
std::shared_ptr<stMagicInfo> MagicManager::CreateLockMagic(int nId, const std::string& stSourceId,
                                                           const std::string& stTargetId, float nTargetX,
                                                           float nTargetY, float nStartX, float nStartY, int nDir) {
    auto effect = stMagicInfo::getMagicInfo(nId);
    effect->nSourceId = stSourceId;
    effect->nTargetId = stTargetId;
    effect->nStartX = int(std::clamp(nStartX, -1e9f, 1e9f));
    effect->nStartY = int(std::clamp(nStartY, -1e9f, 1e9f));
    effect->nTargetX = int(std::clamp(nTargetX, -1e6f, 1e6f));
    effect->nTargetY = int(std::clamp(nTargetY, -1e6f, 1e6f));
    effect->nTargetPixelX = centreX(effect->nTargetX);
    effect->nTargetPixelY = centreY(effect->nTargetY);
    effect->boHasTargetPoint = true;
    // This runs a first update, which ends the beam if caster or target is not in sight. The
    // result is then null, just as for an id without a beam entry.
    effect->SetToLock();
    effect->nDir = nDir;
    if (effect->finished()) {
        stMagicInfo::disposeMagicinfo(effect);
        return nullptr;
    }
    m_vMagicList.push_back(effect);
    effect->Update(now());
    if (!effect->finished()) addChild(effect);
    return effect;
}

void MagicManager::CreateGroundMagic(int nId, int nTitleX, int nTitleY, int nTime, int nTempID, int nDelay) {
    if (nTime > 0) {
        for (size_t i = m_vGroundMagicList.size(); i-- > 0;) {
            auto old = m_vGroundMagicList[i];
            if (old->nID != nTempID) continue;
            m_vGroundMagicList.erase(m_vGroundMagicList.begin() + long(i));
            // The replaced effect must leave the draw queue too. Once in the pool it may be handed
            // out again, and a stale queue entry would then draw it in its new role.
            auto q = std::find(mProcessGroundMagicArray.begin(), mProcessGroundMagicArray.end(), old);
            if (q != mProcessGroundMagicArray.end()) mProcessGroundMagicArray.erase(q);
            stMagicInfo::disposeMagicinfo(old);
            break;
        }
    }
    auto effect = stMagicInfo::getMagicInfo(nId);
    // Set after getMagicInfo, which puts the alpha back to 1.
    effect->setAlpha(0.8f);
    effect->nID = nTempID;
    effect->nTargetX = nTitleX;
    effect->nTargetY = nTitleY;
    effect->SetToGroundStart();
    const Row* g = entry(m_MagicGroundInfoXml, nId);
    // A time of 3 becomes 3000 ms, capped so that large values fit an int. Without a time the
    // length is one run of the frames: 10 frames at 100 ms give 1000 ms.
    if (nTime > 0)
        effect->nLastTime = int(std::min<int64_t>(int64_t(nTime) * 1000, 2000000000));
    else if (num(g, "frame") > 0)
        effect->nLastTime = int(std::clamp(double(whole(g, "frame")) * whole(g, "interval"), 0.0, 2e9));
    const int64_t t = now();
    effect->m_nBeginProcessTime = t + nDelay;
    effect->nTargetPixelX = centreX(nTitleX);
    effect->nTargetPixelY = centreY(nTitleY);
    effect->boHasTargetPoint = true;
    if (effect->finished()) {
        stMagicInfo::disposeMagicinfo(effect);
        return;
    }
    m_vGroundMagicList.push_back(effect);
    // The phase entry above placed the effect before its target pixels were known. This update, or
    // the first one after the delay, moves it to its cell.
    effect->Update(t);
    if (!effect->finished()) g_GroundMagicSprite->addChild(effect);
}

// A match is searched from the oldest on. The effect stays in the list until drawMagic finds it
// finished, so a later call may still meet it and return true.
bool MagicManager::EndGroundMagic(int nTempID) {
    for (auto& e : m_vGroundMagicList) {
        if (e->nID != nTempID) continue;
        e->SetToGroundOut();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- passes

void MagicManager::UpdateMagic(int64_t nNow) {
    // Effects made during the pass (ground effects of explosions, return
    // flights) were updated when they were made.
    updatePass_.assign(m_vMagicList.begin(), m_vMagicList.end());
    updatePass_.insert(updatePass_.end(), m_vGroundMagicList.begin(), m_vGroundMagicList.end());
    // Works on a copy because an update can append to either list, which would invalidate an
    // iterator over the list itself.
    for (auto& e : updatePass_) e->Update(nNow);
    updatePass_.clear();
}

void MagicManager::drawQueue(std::deque<std::shared_ptr<stMagicInfo>>& queue) {
    auto& engine = StageEngine::getme();
    // With an average frame time of 33 the budget is 30 ms, and what is left waits for a later
    // frame. The time is tested before each drawing, so the last one may run over.
    const int64_t budget = int64_t(engine.averageFrameTime) - 3;
    while (!queue.empty() && engine.frameElapsed() <= budget) {
        auto e = std::move(queue.front());
        queue.pop_front();
        e->draw();
        ++drawnCount;
    }
}

void MagicManager::drawMagic() {
    auto refill = [this](std::vector<std::shared_ptr<stMagicInfo>>& list,
                         std::deque<std::shared_ptr<stMagicInfo>>& queue) {
        // A list is swept once its queue has run empty. Disposing earlier could put an effect into
        // the pool while the queue still holds it.
        if (!queue.empty()) return;
        // Going backwards, an erase does not shift the entries still to be visited. The queue is
        // thus filled newest first.
        for (size_t i = list.size(); i-- > 0;) {
            if (list[i]->finished()) {
                auto e = list[i];
                list.erase(list.begin() + long(i));
                stMagicInfo::disposeMagicinfo(e);
            } else {
                queue.push_back(list[i]);
                ++queuedCount;
            }
        }
    };
    refill(m_vMagicList, mProcessMagicArray);
    refill(m_vGroundMagicList, mProcessGroundMagicArray);
    // Ground effects come second, so they are the first to wait when a frame is short of time.
    drawQueue(mProcessMagicArray);
    drawQueue(mProcessGroundMagicArray);
}

// The queues are emptied as well, since they hold effects that are now in the pool. The repeat
// times in magicdic and the draw counters are kept.
void MagicManager::Clear() {
    removeChildren();
    for (auto& e : m_vMagicList) stMagicInfo::disposeMagicinfo(e);
    m_vMagicList.clear();
    g_GroundMagicSprite->removeChildren();
    for (auto& e : m_vGroundMagicList) stMagicInfo::disposeMagicinfo(e);
    m_vGroundMagicList.clear();
    mProcessMagicArray.clear();
    mProcessGroundMagicArray.clear();
}

// Orders by row, then by column, with -1 when a comes first: cell (5, 2) comes before (1, 3)
// because row 2 is less than row 3.
int MagicManager::groundmagicsort(const stMagicInfo& a, const stMagicInfo& b) {
    if (a.nTargetY != b.nTargetY) return a.nTargetY < b.nTargetY ? -1 : 1;
    if (a.nTargetX != b.nTargetX) return a.nTargetX < b.nTargetX ? -1 : 1;
    return 0;
}

} // namespace client
