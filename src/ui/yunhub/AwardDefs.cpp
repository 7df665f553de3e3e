/*
 * Turns server text into fields, numbers and small records, and keeps the latest award definitions
 * by kind. A payload is split at its plus signs, getAwardBegin finds where the definitions start,
 * and the parse functions take single fields apart. The numeric readers report failure as an empty
 * optional, which intOr turns into a fallback. DefinitionCache either shares a payload's field
 * list or copies its tail, and get returns a view into what it holds.
 */
#include "ui/yunhub/AwardDefs.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "ui/item/itembox.h"

namespace client::award {

namespace {

// Only spaces go; a tab or line break stays and makes the number readers fail. The result points
// into the caller's text.
std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

} // namespace

Fields splitPayload(std::string_view text)
{
    Fields out;
    forEachPart(text, '+', [&](std::string_view p) { out.emplace_back(p); });
    return out;
}

std::vector<std::string_view> cut(std::string_view text, char sep)
{
    std::vector<std::string_view> out;
    size_t from = 0;
    for (;;) {
        const size_t p = text.find(sep, from);
        out.push_back(text.substr(from, p == std::string_view::npos ? std::string_view::npos : p - from));
        if (p == std::string_view::npos) return out;
        // "a=b=" gives "a", "b" and an empty piece. Even an empty text gives one piece, which is
        // why KeyedState::parse can read parts[0] unchecked.
        from = p + 1;
    }
}

size_t getAwardBegin(const Fields& fields)
{
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::string& f = fields[i];
        if (f.find('-') != std::string::npos && f.find('=') != std::string::npos) return i;
    }
    return fields.size();
}

std::optional<int64_t> number(std::string_view text)
{
    std::string_view s = trimmed(text);
    // from_chars accepts a minus but no plus, so one plus is taken off here; "++5" still fails.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    int64_t v = 0;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be used up: "12a" stops at the letter and gives none, and overflow
    // arrives through ec.
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<int> int32(std::string_view text)
{
    const auto v = number(text);
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) return std::nullopt;
    return int(*v);
}

std::optional<double> real(std::string_view text)
{
    std::string_view s = trimmed(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    double v = 0;
    // The fixed format leaves the "e3" of "1e3" unread, so that gives none; isfinite then refuses
    // "inf" and "nan", which from_chars can read.
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

int intOr(std::string_view text, int fallback)
{
    // Most fields are plain digits: read them at once, the rest the long way.
    int v = 0;
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, v);
    if (!text.empty() && ec == std::errc() && p == end) return v;
    // Reached by texts such as " 5 " or "+5", which still read as 5, and by bad or out-of-range
    // ones, which give the fallback.
    return int32(text).value_or(fallback);
}

AwardItem AwardItem::parse(std::string_view text)
{
    // Read in place: rows of hundreds of items are parsed on every reply.
    AwardItem a;
    int* const out[] = {&a.id, &a.count, &a.binding};
    size_t from = 0;
    // "12=3" stops after the count and leaves binding at 0; "12==1" reads the empty count as 0.
    for (int part = 0; part < 3; ++part) {
        const size_t eq = text.find('=', from);
        *out[part] = intOr(text.substr(from, eq == std::string_view::npos ? std::string_view::npos : eq - from));
        if (eq == std::string_view::npos) break;
        from = eq + 1;
    }
    return a;
}

KeyedState KeyedState::parse(std::string_view text)
{
    const auto parts = cut(text, '=');
    KeyedState k;
    k.key = std::string(parts[0]);
    if (parts.size() > 1) k.state = int32(parts[1]);
    if (parts.size() > 2) {
        k.hasHolder = true;
        k.holder = std::string(parts[2]);
    }
    return k;
}

RedDot RedDot::parse(std::string_view text)
{
    const size_t eq = text.find('=');
    RedDot r;
    r.id = std::string(text.substr(0, eq));
    if (eq != std::string_view::npos) {
        const std::string_view rest = text.substr(eq + 1);
        // "7=0=x" is off because the flag ends at the next "="; "7=" has an empty flag and is on.
        r.on = rest.substr(0, rest.find('=')) != "0";
    }
    return r;
}

std::shared_ptr<itembox> makeSlot(const AwardItem& item)
{
    auto slot = std::make_shared<itembox>(itemboxContainerPanel::TYPE_RAPE);
    slot->init();
    slot->isShowOpera = false;
    // A negative binding becomes 0 before the cast, which would otherwise turn -1 into 4294967295.
    slot->setItemIdandCount(item.id, item.count, 0, 0, uint32_t(item.binding < 0 ? 0 : item.binding));
    return slot;
}

bool DefinitionCache::store(const std::string& kind, Shared fields, size_t begin)
{
    if (!fields || begin >= fields->size()) return false;
    byKind_[kind] = Entry{std::move(fields), begin};
    return true;
}

bool DefinitionCache::store(const std::string& kind, const Fields& fields, size_t begin)
{
    if (begin >= fields.size()) return false;
    // Only the tail is copied, so the stored begin is 0 and the entry does not depend on the
    // caller's vector.
    return store(kind, std::make_shared<const Fields>(fields.begin() + std::ptrdiff_t(begin), fields.end()), 0);
}

std::span<const std::string> DefinitionCache::get(const std::string& kind) const
{
    auto it = byKind_.find(kind);
    if (it == byKind_.end()) return {};
    const Fields& f = *it->second.fields;
    // The span does not own the fields: a later store for this kind, or clear, may free them.
    return std::span<const std::string>(f).subspan(it->second.begin);
}

} // namespace client::award
