// Input: one selector byte, then a received message of that class: 0 a
// created quest (2306), 1 progress (2307), 2 a status (2308), 3 the login
// list (2311), 4 a ring or travel quest (2331); 5 a quest text for the link
// cutter and the repeatable panels' readers (the ring's cell, the first
// link rebuilt, the reward counts, a kept record). Decoding may refuse the bytes with StructError; anything else (a
// crash, a read out of bounds, a leak, another exception) is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "network/StructError.h"
#include "questMsg/MsgDef/QuestMessages.h"
#include "questMsg/NpcTalkDocument.h"
#include "questMsg/questpanel.h"
#include "ui/randomStar/RepeatTask.h"

using namespace client;

namespace {
// A link's command is taken from the text as written (the command runner
// refuses what would break its quoting), never longer than the text.
void readTargets(const std::string& text)
{
    (void)repeat::ringTarget(text);
    if (const auto cmd = repeat::firstLinkCommand(text))
        if (cmd->size() > text.size()) __builtin_trap();
    (void)repeat::rewardCounts(text);
}

// Every text of a record reads and its links cut.
void walk(stQuestInfo& q)
{
    (void)questpanel::commandsOf(q.targetdis);
    readTargets(q.targetdis);
    (void)NpcTalkDocument::readRewards(q.jiangli);
    if (auto kept = repeat::recordOf(repeat::recordText(q)); !kept || kept->id != q.id) __builtin_trap();
    (void)q.questname.size();
    (void)q.star();
    if (q.dis.size() > size_t(stQuestInfo::_DESCLEN_) * 4) __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const ByteSpan body(data + 1, size - 1);
    try {
        switch (data[0] % 6) {
        case 0: {
            stQuestCreate m{body};
            walk(m.info);
            m.Clear();
            break;
        }
        case 1: {
            stQuestDoing m{body};
            // The text is never longer than the bytes that carried it.
            if (m.targetdis.size() > body.size() * 3) __builtin_trap();
            (void)questpanel::commandsOf(m.targetdis);
            m.Clear();
            break;
        }
        case 2: {
            stQuestFinish m{body};
            (void)m.GetInt("queststatus");
            m.Clear();
            break;
        }
        case 3: {
            stQuestLogin m{body};
            if (m.infos.size() != size_t(uint32_t(m.GetInt("infocount")))) __builtin_trap();
            for (auto& q : m.infos) walk(*q);
            m.Clear();
            break;
        }
        case 4: {
            stQuestSendQuestInfo m{body};
            walk(m.info);
            m.Clear();
            break;
        }
        default: {
            const std::string text(reinterpret_cast<const char*>(body.data()), body.size());
            for (const std::string& c : questpanel::commandsOf(text))
                if (c.size() > text.size()) __builtin_trap();
            readTargets(text);
            (void)repeat::recordOf(text);
            break;
        }
        }
    } catch (const StructError&) {
    }
    return 0;
}
