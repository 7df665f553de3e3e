#pragma once
#include <array>
#include <map>
#include <string>
#include <tuple>

#include "core/StandInCalls.h"

namespace client {

// One row of the strengthen or soul-inject table: what a level adds to DC,
// MC, SC, AC and MAC (effect attribute codes 1 to 5).
struct lvstrengstruct {
    std::array<int, 6> mins{};
    std::array<int, 6> maxs{};

    int getminvalue(int code) const { return code >= 1 && code <= 5 ? mins[static_cast<size_t>(code)] : 0; }
    int getmaxvalue(int code) const { return code >= 1 && code <= 5 ? maxs[static_cast<size_t>(code)] : 0; }
    void set(int code, int mn, int mx)
    {
        if (code < 1 || code > 5) return;
        mins[static_cast<size_t>(code)] = mn;
        maxs[static_cast<size_t>(code)] = mx;
    }
    // "+(min-max)" lines in a size-22 element of the colour, one per
    // attribute whose maximum is above 0.
    std::string gettipsProphavebr(const std::string& colour) const
    {
        std::string lines;
        for (int c = 1; c <= 5; ++c)
            if (getmaxvalue(c) > 0)
                lines += "+(" + std::to_string(getminvalue(c)) + "-" + std::to_string(getmaxvalue(c)) + ")<br/>";
        return lines.empty() ? std::string() : "<font size=\"22\" color=\"" + colour + "\">" + lines + "</font>";
    }
};

// A table of rows by (job, part, level); a missing row is all zero.
class lvstrengTable {
public:
    const lvstrengstruct& getstruct(int job, int part, int level) const
    {
        static const lvstrengstruct zero;
        auto it = rows_.find({job, part, level});
        return it == rows_.end() ? zero : it->second;
    }
    lvstrengstruct& put(int job, int part, int level) { return rows_[{job, part, level}]; }
    void clear() { rows_.clear(); }

private:
    std::map<std::tuple<int, int, int>, lvstrengstruct> rows_;
};

// The strengthen and soul-inject tables. The enhancement windows fill them
// when they are built; until then they are empty and add nothing.
class strengthenItemStruct {
public:
    static inline lvstrengTable m_cForStruct;
    static inline lvstrengTable m_cSoulStruct;
    static void init() { StandInCalls::note("strengthenItemStruct.init"); }
    // The markup lines of a property string ("id=value" pairs joined by "*"):
    // the five ranges, and the rates in percent with one decimal, the values
    // in the given colour; "" and "0" give no text.
    static std::string getLuaProp(const std::string& props, const std::string& colour = "#74e60e");
    static void reset()
    {
        m_cForStruct.clear();
        m_cSoulStruct.clear();
    }
};

} // namespace client
