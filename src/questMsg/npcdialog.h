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
