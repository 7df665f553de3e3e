/*
 * Turns an item message number and its bytes into the matching Struct. decode finds the number's
 * row in a constant table and calls the factory stored there, which builds the message and reads
 * the data. The table is the only state, so lookups change nothing.
 */
#include "ui/bagsystem/ItemMessageCatalogue.h"

#include <algorithm>
#include <iterator>

#include "MsgDefines/AvatarUseItemDecoder.h"
#include "MsgDefines/SHItemArrangeEncoder.h"
#include "ui/bagsystem/BagItemArrangeEncoder.h"
#include "ui/bagsystem/BagItemDeleteDecoder.h"
#include "ui/bagsystem/BagItemListDecoder.h"
#include "ui/bagsystem/BagItemUpdateDecoder.h"
#include "ui/bagsystem/GetOtherPlayerInfoDecoder.h"
#include "ui/bagsystem/GetOtherPlayerInfoEncoder.h"
#include "ui/bagsystem/SplitItemEnDecoder.h"
#include "ui/bagsystem/stCretForsakeItemEnDeCoder.h"
#include "ui/bagsystem/stCretItemCountChanged.h"
#include "ui/bagsystem/stCretProcessingItemEndecoder.h"
#include "ui/bagsystem/stitemDestroyEncoder.h"

namespace client {

namespace {

// A type constructible from ReadData reads in its constructor; any other is built empty and read
// afterwards. if constexpr drops the branch that does not fit the type, and every instance has the
// one signature the table stores.
template <class T>
std::unique_ptr<Struct> make(ReadData data)
{
    if constexpr (std::is_constructible_v<T, ReadData>) {
        return std::make_unique<T>(data);
    } else {
        auto m = std::make_unique<T>();
        m->read(data);
        return m;
    }
}

// Keep the numbers ascending and unique, because find does a binary search and a misplaced row
// could hide others.
constexpr ItemMessageCatalogue::Entry kEntries[] = {
    {769, "BagItemDeleteDecoder", &make<BagItemDeleteDecoder>},
    {770, "BagItemUpdateDecoder", &make<BagItemUpdateDecoder>},
    {771, "BagItemListDecoder", &make<BagItemListDecoder>},
    {773, "BagItemArrangeEncoder", &make<BagItemArrangeEncoder>},
    {774, "SHItemArrangeEncoder", &make<SHItemArrangeEncoder>},
    {775, "stCretProcessingItemEndecoder", &make<stCretProcessingItemEndecoder>},
    {778, "stCretItemCountChanged", &make<stCretItemCountChanged>},
    {781, "stitemDestroyEncoder", &make<stitemDestroyEncoder>},
    {783, "SplitItemEnDecoder", &make<SplitItemEnDecoder>},
    {786, "GetOtherPlayerInfoEncoder", &make<GetOtherPlayerInfoEncoder>},
    {787, "GetOtherPlayerInfoDecoder", &make<GetOtherPlayerInfoDecoder>},
    {789, "AvatarUseItemDecoder", &make<AvatarUseItemDecoder>},
    {829, "stCretForsakeItemEnDeCoder", &make<stCretForsakeItemEnDeCoder>},
};

} // namespace

// A view of the static table, not a copy.
std::span<const ItemMessageCatalogue::Entry> ItemMessageCatalogue::entries() { return kEntries; }

const ItemMessageCatalogue::Entry* ItemMessageCatalogue::find(int number)
{
    // Gives the first row not below number. For 776 that is 778, so the equality test returns
    // nullptr; above 829 it is the end, which is tested before the dereference.
    auto it = std::lower_bound(std::begin(kEntries), std::end(kEntries), number,
                               [](const Entry& e, int n) { return e.number < n; });
    return it != std::end(kEntries) && it->number == number ? &*it : nullptr;
}

std::unique_ptr<Struct> ItemMessageCatalogue::decode(int number, ReadData data)
{
    const Entry* e = find(number);
    return e ? e->make(data) : nullptr;
}

} // namespace client
