#pragma once
#include <memory>
#include <string>

namespace client {

// The NPC dialog. Until the quest subsystem is built only its automatic step exists.
class npcdialog {
public:
    static npcdialog& getme();
    static void reset();
    // Presses the complete button on a running automatic quest.
    void autoTaskUpdate();

    // NPC function routing (npcdialog_route.cpp). The route of an NPC is the
    // route text of its row in the task-NPC talk table when the player meets
    // the row's level, rebirth-level and quest limits, else "".
    static std::string routeOf(int npcid, int questId);
    // Routes one NPC talk: the function panel the route names opens for
    // m_nNpcId; then the other NPC panels close. False when the route named
    // no panel that this client has (the talk panel would show the talk).
    bool checknpcFun(int npcid, int QuestID);
    bool openfunNpcdialog(const std::string& script);
    // Closes the NPC panels other than the current one.
    void closeOtherNpcDialog();
    static inline int m_nNpcId = 0;
    static inline std::string m_curNpcDlgName;

    // The main quest as the quest panel last set it: its end NPC's type id,
    // its status and the NPC type ids its target text names (joined by ",").
    static inline int m_nMainEndNpcID = 0;
    static inline int m_nMainQueststatus = 0;
    static inline std::string m_nMainNpcStr;
    // Quest status.
    static constexpr int _QUESTCANADD_ = -3;
    static constexpr int _QUESTNOAWORD_ = -1;
    static constexpr int _QUESTNEW_ = 0;
    static constexpr int _QUESTDOING_ = 1;
    static constexpr int _QUESTCOMPLETED_ = 2;
    static constexpr int _QUESTFINISH_ = 3;
    static constexpr int _QUESTFAIL_ = 4;
    static constexpr int _QUESTMALLCOMPLETED_ = 5;
    static constexpr int _QUESTGIVEUP_ = 6;
    // Quest type.
    static constexpr int _MAINQUEST_ID_ = 0;
    static constexpr int _WAKUANGqUEST_ID = 2;
    static constexpr int _GUILDTASK_ID = 3;
    static constexpr int _BRANCHTASK_ID = 4;
    static constexpr int _RANDOMSTARQUEST_ID_ = 5;
    static constexpr int _YOULITASK_ID = 6;
    static constexpr int _WEEKTASK_ID = 7;
};

} // namespace client
