/*
 * Builds a buff entry from the server's numbers and completes it from the buff table.
 */
#include "StructDefines/stBuffInfo.h"

#include "core/mydb_gamecfg.h"

namespace client {

stBuffInfo stBuffInfo::added(int id, int level, int seconds, int value, int64_t now) {
    stBuffInfo b;
    b.nBuffID = id;
    b.nBuffLevel = level;
    // Without end is stored as -1, because ended() leaves a time of 0.
    b.nBuffTime = seconds == 0 ? -1 : seconds;
    b.nBuffStartTime = int(now);
    b.nBuffResidue = value;
    b.nBuffIcon = id;
    if (auto row = mydb_gamecfg::mydb_magicbuff_tbl_map_get(std::to_string(id) + "_" + std::to_string(level))) {
        b.szBuffMsg = row->bufftips;
        if (row->bufficon != 0) b.nBuffIcon = row->bufficon;
    }
    return b;
}

} // namespace client
