#pragma once
#include <optional>

namespace client {

// The next-unlock preview rows: which feature opens at which level, by the
// player's level. Parsed once from the global string "comingsoon" 0.
class comingsoonManager {
public:
    struct Row {
        int mlvl = 0; // the player level the row applies to (exact)
        int clvl = 0; // the level the feature opens at
        int oc = 0;   // the feature's number (its pictures)
        int des = 0;
    };
    static std::optional<Row> getLvData(int level);
    // Forgets the parsed rows (the global strings were loaded again).
    static void reset();
};

} // namespace client
