/*
 * Small stateless helpers that split and cap the event panels' server fields and turn server
 * numbers into display text.
 */
#include "ui/events/EventFields.h"

#include <deque>

#include "ui/DialogBits.h"

namespace client::events {

std::vector<std::string> tailFields(std::string_view text, char sep, size_t skip, size_t max)
{
    // Only the fields that can stay are kept while the text is walked.
    std::deque<std::string_view> kept;
    // The index counts all the fields, skipped ones too. "7+a+b+c" with skip 1 and max 2 keeps a
    // and b, then drops a for c, and returns b and c.
    size_t index = 0, from = 0;
    for (;;) {
        const size_t p = text.find(sep, from);
        const std::string_view field = text.substr(from, p == std::string_view::npos ? std::string_view::npos : p - from);
        // The test for max above 0 comes first: with a cap of 0 the deque would be empty when its
        // front is dropped.
        if (index++ >= skip && max > 0) {
            if (kept.size() == max) kept.pop_front();
            kept.push_back(field);
        }
        if (p == std::string_view::npos) break;
        from = p + 1;
    }
    return {kept.begin(), kept.end()};
}

std::vector<std::string> capped(const std::vector<std::string>& fields)
{
    if (fields.size() <= kMaxHudFields) return fields;
    return {fields.begin(), fields.begin() + std::ptrdiff_t(kMaxHudFields)};
}

std::string goalCount(const std::string& count, const std::string& total)
{
    int c = 0, t = 0;
    const bool numbers = bits::exactInt(count, c) && bits::exactInt(total, t);
    // "12" of "10" gives "(10/10)", while "x" of "10" gives "(x/10)".
    return "(" + (numbers && c > t ? total : count) + "/" + total + ")";
}

std::string minutesClock(int64_t seconds)
{
    // A negative time is shown as 00:00; 3725 seconds give 62:05.
    if (seconds < 0) seconds = 0;
    auto two = [](int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return two(seconds / 60) + ":" + two(seconds % 60);
}

std::string openingTime(const std::string& day, const std::string& hour) { return "周" + day + "   " + hour + ":00"; }

bool rewardOf(const std::string& field, int& id, int& count)
{
    const size_t eq = field.find('=');
    if (!bits::exactInt(std::string_view(field).substr(0, eq), id)) return false;
    // Without "=" the position is npos, and npos + 1 wraps to 0, which would read the id as the
    // count; hence the separate case.
    count = eq == std::string::npos ? 0 : bits::leadingInt(std::string_view(field).substr(eq + 1));
    return true;
}

} // namespace client::events
