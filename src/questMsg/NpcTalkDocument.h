#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace client {

// One item of a reward list: "<j><i id='101' co='3'/></j>".
struct RewardItem {
    int id = 0;
    int count = 0;
};

// The NPC's talk as the server describes it in message 2309: the NPC, its
// words, the one quest it offers or takes in with its button mode and reward
// list, the function the hand-in sends, and the content the activity NPC
// panel makes its buttons from.
struct NpcTalkDocument {
    enum class Mode { Plain, Accept, HandIn };
    struct QuestOption {
        int qid = 0;
        int type = 0;
        Mode mode = Mode::Plain;
        // The reward list element as XML, "" without one.
        std::string rewards;
    };
    struct PanelContent {
        std::string des1, des2, des3, luastr;
    };

    std::string npcname;
    // The words shown: the quest option's when it has one, else the root's.
    std::string words;
    int id = 0;
    std::optional<QuestOption> quest;
    // The "f" of the last quest entry with a qid above 0; none without one.
    std::optional<std::string> questFunction;
    PanelContent content;
    // Some option asks for the activity NPC panel.
    bool forActivityPanel = false;

    bool isMainQuest() const { return quest && quest->type == 0; }
    // The talk starts or hands in a quest (accept or hand-in mode).
    bool startsOrHandsIn() const { return quest && quest->mode != Mode::Plain; }

    // Reads a document; throws std::invalid_argument when it is not a
    // well-formed XML text with one root element.
    static NpcTalkDocument read(std::string_view xml);
    // The button mode of an option's function text: "questfinish" hands in,
    // "queststart" accepts, "exit" is plain talk, each later test winning.
    static Mode modeOf(std::string_view f);
    // The items of a reward list in order; a text that is not XML gives none.
    static std::vector<RewardItem> readRewards(std::string_view xml);
};

} // namespace client
