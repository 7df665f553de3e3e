/*
 * Turns the server's creation and removal messages into the creatures of the current map and
 * answers lookups about them. Creation messages wait in a queue, one per temp id, until Process
 * builds them within the frame's time, or until a lookup by id or NPC type needs one sooner.
 * AddCreature builds or updates the object from its message, and Add files a new one in the
 * indexes that share one function-local Index. Remove undoes that filing, and a map change clears
 * the indexes and the outdated part of the queue. The searches walk the two NowProcess sets and
 * measure from the main player's cell.
 */
#include "core/CreatureManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "MsgDefines/AvaterInSightCreationDecoder.h"
#include "MsgDefines/AvaterInSightDecreationDecoder.h"
#include "MsgDefines/AvaterstMapCreateMonster.h"
#include "MsgDefines/AvaterstMapCreatePlayer.h"
#include "MsgDefines/stMapCreatePet.h"
#include "core/Brov_Main.h"
#include "core/Game.h"
#include "core/gamemap.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "creatures/Monster.h"
#include "creatures/NPC.h"
#include "creatures/Player.h"
#include "engine/StageEngine.h"
#include "ui/setting/stUserSettingsEndecoder.h"

namespace client {

// byId holds shared pointers, while byName, npcByType, byCell and seqOf hold raw ones that keep
// nothing alive. A creature therefore has to leave all the raw indexes before its last shared
// pointer goes, or a later lookup would follow a dangling pointer.
struct CreatureManager::Index {
    std::unordered_map<uint32_t, Ptr> byId;
    // Every creature registered under a name, oldest first: the name finds the
    // one registered last, and removing one keeps the others.
    std::unordered_map<std::string, std::vector<BaseCreature*>> byName;
    std::unordered_map<int, std::vector<BaseCreature*>> npcByType;
    std::unordered_map<uint64_t, std::vector<BaseCreature*>> byCell;
    // Gives the key under which a creature sits in NowProcessPlayer or NowProcessCreature. It also
    // serves as the test for being registered, which addCreatureXY relies on.
    std::unordered_map<const BaseCreature*, uint64_t> seqOf;
    // One creation message per temp id, with the count of map entries
    // received when it came (gamemap::entriesReceived).
    struct Queued {
        std::unique_ptr<Struct> msg;
        uint64_t entry = 0;
    };
    // Ordered by temp id, so Process builds the lowest id first, whatever the order of arrival.
    std::map<uint32_t, Queued> queue;
    uint64_t nextSeq = 1;
};

CreatureManager::Index& CreatureManager::index() {
    static Index i;
    return i;
}

namespace {

// Packs a cell into one key, x in the upper 32 bits and y in the lower: (3, 5) gives 3 * 2^32 + 5
// = 12884901893. Going through uint32_t keeps a negative y from spreading its sign bits over the x
// half.
uint64_t cellKey(int x, int y) { return uint64_t(uint32_t(x)) << 32 | uint32_t(y); }

// Removes the first match only and keeps the order of the rest, which matters because the lookups
// take the front or the back of these lists.
template <class V>
void eraseOne(std::vector<V>& list, const V& v) {
    auto it = std::find(list.begin(), list.end(), v);
    if (it != list.end()) list.erase(it);
}

BaseCreature* mainPlayerRaw() { return Game::hasMainPlayer() ? &Game::mainPlayer() : nullptr; }

uint32_t queuedId(const Struct& m) { return uint32_t(m.GetInt("dwTmpId")); }

// Drops everything up to and including the first ']': "[a]b" gives "b". Text without a bracket
// comes back whole.
std::string afterBracket(const std::string& text) {
    const size_t p = text.find(']');
    return p == std::string::npos ? text : text.substr(p + 1);
}

bool isRoleModel(int typeId) {
    const auto& list = mydb_gamecfg::mydb_monster_RoleModel_Array;
    return std::find(list.begin(), list.end(), int64_t(typeId)) != list.end();
}

// A null result makes AddCreature drop the message. Type 0 is built only for the newer message
// format. Types 3 and 4 become a Player object when the type id is in the role-model table, so the
// C++ class alone does not tell a player from a monster.
std::shared_ptr<BaseCreature> makeOfType(int type, int typeId, bool newFormat) {
    switch (type) {
    case 0:
        if (!newFormat) return nullptr;
        return std::make_shared<Player>();
    case 1: return std::make_shared<Player>();
    case 2: return std::make_shared<NPC>();
    case 3:
    case 4:
        if (isRoleModel(typeId)) return std::make_shared<Player>();
        return std::make_shared<Monster>();
    default: return nullptr;
    }
}

// Only ever sets the flags, never clears them, and the callers run it just for newly made
// creatures. It must come after the feature has been applied, since the row is looked up by the
// creature's own m_dwCretTypeId.
void markFromMonsterRow(BaseCreature& c, int type) {
    if (type != 3) return;
    BdfRow row = mydb_gamecfg::mydb_monster_data_get(c.m_dwCretTypeId);
    if (!row) return;
    if (row.get("isboss").equalsNumber(15)) c._iscollection = true;
    if (row.get("noboss").equalsNumber(1)) c._isboss = true;
}

} // namespace

// Accepts only text that is a number to its end: "12a" stops after two of three characters and
// gives 0, as do empty and out-of-range texts. "-1" wraps to 4294967295, so the signed and
// unsigned spellings of an id meet. A result of 0 cannot be told apart from the id 0.
uint32_t CreatureManager::idOf(const std::string& text) {
    if (text.empty()) return 0;
    try {
        size_t used = 0;
        const long long v = std::stoll(text, &used);
        if (used != text.size()) return 0;
        return uint32_t(int64_t(v));
    } catch (...) {
        return 0;
    }
}

// Takes ownership. The two in-sight message kinds go back through StructBase::putMsg; any other
// kind is cleared and then freed when the parameter goes out of scope.
void CreatureManager::recycle(std::unique_ptr<Struct> message) {
    if (!message) return;
    if (message->cmd() == AvaterInSightCreationDecoder::value || message->cmd() == AvaterInSightDecreationDecoder::value)
        StructBase::putMsg(std::move(message));
    else
        message->Clear();
}

// ---------------------------------------------------------------- queue

void CreatureManager::onGetAddCreatureMsg(std::unique_ptr<Struct> message) {
    if (!message) return;
    const uint32_t id = queuedId(*message);
    auto& q = index().queue;
    // The stamp later lets resetForMapChange tell messages meant for an earlier map from those
    // that already belong to the new one.
    const uint64_t entry = gamemap::entriesReceived();
    auto it = q.find(id);
    if (it != q.end()) {
        // The newest message for an id wins. The older one is recycled unread, and the stamp is
        // renewed together with the message.
        recycle(std::move(it->second.msg));
        it->second = {std::move(message), entry};
    } else {
        q.emplace(id, Index::Queued{std::move(message), entry});
    }
}

void CreatureManager::onGetRemoveCreatureMsg(std::unique_ptr<AvaterInSightDecreationDecoder> message) {
    if (!message) return;
    auto& q = index().queue;
    // The waiting creation has to go first. Otherwise the Get in RemoveCreature would build the
    // creature from the queue just to dispose of it.
    auto it = q.find(uint32_t(message->GetInt("dwTmpId")));
    if (it != q.end()) {
        recycle(std::move(it->second.msg));
        q.erase(it);
    }
    RemoveCreature(std::move(message));
}

void CreatureManager::RemoveCreature(std::unique_ptr<AvaterInSightDecreationDecoder> message) {
    if (!message) return;
    // Get also looks in the queue, so a creature still waiting there is built here and disposed of
    // at once. Leaving the indexes is left to dispose(); Remove is not called from here.
    if (auto c = Get(std::to_string(uint32_t(message->GetInt("dwTmpId"))))) c->dispose();
    StructBase::putMsg(std::move(message));
}

void CreatureManager::Process() {
    auto& q = index().queue;
    if (q.empty()) return;
    // While a map loads the queue waits: what it holds may be for a map after
    // this one, and what is created now would be cleared with this map.
    if (Brov_Main::g_gameProc != Brov_Main::PROG_GAME) return;
    auto* engine = StageEngine::current();
    if (!engine) return;
    const int budget = engine->averageFrameTime;
    // Time is checked before each message, not during it, so one slow creation can overrun the
    // budget. A frame that has already used up its average time creates nothing, and the rest
    // waits for the next call.
    while (!q.empty() && engine->frameElapsed() <= budget) {
        auto it = q.begin();
        std::unique_ptr<Struct> m = std::move(it->second.msg);
        // The entry must be gone before AddCreature runs, because that calls Get with the same id.
        // Get would otherwise find the entry with its message already moved out and dereference
        // null.
        q.erase(it);
        AddCreature(*m);
        recycle(std::move(m));
    }
}

size_t CreatureManager::queuedCount() { return index().queue.size(); }

// ---------------------------------------------------------------- creation

void CreatureManager::setCreatureName(BaseCreature& c) {
    std::string name;
    // The generator table's name counts only if its row belongs to the current map, and a monster
    // row, when there is one, overrides it. The name is then cut at the first underscore, so
    // "Wolf_2" becomes "Wolf".
    if (auto* gen = mydb_gamecfg::mydb_npcgen_tbl_map_byid.find(HashKey(int64_t(c.m_dwCretTypeId))))
        if (*gen && gamemap::ins && (*gen)->mapid == gamemap::ins->mapId()) name = (*gen)->npcname;
    if (BdfRow row = mydb_gamecfg::mydb_monster_data_get(c.m_dwCretTypeId)) name = row.get("name").asText();
    const size_t cut = name.find('_');
    if (cut != std::string::npos) name = name.substr(0, cut);
    c.set_m_szName(name);
}

// The caller keeps the message and recycles it afterwards. The result is null when the message
// makes no creature: a blocked cell, a type that is not built, a hidden hero or an unknown
// command. An id that is already registered updates the existing object instead of making a second
// one.
CreatureManager::Ptr CreatureManager::AddCreature(Struct& message) {
    const int number = message.cmd();
    const uint32_t id = queuedId(message);
    MainPlayer* me = Game::hasMainPlayer() ? &Game::mainPlayer() : nullptr;
    const int heroRule = gamemap::ins ? gamemap::ins->ishideheroMap : 0;
    Ptr c;
    int x = 0, y = 0, lifestate = 0;

    if (number == AvaterInSightCreationDecoder::value) {
        auto& m = static_cast<AvaterInSightCreationDecoder&>(message);
        const int typeId = int(m.feature.GetInt("dwCretTypeId"));
        x = int(m.location.GetInt("ncurx"));
        y = int(m.location.GetInt("ncury"));
        // A type id of -1 stands for an obstacle: the cell is closed to walking and no creature is
        // made.
        if (typeId == -1) {
            if (gamemap::ins) gamemap::ins->blockWalkCell(x, y);
            return nullptr;
        }
        const int type = int(m.feature.GetInt("btCretType"));
        c = Get(std::to_string(id));
        if (c && c->m_szTmpID.empty()) c.reset();
        const bool fresh = !c;
        if (fresh) c = makeOfType(type, typeId, false);
        if (!c) return nullptr;
        const std::string ext = m.GetString("szExtShowName");
        if (!ext.empty()) c->extName = afterBracket(ext);
        c->set_m_szName(m.GetString("szShowName"));
        if (auto* p = dynamic_cast<Player*>(c.get()); p && !ext.empty()) {
            // The whole text is compared with the main player's name, bracket part included: 2
            // marks the player's own, 1 somebody else's. Map rule 1 hides those of others and rule
            // 2 hides all. The object may be one registered earlier, so it is disposed of rather
            // than just dropped.
            p->m_ishero = me && ext == me->m_szName ? 2 : 1;
            if ((heroRule == 1 && p->m_ishero != 2) || heroRule == 2) {
                c->dispose();
                return nullptr;
            }
        }
        lifestate = int(m.GetInt("lifestate"));
        c->set_m_nDir(int(m.GetInt("btDir")));
        c->m_szTmpID = std::to_string(id);
        c->m_nMapId = int(m.location.GetInt("mapid"));
        c->m_nMapX = x;
        c->m_nMapY = y;
        c->setPosition(float(x * BaseCreature::CELL_W), float(y * BaseCreature::CELL_H));
        c->setNewMapXY(x, y);
        const int state = lifestate == 1 ? enumCreature::STATE_DIE : enumCreature::STATE_STAND;
        c->SetMotionFrame(state);
        c->set_m_nLevel(int(m.GetInt("lvl")));
        c->featureChanged(m.feature);
        if (fresh) markFromMonsterRow(*c, type);
        c->SetMotionFrame(state, true);
        c->HealthChange(int(m.GetInt("nNowHp")), int(m.GetInt("nMaxHp")), int(m.GetInt("nNowMp")),
                        int(m.GetInt("nMaxMp")));
        // The first argument is the maximum less the current value: with a maximum of 100 and 30
        // now, 70 is passed. The other message format does the same below.
        if (auto* p = dynamic_cast<Player*>(c.get()))
            p->NeigongChange(int(m.GetInt("nMaxNG") - m.GetInt("nNowNG")), int(m.GetInt("nMaxNG")));
    } else if (number == AvaterstMapCreateMonster::value || number == AvaterstMapCreatePlayer::value ||
               number == stMapCreatePet::value) {
        NewCreatureFeature* feature = nullptr;
        if (number == AvaterstMapCreateMonster::value) feature = &static_cast<AvaterstMapCreateMonster&>(message).feature;
        else if (number == AvaterstMapCreatePlayer::value) feature = &static_cast<AvaterstMapCreatePlayer&>(message).feature;
        else feature = &static_cast<stMapCreatePet&>(message).feature;
        const int typeId = int(feature->cretType.GetInt("dwCretTypeId"));
        const int type = int(feature->cretType.GetInt("btCretType"));
        x = int(message.GetInt("ncurx"));
        y = int(message.GetInt("ncury"));
        if (typeId == -1) {
            if (gamemap::ins) gamemap::ins->blockWalkCell(x, y);
            return nullptr;
        }
        // The same map rule for role-model pets, with ownership decided by the master's name. It
        // is checked before the lookup, so no object has been made yet that would need disposing
        // of.
        if (number == stMapCreatePet::value && type == enumCreature::TYPE_PET && isRoleModel(typeId)) {
            const bool own = me && message.GetString("szMasterName") == me->m_szName;
            if ((heroRule == 1 && !own) || heroRule == 2) return nullptr;
        }
        c = Get(std::to_string(id));
        if (c && c->m_szTmpID.empty()) c.reset();
        const bool fresh = !c;
        if (fresh) c = makeOfType(type, typeId, true);
        if (!c) return nullptr;
        c->extName = number == stMapCreatePet::value ? afterBracket(message.GetString("szMasterName")) : std::string();
        c->set_m_nDir(int(message.GetInt("btDir")));
        c->m_szTmpID = std::to_string(id);
        // This format is read without a map id of its own, so the creature gets the current map's,
        // or 0 when there is no map.
        c->m_nMapId = gamemap::ins ? gamemap::ins->mapId() : 0;
        c->m_nMapX = x;
        c->m_nMapY = y;
        c->setPosition(float(x * BaseCreature::CELL_W), float(y * BaseCreature::CELL_H));
        c->setNewMapXY(x, y);
        c->newFeatureChanged(*feature);
        if (fresh) markFromMonsterRow(*c, type);
        // The tables only fill gaps: a name or a non-zero level already on the creature stays.
        if (c->m_szName.empty()) setCreatureName(*c);
        if (c->m_nLevel == 0)
            if (BdfRow row = mydb_gamecfg::mydb_monster_data_get(c->m_dwCretTypeId))
                c->set_m_nLevel(int(row.get("level").asInt()));
        // Read from the creature, not from the message, so this has to stay after
        // newFeatureChanged.
        lifestate = c->m_nLifestate;
        c->SetMotionFrame(lifestate == 1 ? enumCreature::STATE_DIE : enumCreature::STATE_STAND, true);
        if (number == AvaterstMapCreatePlayer::value) {
            c->HealthChange(int(message.GetInt("nNowHp")), int(message.GetInt("nMaxHp")), int(message.GetInt("nNowMp")),
                            int(message.GetInt("nMaxMp")));
            if (auto* p = dynamic_cast<Player*>(c.get()))
                p->NeigongChange(int(message.GetInt("nNeigongmax") - message.GetInt("nNeigongnum")),
                                 int(message.GetInt("nNeigongmax")));
        } else {
            c->HealthChange(int(message.GetInt("nNowHp")), int(message.GetInt("nMaxHp")), 0, 0);
        }
    } else {
        return nullptr;
    }

    // Add refuses an id that is already registered, so an updated creature is not drawn or given a
    // shadow twice. For a new one whose id is the main player's remembered target, the hit target
    // is tied to the new object, or dropped along with the remembered id if it arrives dead.
    if (Add(c)) {
        if (gamemap::ins) gamemap::ins->AddDrawCreature(c.get());
        c->addShadow();
        if (me && !me->m_szTargetTmpID.empty() && idOf(me->m_szTargetTmpID) == id) {
            if (lifestate == 1) {
                me->setHitTarget(nullptr);
                me->m_szTargetTmpID.clear();
            } else {
                me->setHitTarget(c);
            }
        }
    }
    return c;
}

// ---------------------------------------------------------------- indexes

bool CreatureManager::Add(const Ptr& c) {
    if (!c) return false;
    auto& i = index();
    // Id, name, type and cell are read from the creature at this moment, so they must be set
    // before Add is called.
    const uint32_t id = idOf(c->m_szTmpID);
    if (i.byId.count(id)) return false;
    i.byId.emplace(id, c);
    i.byName[c->m_szName].push_back(c.get());
    if (c->isNPC()) i.npcByType[c->m_dwCretTypeId].push_back(c.get());
    const uint64_t seq = i.nextSeq++;
    i.seqOf[c.get()] = seq;
    (c->isPlayer() ? NowProcessPlayer : NowProcessCreature).emplace(seq, c);
    // A creature registered while standing on a cell is filed there.
    if (!c->isMainPlayer() && !(c->m_nNewMapX == 0 && c->m_nNewMapY == 0)) {
        auto& set = i.byCell[cellKey(c->m_nNewMapX, c->m_nNewMapY)];
        if (std::find(set.begin(), set.end(), c.get()) == set.end()) set.push_back(c.get());
    }
    return true;
}

void CreatureManager::Remove(const std::string& tmpId) {
    auto& i = index();
    const uint32_t id = idOf(tmpId);
    auto it = i.byId.find(id);
    if (it == i.byId.end()) return;
    // This copy keeps the object alive while the indexes let go of it; raw is used down to the
    // last line.
    Ptr c = it->second;
    i.byId.erase(it);
    BaseCreature* raw = c.get();
    // Every list is searched instead of the one for the current name, because the name may have
    // changed since Add filed it; AddCreature renames a creature it updates.
    for (auto n = i.byName.begin(); n != i.byName.end();) {
        eraseOne(n->second, raw);
        n = n->second.empty() ? i.byName.erase(n) : std::next(n);
    }
    for (auto n = i.npcByType.begin(); n != i.npcByType.end();) {
        eraseOne(n->second, raw);
        n = n->second.empty() ? i.npcByType.erase(n) : std::next(n);
    }
    // Only the current cell is looked up. Code that moves a creature must take it off the old cell
    // with the old coordinates, or its raw pointer stays behind there.
    removeCreatureXY(raw, raw->m_nNewMapX, raw->m_nNewMapY);
    if (auto s = i.seqOf.find(raw); s != i.seqOf.end()) {
        NowProcessPlayer.erase(s->second);
        NowProcessCreature.erase(s->second);
        i.seqOf.erase(s);
    }
    raw->clearShadow();
}

// More than a lookup: a queued message for this id is built on the spot, which changes the indexes
// and the NowProcess sets. Do not call it while iterating over any of them. The result can still
// be null if the message makes no creature.
CreatureManager::Ptr CreatureManager::Get(const std::string& tmpId) {
    auto& i = index();
    const uint32_t id = idOf(tmpId);
    if (auto it = i.byId.find(id); it != i.byId.end()) return it->second;
    if (i.queue.empty()) return nullptr;
    auto q = i.queue.find(id);
    if (q == i.queue.end()) return nullptr;
    std::unique_ptr<Struct> m = std::move(q->second.msg);
    i.queue.erase(q);
    Ptr c = AddCreature(*m);
    recycle(std::move(m));
    return c;
}

CreatureManager::Ptr CreatureManager::GetByName(const std::string& name) {
    auto& i = index();
    auto it = i.byName.find(name);
    if (it == i.byName.end() || it->second.empty()) return nullptr;
    // Of several creatures with one name the one registered last is returned. Names still waiting
    // in the queue are not searched.
    return Get(it->second.back()->m_szTmpID);
}

CreatureManager::Ptr CreatureManager::GetNpcByID(int typeId) {
    auto& i = index();
    if (auto it = i.npcByType.find(typeId); it != i.npcByType.end() && !it->second.empty())
        return Get(it->second.back()->m_szTmpID);
    // With no registered NPC of this type, the queue is searched in temp id order and the first
    // message with the type id is built at once. Erasing the entry invalidates the iterator, so
    // the loop has to be left right there.
    for (auto q = i.queue.begin(); q != i.queue.end(); ++q) {
        Struct& m = *q->second.msg;
        int id = 0;
        if (m.cmd() == AvaterInSightCreationDecoder::value)
            id = int(static_cast<AvaterInSightCreationDecoder&>(m).feature.GetInt("dwCretTypeId"));
        else if (m.cmd() == AvaterstMapCreateMonster::value)
            id = int(static_cast<AvaterstMapCreateMonster&>(m).feature.cretType.GetInt("dwCretTypeId"));
        else if (m.cmd() == AvaterstMapCreatePlayer::value)
            id = int(static_cast<AvaterstMapCreatePlayer&>(m).feature.cretType.GetInt("dwCretTypeId"));
        else if (m.cmd() == stMapCreatePet::value)
            id = int(static_cast<stMapCreatePet&>(m).feature.cretType.GetInt("dwCretTypeId"));
        if (id != typeId) continue;
        std::unique_ptr<Struct> msg = std::move(q->second.msg);
        i.queue.erase(q);
        Ptr c = AddCreature(*msg);
        recycle(std::move(msg));
        return c;
    }
    return nullptr;
}

BaseCreature* CreatureManager::GetPlayerXY(int x, int y) {
    auto& i = index();
    auto it = i.byCell.find(cellKey(x, y));
    // The creature filed on the cell first wins. The pointer does not own, so it must not be kept
    // beyond the creature's removal. The main player is never found this way, as it is not filed
    // by cell.
    return it == i.byCell.end() || it->second.empty() ? nullptr : it->second.front();
}

void CreatureManager::addCreatureXY(BaseCreature* c, int x, int y) {
    // (0, 0) counts as having no position, so nothing is filed on that cell.
    if (!c || c->isMainPlayer() || (x == 0 && y == 0)) return;
    // Only registered creatures are filed; Add files one registered later.
    auto& i = index();
    if (!i.seqOf.count(c)) return;
    auto& set = i.byCell[cellKey(x, y)];
    if (std::find(set.begin(), set.end(), c) == set.end()) set.push_back(c);
}

void CreatureManager::removeCreatureXY(BaseCreature* c, int x, int y) {
    if (!c || c->isMainPlayer()) return;
    auto& i = index();
    auto it = i.byCell.find(cellKey(x, y));
    if (it == i.byCell.end()) return;
    eraseOne(it->second, c);
    // Empty lists are dropped so that the map does not grow with every cell ever walked on.
    if (it->second.empty()) i.byCell.erase(it);
}

void CreatureManager::Clear() {
    auto& i = index();
    // The main player is not disposed of, yet its index entries are cleared with the rest, so it
    // has to be registered again through Add afterwards.
    BaseCreature* me = mainPlayerRaw();
    // Disposing takes entries out of the index: walk a copy of what was registered.
    std::vector<Ptr> all;
    all.reserve(i.byId.size());
    for (auto& [id, c] : i.byId)
        if (c.get() != me) all.push_back(c);
    for (auto& c : all) {
        c->clearShadow();
        c->dispose();
    }
    i.byId.clear();
    i.byName.clear();
    i.npcByType.clear();
    i.byCell.clear();
    i.seqOf.clear();
    NowProcessPlayer.clear();
    NowProcessCreature.clear();
}

void CreatureManager::resetForMapChange(uint64_t entry) {
    Clear();
    auto& q = index().queue;
    for (auto it = q.begin(); it != q.end();) {
        // With entry 3, a message stamped 2 is recycled and one stamped 3 stays, to be built once
        // the new map is running.
        if (it->second.entry < entry) {
            recycle(std::move(it->second.msg));
            it = q.erase(it);
        } else {
            ++it;
        }
    }
}

size_t CreatureManager::size() { return index().byId.size(); }

// Players come first, then the other creatures. The result is a copy holding shared pointers, so a
// caller may remove creatures while walking it.
std::vector<CreatureManager::Ptr> CreatureManager::values() {
    std::vector<Ptr> out;
    for (auto* set : {&NowProcessPlayer, &NowProcessCreature})
        for (auto& [seq, c] : *set) out.push_back(c);
    return out;
}

// ---------------------------------------------------------------- searches

double CreatureManager::measure(int dx, int dy, double rate) {
    // Rate 2 gives the squared distance with no root taken, so limits compared with it are squares
    // too: an offset of (3, 4) measures 25, and a limit of 25 just excludes it. At rate 1 the same
    // offset measures 7. Converting to double first avoids integer overflow.
    if (rate == 2) return double(dx) * dx + double(dy) * dy;
    return std::pow(std::abs(double(dx)), rate) + std::pow(std::abs(double(dy)), rate);
}

namespace {

struct Origin {
    int x = 0, y = 0;
    std::string name;
};

// Without a main player there is no point to measure from, and the searches built on this return
// nothing.
std::optional<Origin> origin() {
    if (!Game::hasMainPlayer()) return std::nullopt;
    const MainPlayer& me = Game::mainPlayer();
    return Origin{me.m_nNewMapX, me.m_nNewMapY, me.m_szName};
}

// Rules out the dead, anything bearing the main player's name, role-model creatures whose master
// id is not "0", and, if the user setting blocks it, those with dress 10006.
bool passesTargetFilter(const BaseCreature& c, const Origin& o) {
    if (c.isDead()) return false;
    if (c.m_szName == o.name) return false;
    if (c.isMonsterPlayer() && dynamic_cast<const Player*>(&c) && c.m_nMasterTmpID != "0") return false;
    if (c.m_nDress == 10006 && stUserSettingsEndecoder::settinginfo.boBlockSummon()) return false;
    return true;
}

template <class Pred>
CreatureManager::Ptr nearest(const CreatureManager::Set& set, double bound, double rate, Pred pred) {
    auto o = origin();
    if (!o) return nullptr;
    CreatureManager::Ptr best;
    for (auto& [seq, c] : set) {
        if (!pred(*c, *o)) continue;
        const double m = CreatureManager::measure(c->m_nNewMapX - o->x, c->m_nNewMapY - o->y, rate);
        // The bound shrinks to each better match, so it is both the limit and the best so far. The
        // strict comparison excludes the limit itself and keeps the earlier creature on a tie.
        if (m < bound) {
            bound = m;
            best = c;
        }
    }
    return best;
}

} // namespace

std::vector<CreatureManager::Ptr> CreatureManager::GetNearByPlayerLst(int range) {
    std::vector<Ptr> out;
    auto o = origin();
    if (!o) return out;
    for (auto& [seq, c] : NowProcessPlayer) {
        if (!c->isPlayer() || c->m_szName == o->name) continue;
        if (measure(c->m_nNewMapX - o->x, c->m_nNewMapY - o->y, 2) < range) out.push_back(c);
    }
    return out;
}

std::vector<int> CreatureManager::GetNearByGroupIdLst(int range) {
    std::vector<int> out;
    auto o = origin();
    if (!o) return out;
    for (auto& [seq, c] : NowProcessPlayer) {
        // Group 0 means no group. The main player is not left out here, so its own group id can be
        // in the result, and each id is listed once.
        if (!c->isPlayer() || c->m_nGroupID == 0) continue;
        if (measure(c->m_nNewMapX - o->x, c->m_nNewMapY - o->y, 2) >= range) continue;
        if (std::find(out.begin(), out.end(), c->m_nGroupID) == out.end()) out.push_back(c->m_nGroupID);
    }
    return out;
}

CreatureManager::Ptr CreatureManager::GetNearByTargetByName(int range) {
    // The conditional yields a temporary copy in both cases, and the reference keeps it alive for
    // the whole search. With an empty list nothing matches.
    const auto& hunt = Game::hasMainPlayer() ? Game::mainPlayer().m_sFindMonster : std::vector<std::string>{};
    return nearest(NowProcessCreature, range, 2, [&](const BaseCreature& c, const Origin& o) {
        if (!(c.isMonster() || c.isMonsterPlayer()) || c.isDead() || c.m_szName == o.name) return false;
        return std::find(hunt.begin(), hunt.end(), c.m_szName) != hunt.end();
    });
}

CreatureManager::Ptr CreatureManager::GetNearByTarget(int range) {
    return nearest(NowProcessCreature, range, 2, [](const BaseCreature& c, const Origin& o) {
        return (c.isMonster() || c.isMonsterPlayer()) && passesTargetFilter(c, o);
    });
}

// The range must be in the units of the rate, as measure returns them; with rate 2 this gives the
// same result as GetNearByTarget.
CreatureManager::Ptr CreatureManager::GetNearByMonTarget(int range, double rate) {
    return nearest(NowProcessCreature, range, rate, [](const BaseCreature& c, const Origin& o) {
        return (c.isMonster() || c.isMonsterPlayer()) && passesTargetFilter(c, o);
    });
}

CreatureManager::Ptr CreatureManager::GetNearByPlayerTarget(int range, double rate) {
    return nearest(NowProcessPlayer, range, rate,
                   [](const BaseCreature& c, const Origin& o) { return c.isPlayer() && passesTargetFilter(c, o); });
}

} // namespace client
