#pragma once
#include <cstdint>
#include <optional>
#include <vector>

namespace client {

class stMallGetAllItemRetDecoder;

// The shop catalogue as the server last sent it (asked on every entry into
// the game). Lives for the whole run; absent until the first answer, which
// and each later one replace it whole.
class MallAllDatas {
public:
    // One catalogue entry: the record's fields the client reads.
    struct Entry {
        int dwItemid = 0;
        bool boBind = false;
        uint32_t dwPrices = 0; // unsigned 32-bit as the record carries it
        int btType = 0;     // shop tab
        int btCostType = 0; // 1 gold, 2 yuanbao, 3 bound yuanbao, 4 bound gold
        int nMinCount = 0;
    };
    static inline std::optional<std::vector<Entry>> data;

    // Asks the server for the catalogue (1087).
    static void onGetAllMall();
    // Replaces the catalogue with an answer's records, in their order.
    static void setCatalogue(const stMallGetAllItemRetDecoder& reply);
    // The entries of a shop tab, in catalogue order.
    static std::vector<Entry> getitemsBytype(int type);
    // The entries of these item ids, in catalogue order.
    static std::vector<Entry> getItemLst(const std::vector<int>& ids);
    static void reset() { data.reset(); }
};

} // namespace client
