// Input: the text of an event hub's script payload. Every reader of the
// award grammar takes it apart; none may throw, crash or read out of its
// field, and the definition start must be where the rule puts it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/yunhub/AwardDefs.h"
#include "ui/yunhub/YunHubCells.h"
#include "ui/yunhub/YunHubDialog.h"

using namespace client;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const award::Fields f = award::splitPayload(text);
    // Every "+" starts a field: the fields are one more than the "+" signs.
    if (f.size() != size_t(std::count(text.begin(), text.end(), '+')) + 1) __builtin_trap();
    const size_t begin = award::getAwardBegin(f);
    if (begin > f.size()) __builtin_trap();
    if (begin < f.size() && (f[begin].find('-') == std::string::npos || f[begin].find('=') == std::string::npos))
        __builtin_trap();
    for (size_t i = 0; i < begin; ++i)
        if (f[i].find('-') != std::string::npos && f[i].find('=') != std::string::npos) __builtin_trap();
    for (const std::string& field : f) {
        (void)award::AwardItem::parse(field);
        (void)award::KeyedState::parse(field);
        (void)award::RedDot::parse(field);
        if (const auto n = award::number(field)) (void)YunHubDialog::formatTime(*n, "h", "m", "s");
        if (const auto r = award::real(field); r && !(*r == *r)) __builtin_trap();
        for (auto part : award::cut(field, '-')) (void)award::AwardItem::parse(part);
    }
    award::DefinitionCache cache;
    const bool stored = cache.store("k", f, begin);
    if (stored != (begin < f.size())) __builtin_trap();
    if (stored && cache.get("k").size() != f.size() - begin) __builtin_trap();
    if (begin < f.size()) {
        std::vector<ShopGoods> goods;
        std::string description;
        const award::Fields defs(f.begin() + std::ptrdiff_t(begin), f.end());
        if (readShopGoods(defs, goods, description) && goods.size() * 2 + 1 != defs.size()) __builtin_trap();
    }
    return 0;
}
