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
    static constexpr int _QUESTNEW_ = 0;
    static constexpr int _QUESTDOING_ = 1;
    static constexpr int _QUESTCOMPLETED_ = 2;
};

} // namespace client
