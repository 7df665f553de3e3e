/*
 * Turns rows of the loaded configuration into the strengthen and soul-inject lookup tables, and
 * turns their rows or a server property string into font markup. init hands each table that is not
 * built yet to readTable, which checks every cell and stores the good rows through put; getstruct
 * then finds them by job, part and level. The two tables are static and shared, so init has to run
 * before a lookup can give more than the zero row. getAddProp and getLuaProp build text from what
 * they are given and can fill a porpertyAddVO on the way.
 */
#include "ui/strengthensystem/strengthenItemStruct.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <map>

#include "StructDefines/stItem.h"
#include "core/mydb_gamecfg.h"
#include "engine/BdfManager.h"
#include "engine/BdfRow.h"
#include "platform/Log.h"
#include "ui/porpertyAddVO.h"
#include "ui/strengthensystem/strengthenproperty.h"

namespace client {

namespace {

constexpr const char* kTag = "strengthen";

// A text that is not found becomes an empty string, so callers can join the result without a null
// check.
std::string gs(std::string_view section, int index)
{
    const std::string* s = BdfManager::getGlobalString(section, index);
    return s ? *s : std::string();
}

std::string oneDecimal(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

// Adds the "#" only where it is missing: "fbe752" becomes "#fbe752", while "#fbe752" and an empty
// string pass unchanged.
std::string hexColour(const std::string& c) { return c.empty() || c[0] == '#' ? c : "#" + c; }

// Kept in the order of kinds 1 to 5, because getAddProp picks the caption at k - 1.
const char* const kCaptions[] = {"物理攻击:", "魔法攻击:", "道术攻击:", "物理防御:", "魔法防御:"};

} // namespace

int lvstrengstruct::getminvalue(int kind) const
{
    switch (kind) {
    case 1: return mindc;
    case 2: return minmc;
    case 3: return minsc;
    case 4: return minac;
    case 5: return minmac;
    default: return 0;
    }
}

int lvstrengstruct::getmaxvalue(int kind) const
{
    switch (kind) {
    case 1: return maxdc;
    case 2: return maxmc;
    case 3: return maxsc;
    case 4: return maxac;
    case 5: return maxmac;
    default: return 0;
    }
}

// A kind outside 1 to 5 changes nothing. The row itself is returned so that calls can be chained.
lvstrengstruct& lvstrengstruct::set(int kind, int mn, int mx)
{
    switch (kind) {
    case 1: mindc = mn, maxdc = mx; break;
    case 2: minmc = mn, maxmc = mx; break;
    case 3: minsc = mn, maxsc = mx; break;
    case 4: minac = mn, maxac = mx; break;
    case 5: minmac = mn, maxmac = mx; break;
    default: break;
    }
    return *this;
}

// The maximum alone decides whether a kind is shown. With no kind to show, the result is still an
// empty font element, not an empty string.
std::string lvstrengstruct::gettipsProp(const std::string& colour) const
{
    std::string lines;
    for (int k = 1; k <= 5; ++k)
        if (getmaxvalue(k) > 0)
            lines += "<font color=\"" + hexColour(colour) + "\">+(" + std::to_string(getminvalue(k)) + "-" +
                     std::to_string(getmaxvalue(k)) + ")</font><br/>";
    return "<font size=\"22\" color=\"#ffffcc\">" + lines + "</font>";
}

// ---------------------------------------------------------------- tables

const lvstrengstruct& lvstrengTable::getstruct(int job, int part, int lv) const
{
    // The map holds an index into rows_, since growth of the vector can move the rows. For the
    // same reason a returned reference to a row holds only until the next put or clear.
    auto it = first_.find({job, part, lv});
    return it == first_.end() ? zero_ : rows_[it->second];
}

lvstrengstruct& lvstrengTable::put(int job, int part, int lv)
{
    // Rows are handed out by reference: grow by whole steps so that a
    // fixture's chained put(...).set(...) never sees a moved row.
    rows_.push_back({});
    lvstrengstruct& r = rows_.back();
    r.job = job, r.part = part, r.lv = lv;
    // emplace leaves an existing key alone, so a duplicate row is stored and counted by size() but
    // lookups never reach it.
    first_.emplace(std::make_tuple(job, part, lv), rows_.size() - 1);
    built_ = true;
    return r;
}

void lvstrengTable::clear()
{
    rows_.clear();
    first_.clear();
    built_ = false;
}

void strengthenItemStruct::readTable(const std::vector<BdfRow>& rows, bool soul, lvstrengTable& out,
                                     std::vector<std::string>* problems)
{
    // Ties a column name to the field it fills, so one loop can read both kinds of table.
    struct Col {
        const char* name;
        int lvstrengstruct::*field;
    };
    static const Col common[] = {
        {"job", &lvstrengstruct::job},       {"part", &lvstrengstruct::part},     {"level", &lvstrengstruct::lv},
        {"mindc", &lvstrengstruct::mindc},   {"maxdc", &lvstrengstruct::maxdc},   {"minmc", &lvstrengstruct::minmc},
        {"maxmc", &lvstrengstruct::maxmc},   {"minsc", &lvstrengstruct::minsc},   {"maxsc", &lvstrengstruct::maxsc},
        {"minac", &lvstrengstruct::minac},   {"maxac", &lvstrengstruct::maxac},   {"minmac", &lvstrengstruct::minmac},
        {"maxmac", &lvstrengstruct::maxmac},
    };
    // Column and field names differ here: "usegold" fills needgold and "useyb" fills perfacemoney.
    static const Col forging[] = {
        {"success", &lvstrengstruct::success},           {"usegold", &lvstrengstruct::needgold},
        {"useyb", &lvstrengstruct::perfacemoney},        {"increasegold", &lvstrengstruct::increasegold},
        {"increaseyb", &lvstrengstruct::increasemoney},
    };
    static const Col souls[] = {{"usesoul", &lvstrengstruct::usesoul}, {"recoverysoul", &lvstrengstruct::recoverysoul}};

    // clear() also resets built_, so the flag is set after it. A table without a single usable row
    // therefore counts as built, and init does not read it again until reset().
    out.clear();
    out.built_ = true;
    auto report = [&](std::string line) {
        if (problems) problems->push_back(std::move(line));
    };
    bool columnsChecked = false;
    for (const BdfRow& r : rows) {
        if (!r) continue;
        std::vector<const Col*> cols;
        for (const Col& c : common) cols.push_back(&c);
        if (soul)
            for (const Col& c : souls) cols.push_back(&c);
        else
            for (const Col& c : forging) cols.push_back(&c);
        // Columns are checked on the first row that is not empty, which gives one report per table
        // instead of one per row.
        if (!columnsChecked) {
            columnsChecked = true;
            std::string missing;
            for (const Col* c : cols)
                if (!r.has(c->name)) missing += (missing.empty() ? "" : ", ") + std::string(c->name);
            if (!missing.empty()) report(r.tableName() + ": no column " + missing + " (read as 0)");
        }
        lvstrengstruct row;
        std::string bad;
        for (const Col* c : cols) {
            const BdfValue v = r.get(c->name);
            // An empty cell is no error: the field keeps its 0 and the row stays.
            if (v.isEmpty()) continue;
            const double real = v.asReal();
            // A real must equal its integer part, so 3.0 passes and 3.5 fails. A text must come
            // back unchanged from the conversion, so "12" passes while "012" and "1.5" fail.
            const bool whole = v.kind() == BdfValue::Kind::Int ||
                               (v.kind() == BdfValue::Kind::Real && real == static_cast<double>(v.asInt())) ||
                               (v.kind() == BdfValue::Kind::Text && std::to_string(v.asInt()) == v.asText());
            const int64_t n = v.asInt();
            // The range is tested on the 64-bit value, before the cast to int could cut it.
            if (!whole || n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) {
                bad = c->name;
                break;
            }
            row.*(c->field) = static_cast<int>(n);
        }
        // One bad cell drops the whole row, so no half-read costs or bonuses enter the table. Only
        // the first bad column is named, as reading stops there.
        if (!bad.empty()) {
            report(r.tableName() + " row " + std::to_string(r.position()) + ": " + bad + " \"" + r.get(bad).asText() +
                   "\" is not a whole 32-bit number; the row is left out");
            continue;
        }
        out.put(row.job, row.part, row.lv) = row;
    }
}

// Can be called repeatedly: tables already built are skipped and add no new log lines.
void strengthenItemStruct::init()
{
    std::vector<std::string> problems;
    if (!m_cForStruct.built()) readTable(mydb_gamecfg::mydb_forging_Array, false, m_cForStruct, &problems);
    if (!m_cSoulStruct.built()) readTable(mydb_gamecfg::mydb_InSoul_Array, true, m_cSoulStruct, &problems);
    for (const std::string& p : problems) platform::logError(kTag, p);
}

std::string strengthenItemStruct::getAddProp(const lvstrengstruct& a, const lvstrengstruct& b, const std::string& colour,
                                             porpertyAddVO* record)
{
    std::string lines;
    for (int k = 1; k <= 5; ++k) {
        // Ranges add up end by end: 5-9 from one row and 2-3 from the other give 7-12. The record
        // gets the sums even for a kind that has no line.
        const int mn = a.getminvalue(k) + b.getminvalue(k), mx = a.getmaxvalue(k) + b.getmaxvalue(k);
        if (record) record->setRange(k, mn, mx);
        if (a.getmaxvalue(k) > 0 || b.getmaxvalue(k) > 0)
            lines += std::string(kCaptions[k - 1]) + "<font color=\"" + hexColour(colour) + "\">" + std::to_string(mn) +
                     "-" + std::to_string(mx) + "</font><br/>";
    }
    return "<font size=\"22\" color=\"#ffffcc\">" + lines + "</font>";
}

std::string strengthenItemStruct::getLuaProp(const std::string& props, const std::string& colour, porpertyAddVO* record)
{
    // Leaves before the record is touched, so it keeps whatever ranges it held.
    if (props.empty() || props == "0") return "";
    // Values by property type code, the first piece of an id counting.
    std::map<int, int> values;
    {
        size_t start = 0;
        while (start <= props.size()) {
            const size_t end = std::min(props.find('*', start), props.size());
            const std::string_view pair = std::string_view(props).substr(start, end - start);
            if (const size_t eq = pair.find('='); eq != std::string_view::npos) {
                int id = 0, v = 0;
                const std::string_view is = pair.substr(0, eq), vs = pair.substr(eq + 1);
                // In "3=9*3=5" the 9 stays. A piece whose id is not a number is skipped, but an
                // unreadable or overflowing value is stored as 0 and still blocks later pieces
                // with the same id.
                if (std::from_chars(is.data(), is.data() + is.size(), id).ec == std::errc() && !values.count(id)) {
                    if (std::from_chars(vs.data(), vs.data() + vs.size(), v).ec != std::errc()) v = 0;
                    values[id] = v;
                }
            }
            start = end + 1;
        }
    }
    auto at = [&](int id) {
        auto it = values.find(id);
        return it == values.end() ? 0 : it->second;
    };
    // The colour goes in as given; unlike in getAddProp, no "#" is added.
    auto shown = [&](const std::string& text) { return "<font color=\"" + colour + "\"> " + text + " </font><br><br>"; };
    std::string out = "<font size=\"22\" color=\"#ffffcc\">";
    // Each range has its minimum under the even code and its maximum under the odd code just
    // below: "3=12*4=5" gives kind 1 the text "5 - 12".
    static constexpr int kMin[] = {4, 6, 8, 10, 12}, kMax[] = {3, 5, 7, 9, 11};
    // Up to 5, n is a kind; above that it is a property code. Codes 6 to 12 print nothing here
    // because the ranges already used them, and 15 has no line either.
    for (int n = 1; n <= 35; ++n) {
        if (n <= 5) {
            const int mn = at(kMin[n - 1]), mx = at(kMax[n - 1]);
            if (record) record->setRange(n, mn, mx);
            if (mn > 0 || mx > 0)
                out += "  " + gs("itemshowpanel", n + 10) + "  " + shown(std::to_string(mn) + " - " + std::to_string(mx));
        } else if (n >= 16 && n <= 28 && n != 27) {
            // Rates are stored in hundredths of a percent: 250 shows as "2.5%". A small value such
            // as 4 still gets its line, as "0.0%".
            if (at(n) > 0) out += "  " + gs("luapropert", n) + ":  " + shown(oneDecimal(at(n) / 100.0) + "%");
        } else if (n == 13 || n == 14 || n == 27 || n >= 29) {
            // Another way to write the same scale: 250 / 10000 * 100 is again 2.5.
            if (at(n) > 0) out += "  " + gs("luapropert", n) + ":  " + shown(oneDecimal(at(n) / 10000.0 * 100) + "%");
        }
    }
    return out + "</font>";
}

// ---------------------------------------------------------------- strengthening records

int strengthenproperty::arrtoValue(int code, std::string_view side) const
{
    // Only the exact word "max" asks for the maximum; every other side, the empty default
    // included, passes false.
    return stItem::propertyValue(prop, code, side == "max");
}

} // namespace client
