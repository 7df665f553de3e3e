/*
 * Checks one recipe row against the bag and the yuanbao held, and returns an Evaluation: the slots
 * to show, the item ids picked and whether something is short. evaluate() reads the row's kind and
 * hands over to idFixed, idRmbFixed or levelFixed; any other kind comes back as a shortage without
 * slots. The bag is only read, so each result is a snapshot that has to be worked out again once
 * the bag or the yuanbao changes. Malformed table text is logged or skipped, and the evaluation
 * goes on with what could be read.
 */
#include "ui/strengthensystem/EquipSynRules.h"

#include <algorithm>
#include <array>

#include "StructDefines/stItem.h"
#include "platform/Log.h"
#include "ui/DialogBits.h"
#include "ui/bag.h"

namespace client::eqsyn {

namespace {

constexpr const char* kTag = "equipsyn";
// The money slot of an id_rmb_fixed recipe shows this item id; its amount is compared with the
// yuanbao argument, not with the bag.
constexpr int kYuanbaoItem = 20;

// Tested per piece, since two pieces of one base id can differ in these counters. The recipes that
// name an item id do not ask it.
bool plain(const stItem& it) { return it.btStrengCount == 0 && it.btSoulCount == 0; }

// A zero or negative count gives 0, so such a stack can never lower a total.
int64_t units(const stItem& it) { return it.dwCount > 0 ? it.dwCount : 0; }

// On failure out keeps the caller's starting value. The text is read as an int, so callers can
// cast the result back to int without loss.
bool number(std::string_view s, int64_t& out)
{
    int v = 0;
    if (!bits::exactInt(s, v)) return false;
    out = v;
    return true;
}

// "id=count" entries joined by `sep`; an entry that is not two numbers is left out.
std::vector<std::pair<int, int>> pairs(std::string_view text, char sep)
{
    std::vector<std::pair<int, int>> out;
    // Empty text and "0" both mean no entries; leaving here keeps them from being logged as bad
    // ones.
    if (text.empty() || text == "0") return out;
    size_t bad = 0;
    for (const std::string& e : bits::cut(text, sep)) {
        const auto p = bits::cut(e, '=');
        int id = 0, n = 0;
        if (p.size() == 2 && bits::exactInt(p[0], id) && bits::exactInt(p[1], n)) out.emplace_back(id, n);
        else ++bad;
    }
    if (bad) platform::logWarn(kTag, std::to_string(bad) + " recipe entries are not an item id and a count");
    return out;
}

std::string tallyOf(int64_t have, int64_t need) { return std::to_string(have) + "/" + std::to_string(need); }

// The slots of a level_fixed recipe: the items it shows, or one empty slot
// with its hint per piece to consume.
std::vector<Slot> levelSlots(int64_t needCount, const std::vector<std::pair<int, int>>& shown)
{
    std::vector<Slot> slots;
    for (const auto& [id, n] : shown) {
        Slot s;
        s.itemId = id;
        s.count = n;
        slots.push_back(s);
    }
    if (shown.empty()) {
        // The count is one number of the table: it sizes the list of empty
        // slots only up to the bound.
        if (needCount > int64_t(kMaxSlots))
            platform::logWarn(kTag, "a level_fixed recipe consumes " + std::to_string(needCount) + " pieces; " +
                                        std::to_string(kMaxSlots) + " slots are shown");
        // A count of 3 gives three hint slots; zero or less gives none, so the list can be empty
        // and front() needs a check first.
        slots.resize(size_t(std::clamp<int64_t>(needCount, 0, int64_t(kMaxSlots))));
        for (Slot& s : slots) s.hint = true;
    }
    return slots;
}

Evaluation idFixed(const BdfRow& row, const Bag& bag)
{
    Evaluation ev;
    std::vector<int> entries;
    size_t bad = 0;
    for (const std::string& e : bits::cut(row.getText("needs"), '#')) {
        int id = 0;
        if (bits::exactInt(e, id)) entries.push_back(id);
        else ++bad;
    }
    if (bad) platform::logWarn(kTag, "an id_fixed recipe names " + std::to_string(bad) + " ingredient(s) that are no item id");
    const std::string shownText = row.getText("showneeditem");
    const bool counted = shownText != "0";
    const auto needs = pairs(shownText, '#');
    // With "0" as the shown text each entry needs one piece. Otherwise the count comes from the
    // id=count list, and an id missing there needs 0.
    auto needOf = [&](int id) -> int64_t {
        if (!counted) return 1;
        for (const auto& [k, n] : needs)
            if (k == id) return n;
        return 0;
    };
    // The stock of each distinct id, taken once and used up entry by entry.
    std::vector<std::pair<int, int64_t>> left;
    // The reference points into left and a later call may move the vector's storage, so finish
    // with one entry's stock before asking for the next.
    auto stockOf = [&](int id) -> int64_t& {
        for (auto& [k, n] : left)
            if (k == id) return n;
        left.emplace_back(id, stock(bag, id));
        return left.back().second;
    };
    std::vector<int> pooled;
    std::vector<std::string> pool;
    for (int id : entries) {
        Slot s;
        s.itemId = id;
        const int64_t need = needOf(id);
        int64_t& have = stockOf(id);
        if (have >= need) {
            s.tally = tallyOf(have, need);
            // An id listed twice draws on the same stock: with one piece held and one needed per
            // entry, the first slot shows 1/1 and the second is marked as not owned.
            have -= need;
            // A repeated id adds its pieces once, otherwise the same piece would be named twice.
            if (std::find(pooled.begin(), pooled.end(), id) == pooled.end()) {
                pooled.push_back(id);
                for (std::string& i : stockIds(bag, id)) pool.push_back(std::move(i));
            }
        } else {
            if (counted) s.tally = tallyOf(have, need);
            s.notOwned = true;
            ev.shortage = true;
        }
        ev.slots.push_back(std::move(s));
    }
    // One short entry drops the whole pool: ids stays empty, while the slots are still returned
    // for display.
    if (ev.shortage) {
        ev.pending = false;
        return ev;
    }
    const int64_t take = entries.empty() ? 0 : std::max<int64_t>(0, needOf(entries.back()));
    if (int64_t(pool.size()) > take) pool.resize(size_t(take));
    ev.ids = std::move(pool);
    return ev;
}

// The needs text pairs an item with a price: "30001=50" asks for one piece of 30001 and 50
// yuanbao. Both slots are returned in that order even when the text is malformed; the unreadable
// half is then marked as not owned.
Evaluation idRmbFixed(const BdfRow& row, const Bag& bag, int64_t yuanbao)
{
    Evaluation ev;
    const auto p = bits::cut(row.getText("needs"), '=');
    int64_t id = 0, cost = 0;
    const bool itemOk = !p.empty() && number(p[0], id);
    const bool costOk = p.size() == 2 && number(p[1], cost) && cost >= 0;
    if (!itemOk || !costOk) platform::logWarn(kTag, "an id_rmb_fixed recipe's needs \"" + row.getText("needs") + "\" is not id=cost");
    Slot item;
    item.itemId = itemOk ? int(id) : 0;
    const std::vector<std::string> ids = itemOk ? stockIds(bag, int(id)) : std::vector<std::string>{};
    // The piece is named before the yuanbao is checked, so ids can be filled while shortage is
    // set; ids alone does not tell that the recipe can be composed.
    if (!ids.empty()) ev.ids.push_back(ids.front());
    if (!itemOk || stock(bag, int(id)) <= 0) {
        item.notOwned = true;
        ev.shortage = true;
    }
    Slot money;
    money.itemId = kYuanbaoItem;
    money.count = costOk ? int(cost) : 0;
    // As much yuanbao as the cost is enough.
    if (!costOk || cost > yuanbao) {
        money.notOwned = true;
        ev.shortage = true;
    }
    ev.slots.push_back(std::move(item));
    ev.slots.push_back(std::move(money));
    return ev;
}

} // namespace

// The base record is tested first because the type and level are read through it. levelFixed makes
// the same test in its own loop, so a change to the rule belongs in both places.
bool eligible(const stItem& item, int tier)
{
    return item.ItemBase && item.ItemBase->type == stItem::ITEMTYPE_EQUIP && tierOf(item.ItemBase->wearlvl) == tier &&
           plain(item);
}

std::vector<std::shared_ptr<stItem>> eligiblePieces(const Bag& bag, int tier)
{
    std::vector<std::shared_ptr<stItem>> out;
    for (const auto& e : bag.getContent())
        if (e.value && eligible(*e.value, tier)) out.push_back(e.value);
    return out;
}

// Passes the same last argument as stockIds; idFixed matches the count from one with the ids from
// the other, so keep the two alike.
int64_t stock(const Bag& bag, int baseId) { return client::bag::countIn(bag, baseId, false); }

std::vector<std::string> stockIds(const Bag& bag, int baseId) { return client::bag::onlyIdsIn(bag, baseId, false); }

Evaluation levelFixed(const Bag& bag, int tier, int64_t needCount, const std::vector<int>& firstIds,
                      const std::vector<std::pair<int, int>>& shown)
{
    Evaluation ev;
    ev.tier = tier;
    ev.slots = levelSlots(needCount, shown);

    // One walk: the preferred pieces and the others, each in bag order, each
    // list kept only as long as its units may still be taken. A stack counts
    // once per unit but is named once, so a stack of any size costs the same.
    std::vector<const stItem*> first, other;
    int64_t have = 0, firstUnits = 0, otherUnits = 0;
    // Whether a base id is equipment of the tier, remembered for the bag's
    // few kinds: most items are then judged without their base record.
    struct Verdict {
        int id = 0;
        bool known = false, ok = false;
    };
    // A small table indexed by base id modulo 16. Ids 30001 and 30017 share place 1 and overwrite
    // each other, which costs a new lookup but never a wrong verdict, as the stored id is compared
    // first.
    std::array<Verdict, 16> verdicts{};
    for (const auto& e : bag.getContent()) {
        const stItem* it = e.value.get();
        if (!it) continue;
        // The cast to unsigned keeps a negative base id from giving a negative index.
        Verdict& v = verdicts[size_t(unsigned(it->dwBaseID)) % verdicts.size()];
        if (!v.known || v.id != it->dwBaseID) {
            const stItemBase* b = it->ItemBase.get();
            v = Verdict{it->dwBaseID, true, b && b->type == stItem::ITEMTYPE_EQUIP && tierOf(b->wearlvl) == tier};
        }
        if (!v.ok || !plain(*it)) continue;
        const int64_t n = units(*it);
        if (n == 0) continue;
        // Counted before the cut-off below, so the tally shows everything held and not just what
        // would be used.
        have += n;
        const bool preferred = std::find(firstIds.begin(), firstIds.end(), it->dwBaseID) != firstIds.end();
        int64_t& kept = preferred ? firstUnits : otherUnits;
        if (kept >= needCount) continue;
        kept += n;
        (preferred ? first : other).push_back(it);
    }
    // Only the first slot carries the total for the whole recipe.
    if (!ev.slots.empty()) ev.slots.front().tally = tallyOf(have, needCount);
    if (have < needCount) {
        if (!ev.slots.empty()) ev.slots.front().notOwned = true;
        ev.shortage = true;
        return ev;
    }
    // Preferred pieces go first. With 3 needed, a preferred stack of 2 and other stacks of 1 and
    // 5, the tally is 8/3 and ids names the stacks of 2 and 1; the stack of 5 is not reached.
    int64_t taken = 0;
    for (const auto* list : {&first, &other})
        for (const stItem* it : *list) {
            if (taken >= needCount) return ev;
            ev.ids.push_back(it->getItemId2());
            taken += units(*it);
        }
    return ev;
}

Evaluation evaluate(const BdfRow& row, const Bag& bag, int64_t yuanbao)
{
    const std::string kind = row.getText("needtype");
    if (kind == "id_fixed") return idFixed(row, bag);
    if (kind == "id_rmb_fixed") return idRmbFixed(row, bag, yuanbao);
    if (kind != "level_fixed") {
        platform::logWarn(kTag, "a recipe of an unknown kind \"" + kind + "\" cannot be composed");
        Evaluation ev;
        ev.shortage = true;
        ev.pending = false;
        return ev;
    }
    // Stays -1 when the text is no number; the evaluation continues with that tier.
    int64_t tier = -1;
    if (!number(row.getText("needs"), tier)) platform::logWarn(kTag, "a level_fixed recipe's tier is not a number");
    const int64_t needCount = row.getInt("needcount");
    const auto shown = pairs(row.getText("showneeditem"), '+');
    if (row.getText("needbag") == "1") {
        // The player fills the pick slots from the picker; nothing is counted here.
        Evaluation ev;
        ev.tier = int(tier);
        // This result has no ids, no tally and no shortage set here, so it says nothing about
        // whether the bag holds enough.
        ev.bagPick = true;
        ev.slots = levelSlots(needCount, shown);
        return ev;
    }
    std::vector<int> firstIds;
    for (const std::string& f : bits::cut(row.getText("firsttest"), '#')) {
        int id = 0;
        // Entries that are no number are dropped without a log. With no ids left, the pieces are
        // simply taken in bag order.
        if (bits::exactInt(f, id)) firstIds.push_back(id);
    }
    return levelFixed(bag, int(tier), needCount, firstIds, shown);
}

} // namespace eqsyn
