#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace client {

class BdfRow;
struct porpertyAddVO;

// One row of the strengthen or the soul-inject table: what a level of a job's
// equipment part gives (the whole bonus of that level, not a step over the
// level below) and what the next attempt costs. Fields a table does not
// fill stay 0.
struct lvstrengstruct {
    int job = 0, lv = 0, part = 0;
    int mindc = 0, maxdc = 0, minmc = 0, maxmc = 0, minsc = 0, maxsc = 0;
    int minac = 0, maxac = 0, minmac = 0, maxmac = 0;
    int success = 0;       // percent, of an attempt that reaches this level
    int needgold = 0;      // gold cost of that attempt (gold and bound gold count together)
    int perfacemoney = 0;  // yuanbao cost of the certain-success option
    int increasegold = 0;  // gold cost of restoring a blocked star slot at this level
    int increasemoney = 0; // yuanbao cost of the same
    int usesoul = 0;       // soul points needed to inject up to this soul level
    int recoverysoul = 0;  // soul points that recycling returns at this soul level

    // Attribute kinds 1 to 5: DC, MC, SC, AC, MAC; 0 for any other kind.
    int getminvalue(int kind) const;
    int getmaxvalue(int kind) const;
    int getusesoul() const { return usesoul; }
    int getrecoverysoul() const { return recoverysoul; }
    // Sets the range of one kind (fixtures and demos).
    lvstrengstruct& set(int kind, int mn, int mx);

    // The bonus block: "+(min-max)" lines in the colour (six hex digits; a
    // leading "#" is taken as well) for each kind whose maximum is above 0,
    // inside a size-22 #ffffcc element.
    std::string gettipsProp(const std::string& colour = "fbe752") const;
    std::string gettipsProphavebr(const std::string& colour = "fbe752") const { return gettipsProp(colour); }
};

// A table of rows kept in load order; a lookup that finds nothing gives the
// table's zero row, never nothing.
class lvstrengTable {
public:
    const lvstrengstruct& getstruct(int job, int part, int lv) const;
    // Adds a row (the first of equal job, part and level answers lookups).
    lvstrengstruct& put(int job, int part, int lv);
    size_t size() const { return rows_.size(); }
    bool built() const { return built_; }
    void clear();

private:
    friend class strengthenItemStruct;
    std::vector<lvstrengstruct> rows_;
    std::map<std::tuple<int, int, int>, size_t> first_;
    bool built_ = false;
    lvstrengstruct zero_;
};
using forgingstruct = lvstrengTable;
using inSoulstruct = lvstrengTable;

// The strengthen and soul-inject tables and the texts made from their rows.
class strengthenItemStruct {
public:
    static inline forgingstruct m_cForStruct;
    static inline inSoulstruct m_cSoulStruct;

    // Builds both tables from the loaded configuration ("clientdb_strengthen"
    // and "clientdb_zhuling"); a table already built is kept. Bad rows are
    // dropped and each is logged with what is wrong.
    static void init();
    // Reads the rows of one table into `out`: empty rows are skipped; a row
    // whose cell is not a whole number in the 32-bit range is dropped and
    // named in `problems`, as is a table that lacks a column.
    static void readTable(const std::vector<BdfRow>& rows, bool soul, lvstrengTable& out,
                          std::vector<std::string>* problems = nullptr);

    // The summed bonus lines of a strengthen row and a soul row, with the
    // captions of the five kinds; the record (when given) gets all ten sums.
    static std::string getAddProp(const lvstrengstruct& a, const lvstrengstruct& b, const std::string& colour = "00ff00",
                                  porpertyAddVO* record = nullptr);
    // The markup lines of a server property string ("id=value" pairs joined
    // by "*"): the five ranges, and the rates in percent with one decimal,
    // the values in the given colour; "" and "0" give no text. The record
    // (when given) gets the five ranges.
    static std::string getLuaProp(const std::string& props = "0", const std::string& colour = "#74e60e",
                                  porpertyAddVO* record = nullptr);
    static void reset()
    {
        m_cForStruct.clear();
        m_cSoulStruct.clear();
    }
};

} // namespace client
