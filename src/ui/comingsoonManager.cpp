/*
 * Turns one global string into a table looked up by exact player level. The first lookup parses
 * the string and later ones use the kept rows, until reset makes the next lookup parse again.
 */
#include "ui/comingsoonManager.h"

#include <charconv>
#include <map>
#include <string>
#include <string_view>

#include "engine/BdfManager.h"

namespace client {

namespace {

bool parsed = false;
std::map<int, comingsoonManager::Row> rows;

// A field that is not a whole number holds 0.
int number(std::string_view s)
{
    // The whole field must be digits, with an optional minus: "12" gives 12 and "12a" gives 0.
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size() ? v : 0;
}

void parse()
{
    // Set before the string is looked up, so a missing string is not searched for again on every
    // call.
    parsed = true;
    rows.clear();
    const std::string* text = BdfManager::getGlobalString("comingsoon", 0);
    if (!text) return;
    std::string_view rest = *text;
    // Entries are split by '^' and fields by '+': "10+12+3+4^20+25" gives {10, 12, 3, 4} under
    // level 10 and {20, 25, 0, 0} under level 20.
    while (!rest.empty()) {
        const size_t end = rest.find('^');
        std::string_view entry = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        int values[4] = {0, 0, 0, 0};
        for (int i = 0; i < 4; ++i) {
            const size_t plus = entry.find('+');
            values[i] = number(entry.substr(0, plus));
            if (plus == std::string_view::npos) break;
            entry = entry.substr(plus + 1);
        }
        // A later row for the same level replaces an earlier one.
        rows[values[0]] = comingsoonManager::Row{values[0], values[1], values[2], values[3]};
    }
}

} // namespace

std::optional<comingsoonManager::Row> comingsoonManager::getLvData(int level)
{
    if (!parsed) parse();
    auto it = rows.find(level);
    if (it == rows.end()) return std::nullopt;
    return it->second;
}

void comingsoonManager::reset()
{
    parsed = false;
    rows.clear();
}

} // namespace client
