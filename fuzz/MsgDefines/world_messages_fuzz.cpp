// Input: the message number (2 bytes, high byte first), then a received
// message buffer (head at 0, number at 6, fields from 8). A number without a
// class picks one by its remainder, so every class gets arbitrary bytes.
// Decoding may refuse the bytes with StructError; anything else (a crash, a
// read out of bounds, a leak, an exception of another kind) is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "MsgDefines/WorldMessageCatalogue.h"
#include "network/StructError.h"

using namespace client;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    const int number = data[0] << 8 | data[1];
    const auto entries = WorldMessageCatalogue::entries();
    const WorldMessageCatalogue::Entry* e = WorldMessageCatalogue::find(number);
    if (!e) e = &entries[static_cast<size_t>(number) % entries.size()];
    try {
        std::unique_ptr<Struct> m = e->make(ByteSpan(data + 2, size - 2));
        // Every field reads back from the decoded record.
        size_t touched = 0;
        for (const std::string& name : m->FieldOrder()) touched += m->GetValue(name).isNone() ? 0 : 1;
        if (touched != m->FieldOrder().size()) __builtin_trap();
        m->Clear();
    } catch (const StructError&) {
    }
    return 0;
}
