#pragma once
// The server's pages of the furnace and wing tracks, read from their script
// payloads ("+"-separated whole numbers), and the small rules both dialogs
// share with their tests: the fragment list, the shop entry a row sells and
// the spacing of the wing's automatic requests.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/mall/MallAllDatas.h"

namespace client::growth {

// A furnace track page (replies 1 to 4). Seven fields give the list length
// in field 6; more than seven the extra cost in 6 and 7 and the length in 8
// (0 when absent). Fewer than seven, or a field that is not a whole number,
// is no page.
struct FurnacePage {
    int track = 0, received = 0, current = 0, next = 0, need = 0, have = 0;
    int extraNeed = 0, extraHave = 0;
    // As sent; the dialog never lets it grow a list past its configured size.
    int64_t listLength = 0;
};
std::optional<FurnacePage> readFurnacePage(const std::vector<std::string>& fields);

// A configured fragment list: comma-separated item ids, an empty or
// unreadable element 0, in ascending order.
std::vector<int> fragmentList(const std::string& text);

// How much of a configured list of `full` entries a page of list length
// `asked` shows: a prefix, never past the configured list. The list itself
// stays whole, so a later page with a longer length shows more again.
size_t shownLength(size_t full, int64_t asked);

// A wing page (reply 1, and the level-up form of reply 2 from field 2 on).
struct WingPage {
    int current = 0, next = 0;
    int64_t exp = 0, expNeed = 0, gold = 0;
    int feathers = 0;
};
// Reads fields from `from` (2 for both forms); none when a number is bad.
std::optional<WingPage> readWingPage(const std::vector<std::string>& fields, size_t from = 2);

// The wing's progress form of reply 2: experience, its need and, when sent,
// the continue flag.
struct WingProgress {
    int64_t exp = 0, expNeed = 0;
    std::optional<int> carryOn;
};
std::optional<WingProgress> readWingProgress(const std::vector<std::string>& fields);

// The wait before the next automatic wing step when `sinceLast` ms have
// passed since the last request: none when the request may go now (1000 ms
// or more), else as long again as the time already gone.
std::optional<int64_t> autoWait(int64_t sinceLast);

// The feather line: held/needed in "#ffcc00", "#ff3300" while short.
std::string featherLine(int held, int needed);

} // namespace client::growth
