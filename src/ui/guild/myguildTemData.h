#pragma once
#include <cstdint>
#include <deque>
#include <string>

namespace client {

// The own-guild cache shared by the guild handler, the guild dialogs, the
// notice editor and the HUD. It outlives the dialogs; entering the login
// state empties it.
class myguildTemData {
public:
    static inline std::string myguildName;
    static inline int myguildid = 0;
    static inline int myguildlvl = 0;
    // Unsigned 32-bit on the wire: kept wide so large funds do not turn negative.
    static inline int64_t myguildmoney = 0;
    static inline int64_t myguildlvupmoney = 0;
    static inline int myguildpover = 0;
    static inline int myguilmemberCount = 0;
    static inline int myguildmemberOnline = 0;
    // The member cap of the guild's level ("guildlvlplayers").
    static inline int myguildTotalNumber = 0;
    static inline std::string myguildNotice;
    // Time stamp in seconds of the newest red packet still to be claimed; 0 none.
    static inline double mycangetHBtime = 0;

    // The guild red-packet log: {key, onlyid, type, Name, count}, oldest first (60 kept).
    struct RedPacketEntry {
        int key = 0;
        int onlyid = 0;
        int type = 0;
        std::string Name;
        int count = 0;
    };
    static inline std::deque<RedPacketEntry> myguildHBGetinfos;

    // Every field back to its start value.
    static void dispose();
};

} // namespace client
