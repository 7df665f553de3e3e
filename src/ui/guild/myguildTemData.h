#pragma once
#include <deque>
#include <string>

#include "core/StandInCalls.h"

namespace client {

// The cached own-guild data (the real one comes with the guild subsystem).
class myguildTemData {
public:
    // The guild red-packet log: {key, onlyid, type, Name, count}, oldest first (60 kept).
    struct RedPacketEntry {
        int key = 0;
        int onlyid = 0;
        int type = 0;
        std::string Name;
        int count = 0;
    };
    static inline std::deque<RedPacketEntry> myguildHBGetinfos;
    static void dispose() { StandInCalls::note("myguildTemData.dispose"); }
};

} // namespace client
