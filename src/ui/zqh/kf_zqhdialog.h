#pragma once
#include <string>
#include <vector>

#include "core/StandInCalls.h"

namespace client {

// The cross-server war dialog. This client has its class-wide matching state
// (what the HUD reports with code 63) but not its window yet: the name
// "kf_zqhdialog" opens the feature stand-in until the window comes, and the
// parts of the matching that need the window, its overlay and the match
// confirmation are handed on by name (noted while they are not built).
class kf_zqhdialog {
public:
    static constexpr int MATCHING_ON = 0, MATCHING_OFF = 1, MATCHING_OVER = 2, MATCHING_NOENTER = 3;
    static constexpr int MATCH_TEAM = 1, MATCH_PERSON = 2;
    // The player's battle team is in matching; the player is in personal matching.
    static inline bool s_bTIsMatching = false;
    static inline bool s_bPIsMatching = false;

    // Code 63's fields (the code first): field 1 the state, then the type
    // (for a found match: the match id, then the type).
    static void setMatching(const std::vector<std::string>& res);
    // Both matchings off.
    static void clear()
    {
        s_bTIsMatching = s_bPIsMatching = false;
        StandInCalls::note("kf_zqhdialog.clear");
    }
    // Registers the name with the script channel (the stand-in window).
    static void registerMaker();
};

} // namespace client
