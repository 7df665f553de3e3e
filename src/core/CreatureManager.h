#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace client {

class BaseCreature;
class Struct;
class AvaterInSightDecreationDecoder;

// The registry of every creature in sight on the current map, the main
// player included: its indexes (temp id, name, NPC type id, cell), the two
// sets the map view updates and draws, the sight queue whose creation
// messages become creatures only while a frame's budget lasts (or at once
// when asked for), and the target searches.
//
// One temp id names a creature everywhere: the signed ids of the old sight
// messages and the unsigned ones of the new are both taken as the same
// unsigned 32-bit number, and a creature keeps it as unsigned decimal text.
class CreatureManager {
public:
    using Ptr = std::shared_ptr<BaseCreature>;
    // Registration order: iteration follows it, so ties between equal search
    // measures go to the creature registered first.
    using Set = std::map<uint64_t, Ptr>;

    // Players (type 1 when registered), the main player included; all others.
    static inline Set NowProcessPlayer;
    static inline Set NowProcessCreature;

    // Once per frame in the game state: creates queued creatures while the
    // frame's budget lasts.
    static void Process();
    static void onGetAddCreatureMsg(std::unique_ptr<Struct> message);
    static void onGetRemoveCreatureMsg(std::unique_ptr<AvaterInSightDecreationDecoder> message);
    static void RemoveCreature(std::unique_ptr<AvaterInSightDecreationDecoder> message);
    // Creates or updates a creature from a sight message (514, 572, 573, 574).
    static Ptr AddCreature(Struct& message);
    static bool Add(const Ptr& creature);
    static void Remove(const std::string& tmpId);
    static Ptr Get(const std::string& tmpId);
    static Ptr GetByName(const std::string& name);
    static Ptr GetNpcByID(int cretTypeId);
    static BaseCreature* GetPlayerXY(int x, int y);
    static void addCreatureXY(BaseCreature* creature, int x, int y);
    static void removeCreatureXY(BaseCreature* creature, int x, int y);
    // Disposes every creature but the main player and empties the indexes.
    static void Clear();
    // A map change: Clear, and of the sight queue what came before map entry
    // number `entry` is dropped (nothing of a map left appears on the next);
    // what came with or after it is for the map being entered and stays.
    // Without an entry (leaving the world) the whole queue goes.
    static void resetForMapChange(uint64_t entry = UINT64_MAX);
    static size_t size();
    static std::vector<Ptr> values();
    static size_t queuedCount();

    // ---- target searches around the main player's target cell
    static std::vector<Ptr> GetNearByPlayerLst(int range = 10000);
    static std::vector<int> GetNearByGroupIdLst(int range = 10000);
    static Ptr GetNearByTargetByName(int range = 10000);
    static Ptr GetNearByTarget(int range = 1000);
    static Ptr GetNearByMonTarget(int range = 1000, double rate = 2);
    static Ptr GetNearByPlayerTarget(int range = 1000, double rate = 2);
    // abs(dx)^rate + abs(dy)^rate; a distance too large to count stays the
    // largest (infinite) instead of wrapping around.
    static double measure(int dx, int dy, double rate);

    // Kept for the game root's tests: register and empty.
    static void insert(Ptr creature) { Add(creature); }
    static void clear() { resetForMapChange(); }

    // The key of a temp id given as text, signed or unsigned; 0 when it is no number.
    static uint32_t idOf(const std::string& text);

private:
    struct Index;
    static Index& index();
    static void recycle(std::unique_ptr<Struct> message);
    static void setCreatureName(BaseCreature& creature);
};

} // namespace client
