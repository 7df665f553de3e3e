#pragma once
#include <vector>

#include "core/StandInCalls.h"

namespace client {

// The mall's data (the real one comes with the shop subsystem): the
// catalogue entries as the server sends them.
class MallAllDatas {
public:
    struct Entry {
        int dwItemid = 0;
        int btCostType = 0; // 1 gold, 2 yuanbao, 3 bound yuanbao, 4 bound gold
        int dwPrices = 0;
    };
    static inline std::vector<Entry> catalogue;

    // Asks the server for the mall catalogue.
    static void onGetAllMall() { StandInCalls::note("MallAllDatas.onGetAllMall"); }
    // The entries of these item ids, in catalogue order.
    static std::vector<Entry> getItemLst(const std::vector<int>& ids)
    {
        std::vector<Entry> out;
        for (const Entry& e : catalogue)
            for (int id : ids)
                if (e.dwItemid == id) {
                    out.push_back(e);
                    break;
                }
        return out;
    }
};

} // namespace client
