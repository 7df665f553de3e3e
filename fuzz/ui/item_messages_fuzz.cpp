// Input: the message number (2 bytes, high byte first), then a received
// message buffer (head at 0, number at 6, fields from 8). A number without a
// class picks one by its remainder, so every class gets arbitrary bytes.
// Decoding may refuse the bytes with StructError; anything else (a crash, a
// read out of bounds, a leak, an exception of another kind) is a finding.
// Every item record a message carries must also survive its own round trip:
// the block rebuilt from a record reads back into a record that rebuilds the
// same block, and a copy of the record rebuilds it too. A small item table
// (equipment, orc soul, drug) gives the base ids 1..4 their kinds, so the
// property entries of equipment are read as such.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/mydb_gamecfg.h"
#include "engine/BdfManager.h"
#include "engine/BdfTestWriter.h" // tests/engine, on this target's include path
#include "network/StructError.h"
#include "platform/Log.h"
#include "ui/bagsystem/BagItemListDecoder.h"
#include "ui/bagsystem/BagItemUpdateDecoder.h"
#include "ui/bagsystem/GetOtherPlayerInfoDecoder.h"
#include "ui/bagsystem/ItemMessageCatalogue.h"

using namespace client;
using namespace client::testing;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    platform::addLogSink([](platform::LogLevel, std::string_view, std::string_view) {});
    BdfTestWriter w;
    w.table("mydb_item_base_tbl",
            {ICol("id"), TCol("name"), ICol("type"), ICol("subtype"), ICol("sontype"), ICol("effectid1"),
             TCol("namecolor"), ICol("coldtime"), ICol("job")},
            {
                std::vector{N(1), T("木剑"), N(2), N(3), N(2), N(12), T("6"), E, N(1)},
                std::vector{N(2), T("铁戒指"), N(2), N(6), N(2), E, T("7"), E, N(0)},
                std::vector{N(3), T("兽魂"), N(15), E, E, N(13), T("5"), E, N(0)},
                std::vector{N(4), T("金创药"), N(3), E, N(3), E, T("1"), N(3000), N(0)},
            });
    w.table("mydb_effect_base_tbl",
            {ICol("effectid"), ICol("maxdc"), ICol("mindc"), ICol("maxmc"), ICol("minmc"), ICol("lucky")},
            {std::vector{N(12), N(10), N(5), N(9), N(7), N(4)}, std::vector{N(13), N(10), N(5), E, E, E}});
    if (!BdfManager::loadContainer("tables", w.build())) __builtin_trap();
    mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
    return 0;
}

namespace {

void checkItem(stItem& item)
{
    (void)item.getItemId();
    (void)item.getItemId2();
    (void)item.showname();
    for (int job = 0; job < 4; ++job) (void)item.getEquipScore(job);
    item.updataXLprops();

    const Bytes block = item.data();
    if (block.size() != static_cast<size_t>(stItem::SIZE)) __builtin_trap();
    stItem again(ByteSpan(block.data(), block.size()));
    const Bytes rebuilt = again.data();
    stItem copy;
    copy.cloneitem(item);
    // The first rebuild may drop fields the record does not keep and move the
    // property entries into their lists' order; from then on it is stable.
    stItem third(ByteSpan(rebuilt.data(), rebuilt.size()));
    if (third.data() != rebuilt) __builtin_trap();
    if (copy.data() != block) __builtin_trap();
    if (again.getItemId() != item.getItemId() || again.count() != item.count()) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    const int number = data[0] << 8 | data[1];
    const auto entries = ItemMessageCatalogue::entries();
    const ItemMessageCatalogue::Entry* e = ItemMessageCatalogue::find(number);
    if (!e) e = &entries[static_cast<size_t>(number) % entries.size()];
    try {
        std::unique_ptr<Struct> m = e->make(ByteSpan(data + 2, size - 2));
        size_t touched = 0;
        for (const std::string& name : m->FieldOrder()) touched += m->GetValue(name).isNone() ? 0 : 1;
        if (touched != m->FieldOrder().size()) __builtin_trap();
        if (auto* list = dynamic_cast<BagItemListDecoder*>(m.get())) {
            if (list->items.size() != static_cast<size_t>(list->GetInt("nCount"))) __builtin_trap();
            for (auto& it : list->items) checkItem(*it);
        } else if (auto* update = dynamic_cast<BagItemUpdateDecoder*>(m.get())) {
            checkItem(update->item);
        } else if (auto* other = dynamic_cast<GetOtherPlayerInfoDecoder*>(m.get())) {
            for (auto& it : other->items) checkItem(*it);
        }
        m->Clear();
    } catch (const StructError&) {
    }
    return 0;
}
