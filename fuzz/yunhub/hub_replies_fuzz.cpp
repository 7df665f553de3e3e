// Input: the text of a celebration, wonderful-event or hundred-server hub's
// reply. The celebration's generic definitions, the shop goods and the bar
// interpolations read it; none may throw, crash, drop or add a row or a
// part, or give a bar value that is not a number.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/yunhub/AwardDefs.h"
#include "ui/yunhub/YunCelebrationDialog.h"
#include "ui/yunhub/YunHundredSerDialog.h"
#include "ui/yunhub/YunRevelryLadder.h"

using namespace client;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const award::Fields f = award::splitPayload(text);
    const size_t begin = award::getAwardBegin(f);
    YunCelebrationDialog::General g;
    const bool defs = YunCelebrationDialog::readGeneral(f, begin, g);
    if (defs != (begin < f.size() && begin > 0)) __builtin_trap();
    if (defs && g.rows.size() != f.size() - begin) __builtin_trap();
    for (size_t i = 0; i < g.rows.size(); ++i)
        if (!g.rows[i] || g.rows[i]->size() != size_t(std::count(f[begin + i].begin(), f[begin + i].end(), '-')) + 1)
            __builtin_trap();
    std::vector<int> numbers;
    for (size_t i = 1; i < f.size() && numbers.size() < 7; ++i) numbers.push_back(award::intOr(f[i]));
    while (numbers.size() < 7) numbers.push_back(0);
    const double charge = YunHundredSerDialog::chargeProgress(numbers[0], {numbers[1], numbers[2]}, {145.5f, 509}, 600);
    const double revelry = YunRevelryLadder::progress(numbers[0], {numbers[1], numbers[2], numbers[3], numbers[4], numbers[5]},
                                                       float(numbers[6] % 10000), 600);
    if (std::isnan(charge) || std::isnan(revelry)) __builtin_trap();
    (void)YunHubDialog::formatClock(numbers[0]);
    return 0;
}
