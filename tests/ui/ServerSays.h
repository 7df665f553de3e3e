#pragma once
// Messages as the game server sends them, written byte by byte, for tests
// that bring a dialog to a state only the server's messages lead to. Each
// is handled as received; the caller runs the frames that follow.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "../MsgDefines/WireBuilder.h"
#include "core/MsgProc_Mission.h"
#include "network/Struct.h"
#include "platform/Gb2312.h"
#include "questMsg/MsgDef/QuestMessages.h"
#include "ui/item/MsgProc_Item.h"

namespace kit::says {

// An NPC's talk document (the NPC's id, the document).
inline void talk(uint32_t npc, const std::string& utf8) {
    using client::TalkWithNPCDecoder;
    const std::string doc = client::platform::utf8ToGb2312(utf8).value_or(utf8);
    wiretest::Wire w;
    w.i32(0).i8(0).i8(0).u8(TalkWithNPCDecoder::value >> 8).u8(TalkWithNPCDecoder::value & 0xFF);
    w.u32(npc).u32(0).i32(int32_t(doc.size())).raw(doc);
    client::MsgProc_Mission::ProcessMsg(TalkWithNPCDecoder::value, w.bytes());
}

// A container's list (771): (item id, base id, count) in the cells from 0
// on, of the bag (3) or the warehouse (2).
inline void itemList(int container, const std::vector<std::array<int, 3>>& items) {
    wiretest::Wire w;
    w.i32(0).i8(0).i8(0).u8(771 >> 8).u8(771 & 0xFF);
    w.i8(0).u8(uint32_t(container)).i8(0).i32(0).i32(int32_t(items.size()));
    int cell = 0;
    for (const auto& [id, base, count] : items) {
        w.i64(uint64_t(id)).i32(base).u8(uint32_t(container)).u8(0).u8(uint32_t(cell++)).zeros(4 * 3 + 1 + 4 * 2);
        w.i32(count).u32(0).i8(0).i32(0).zeros(48).u32(0).i8(0).i8(0).i32(0).zeros(28).u32(0).i32(0).i8(0);
        w.zeros(251).i8(0).zeros(240);
    }
    client::MsgProc_Item::porcessMsg(client::Struct::ReadPackCmd(w.bytes()), w.bytes());
}

// A move's result (775): its code (0 moved, -1 gone from the warehouse,
// another a refusal with its notice), the item, from and to (container, cell).
inline void moveResult(int code, uint64_t item, int fromContainer, int fromCell, int toContainer, int toCell) {
    wiretest::Wire w;
    w.i32(0).i8(0).i8(0).u8(775 >> 8).u8(775 & 0xFF);
    w.i32(code).u32(0).i64(item).u8(uint32_t(fromContainer)).u8(0).u8(uint32_t(fromCell));
    w.u8(uint32_t(toContainer)).u8(0).u8(uint32_t(toCell));
    client::MsgProc_Item::porcessMsg(client::Struct::ReadPackCmd(w.bytes()), w.bytes());
}

} // namespace kit::says
