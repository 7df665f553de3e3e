#pragma once
#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace client {

// The lottery's data, kept while its dialogs come and go and fed by the HUD's
// codes while they are closed: the points, the warehouse, the server-wide
// draw and exchange records and the exchange catalogue. Emptied when the
// client enters the login state.
class treasureData {
public:
    static inline std::shared_ptr<treasureData> _self;
    static treasureData& getme();

    // The treasure points.
    static inline int myjf = 0;
    // The server-wide draw records and the exchange records (a name, an item
    // id and a count joined with "+", newest first).
    static inline std::deque<std::string> infolst;
    static inline std::deque<std::string> infolst2;

    struct ExchangeEntry {
        int index = 0, idid = 0, needid = 0, jf = 0;
    };
    // The exchange catalogue by tab (1 to 5 at 0 to 4); absent until the first.
    static inline std::optional<std::array<std::vector<ExchangeEntry>, 5>> tmp_objLst;

    // The warehouse, oldest first; each an item id and a count joined by "=".
    std::vector<std::string> mytreasure;

    // Fields as the payload gives them, field 0 the sub-command.
    void setLst(const std::vector<std::string>& fields);
    void addLst(const std::vector<std::string>& fields);
    // A claim's positions (1-based), each removed once; positions outside
    // the warehouse are dropped.
    void Delitem(const std::vector<std::string>& fields);
    const std::vector<std::string>& getLst() const { return mytreasure; }
    void disposedata();

    // A new server-wide record (HUD codes 8 and 16: name, item id, count):
    // the oldest dropped past eleven, the new one first, the open dialog's
    // list refreshed.
    static void addRecord(bool draw, const std::vector<std::string>& fields);
    // The HUD's code 7 (the whole warehouse) reaches setLst.
    static void registerCalls();
};

} // namespace client
