#include "ui/strengthensystem/strengthenItemStruct.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "engine/BdfManager.h"

namespace client {

namespace {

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

} // namespace

std::string strengthenItemStruct::getLuaProp(const std::string& props, const std::string& colour)
{
    if (props.empty() || props == "0") return "";
    // "id=value" pairs joined by "*"; the first occurrence of an id counts.
    std::map<int, long> values;
    size_t start = 0;
    while (start <= props.size()) {
        const size_t end = std::min(props.find('*', start), props.size());
        const std::string pair = props.substr(start, end - start);
        if (const size_t eq = pair.find('='); eq != std::string::npos) {
            const int id = std::atoi(pair.substr(0, eq).c_str());
            if (id > 0 && !values.count(id)) values[id] = std::strtol(pair.c_str() + eq + 1, nullptr, 10);
        }
        start = end + 1;
    }
    auto value = [&](int id) {
        auto it = values.find(id);
        return it == values.end() ? 0L : it->second;
    };
    auto shown = [&](const std::string& text) { return "<font color=\"" + colour + "\"> " + text + " </font><br><br>"; };
    std::string out = "<font size=\"22\" color=\"#ffffcc\">";
    static constexpr int kMin[] = {4, 6, 8, 10, 12}, kMax[] = {3, 5, 7, 9, 11};
    for (int n = 1; n <= 35; ++n) {
        if (n <= 5) {
            const long mn = value(kMin[n - 1]), mx = value(kMax[n - 1]);
            if (mn > 0 || mx > 0)
                out += "  " + gs("itemshowpanel", n + 10) + "  " + shown(std::to_string(mn) + " - " + std::to_string(mx));
        } else if (n >= 16 && n <= 28 && n != 27) {
            if (value(n) > 0) out += "  " + gs("luapropert", n) + ":  " + shown(oneDecimal(value(n) / 100.0) + "%");
        } else if (n == 13 || n == 14 || n == 27 || n >= 29) {
            if (value(n) > 0)
                out += "  " + gs("luapropert", n) + ":  " + shown(oneDecimal(value(n) / 10000.0 * 100) + "%");
        }
    }
    return out + "</font>";
}

} // namespace client
