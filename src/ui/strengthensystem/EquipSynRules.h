#pragma once
// How the synthesis dialog checks a recipe against the bag: which pieces it
// would consume, what each ingredient slot shows and whether anything is
// short. Kept apart from the dialog's controls so that the rules can be read
// (and timed) on their own; the dialog only shows what they give.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/BdfRow.h"
#include "engine/HashMap.h"

namespace client {

class stItem;

namespace eqsyn {

// A level_fixed recipe without shown items gets one empty slot per piece it
// consumes, at most this many: its count is a single number of the table, and
// a broken one would otherwise build millions of slots. Every listed entry of
// a recipe gets its slot.
constexpr size_t kMaxSlots = 8;

// One ingredient slot as the rules fill it.
struct Slot {
    int itemId = 0;       // the item shown; 0 shows an empty slot
    int count = 0;        // the item's own count (0: none shown)
    std::string tally;    // the count label's text ("" leaves it alone)
    bool hint = false;    // the put-in hint shows
    bool notOwned = false;
};

struct Evaluation {
    std::vector<Slot> slots;
    bool shortage = false;        // a requirement is unmet
    bool pending = true;          // a request may be sent (false: dropped)
    bool bagPick = false;         // the player picks the pieces in the bag picker
    int tier = -1;                // the wear tier of the pieces (level_fixed)
    std::vector<std::string> ids; // the chosen instance ids (not for bag picks)
};

// A piece of equipment of that wear tier, neither strengthened nor soul-injected.
bool eligible(const stItem& item, int tier);
// The wear tier of a level: 65 is 60.
inline int tierOf(int wearLevel) { return wearLevel / 10 * 10; }

using Bag = HashMap<std::shared_ptr<stItem>>;

// The pieces of the tier in bag order, as the bag picker lists them.
std::vector<std::shared_ptr<stItem>> eligiblePieces(const Bag& bag, int tier);

// The summed count of the bag's plain (not upgraded) items of a base id, and
// their instance ids in bag order; a count the server wrote below 1 adds nothing.
int64_t stock(const Bag& bag, int baseId);
std::vector<std::string> stockIds(const Bag& bag, int baseId);

// The ingredients of a recipe row against the bag, with the yuanbao the
// player holds (for recipes that cost yuanbao).
Evaluation evaluate(const BdfRow& row, const Bag& bag, int64_t yuanbao);

// The client pick of a level_fixed recipe on its own (what `evaluate` does for
// one): the pieces of `firstIds` first, then the others, in bag order.
Evaluation levelFixed(const Bag& bag, int tier, int64_t needCount, const std::vector<int>& firstIds,
                      const std::vector<std::pair<int, int>>& shown);

} // namespace eqsyn
} // namespace client
