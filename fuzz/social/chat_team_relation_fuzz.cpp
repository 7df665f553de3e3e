// Input: one selector byte, then the bytes for that reader: 0 a chat item
// record, 1 a chat text (its record links, its base-id links and the voice
// message text), 2 a team message, 3 a relation message (the next byte picks
// the message, the rest is its body after the head). Decoding may refuse the
// bytes with StructError; anything else (a crash, a read out of bounds, a
// leak, another exception) is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "network/StructError.h"
#include "ui/chatsystem/ChatLines.h"
#include "ui/chatsystem/StructDef/stChatItemMsgStr.h"
#include "ui/friend/MsgDef/RelationMessages.h"
#include "ui/hud/HudText.h"
#include "ui/team/MsgDef/TeamMessages.h"

using namespace client;

namespace {

Bytes message(int number, ByteSpan body)
{
    Bytes b{0, 0, 0, 0, 0, 0, uint8_t(number >> 8), uint8_t(number & 0xFF)};
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

template <class M> void decode(ByteSpan body)
{
    const Bytes b = message(M::value, body);
    M m{ByteSpan(b)};
    m.Clear();
}

void team(uint8_t pick, ByteSpan body)
{
    switch (pick % 12) {
    case 0: decode<TeamBuildDecoder>(body); break;
    case 1: decode<TeamQuitDecoder>(body); break;
    case 2: decode<TeamKickoutDecoder>(body); break;
    case 3: decode<TeamAgreeJoinEncoder>(body); break;
    case 4: decode<TeamAgreeJoinDecoder>(body); break;
    case 5: {
        const Bytes b = message(TeamInfomationDecoder::value, body);
        TeamInfomationDecoder m{ByteSpan(b)};
        // Every member record is whole and reads back.
        if (m.Members.size() > size_t(m.ncount > 0 ? m.ncount : 0)) __builtin_trap();
        for (const auto& r : m.Members) (void)r->szName(), (void)r->onlyid(), (void)r->sex();
        m.Clear();
        break;
    }
    case 6: decode<TeamInviteEnDecoder>(body); break;
    case 7: decode<TeamAgreeInviteEnDecoder>(body); break;
    case 8: decode<UpdateAvaterLocationDecoder>(body); break;
    case 9: decode<stGlobalPlayerGroupChange>(body); break;
    case 10: decode<TeamInviteMasterDecoder>(body); break;
    default: decode<TeamBaseInfoDecoder>(body); break;
    }
}

void relation(uint8_t pick, ByteSpan body)
{
    switch (pick % 10) {
    case 0: {
        const Bytes b = message(stRelationGetListRet::value, body);
        stRelationGetListRet m{ByteSpan(b)};
        for (const auto& e : m.friendlist()) (void)e->GetString("szName"), (void)e->GetString("guildname");
        m.Clear();
        break;
    }
    case 1: decode<stRelationAddRet>(body); break;
    case 2: decode<stRelationAddQuery>(body); break;
    case 3: decode<stRelationAddAnswerQuery>(body); break;
    case 4: decode<stRelationListDelete>(body); break;
    case 5: decode<stRelationDeleteRet>(body); break;
    case 6: decode<stRelationSearchFriendRet>(body); break;
    case 7: decode<stRelationRecordQuestRet>(body); break;
    case 8: decode<stRelationLocationRet>(body); break;
    default: decode<stAdvertiseFriendRet>(body); break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    const ByteSpan rest(data + 1, size - 1);
    try {
        switch (data[0] % 4) {
        case 0: {
            stChatItemMsgStr r{rest};
            if (r.nps.size() * 6 + 82 > rest.size()) __builtin_trap();
            break;
        }
        case 1: {
            const std::string text(reinterpret_cast<const char*>(rest.data()), rest.size());
            hud::LinkReplacer links = hud::LinkReplacer::forChat();
            (void)links.replace(text, true);
            int first = 0;
            (void)chat::renderBaseIdLinks(text, &first);
            if (auto v = chat::parseVoice(text)) {
                if (v->playable && !chat::addressAccepted(v->address)) __builtin_trap();
                (void)chat::bubbleWidth(v->timeMs);
                (void)chat::bubbleLabel(v->timeMs);
            }
            break;
        }
        case 2: team(rest[0], rest.subspan(1)); break;
        default: relation(rest[0], rest.subspan(1)); break;
        }
    } catch (const StructError&) {
    }
    return 0;
}
