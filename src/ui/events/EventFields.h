#pragma once
// The readers of the event panels' server payloads: bounded field lists and
// the few texts the panels compose from server numbers.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace client::events {

// A HUD code's fields are read up to this many; the panels use at most ten.
inline constexpr size_t kMaxHudFields = 16;

// The fields of a text after the first `skip` ones, the last `max` of them
// (the list box that shows them would push the first ones out in the same
// way). Nothing past the cap is copied.
std::vector<std::string> tailFields(std::string_view text, char sep, size_t skip, size_t max);
// The HUD's fields cut to kMaxHudFields.
std::vector<std::string> capped(const std::vector<std::string>& fields);

// "(count/total)" with the count no greater than the total, compared as
// numbers (a count or total that is not a number is shown as sent).
std::string goalCount(const std::string& count, const std::string& total);
// Minutes and seconds, two digits each at least, minutes not capped.
std::string minutesClock(int64_t seconds);
// The fire event's opening time: "周", the day, three spaces, the hour, ":00".
std::string openingTime(const std::string& day, const std::string& hour);
// A reward field "id=count": the id and count (no "=": count 0); false when
// the id is not a whole number.
bool rewardOf(const std::string& field, int& id, int& count);

} // namespace client::events
