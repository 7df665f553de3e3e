#pragma once
// The shared grammar of the event dialogs' script payloads: fields split at
// "+", the index where the award definitions begin, award items, the
// numbers of head and state fields, and the per-kind definition cache.
//
// Everything here reads server text: no reader throws, overflows or reads
// past a field; a text that is not what its place needs reads as "none"
// (an empty optional), and the caller drops it.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace client {
class itembox;
}

namespace client::award {

using Fields = std::vector<std::string>;

// The payload text cut at every "+" (an empty piece is a field); every field
// is kept (the message that carried the text bounds its size).
Fields splitPayload(std::string_view text);
// A text cut at every `sep`, without a cap (definition parts, items).
std::vector<std::string_view> cut(std::string_view text, char sep);
// The same pieces handed one by one, without building the list.
template <class Fn> void forEachPart(std::string_view text, char sep, Fn&& fn)
{
    size_t from = 0;
    for (;;) {
        const size_t p = text.find(sep, from);
        fn(text.substr(from, p == std::string_view::npos ? std::string_view::npos : p - from));
        if (p == std::string_view::npos) return;
        from = p + 1;
    }
}

// The index of the first field holding both a "-" and a "=" anywhere in it;
// the field count when none does.
size_t getAwardBegin(const Fields& fields);

// A whole decimal number (spaces around, one sign), in range; none otherwise.
std::optional<int64_t> number(std::string_view text);
// The same as a 32-bit value; none when out of its range.
std::optional<int> int32(std::string_view text);
// A decimal number with an optional fraction (seconds); none otherwise.
std::optional<double> real(std::string_view text);
// int32 or the fallback.
int intOr(std::string_view text, int fallback = 0);

// An award item "id=count=binding": a missing part, or one that is not a
// number, reads as 0; parts after the third are not read.
struct AwardItem {
    int id = 0;
    int count = 0;
    int binding = 0;
    static AwardItem parse(std::string_view text);
};

// A state field "key=state" (or "key=state=holder"); a field without "="
// is all key.
struct KeyedState {
    std::string key;
    std::optional<int> state;
    std::string holder;
    bool hasHolder = false;
    static KeyedState parse(std::string_view text);
};

// A red-dot flag "id=flag": the flag is the second "="-part; "0" is no dot,
// anything else (or no "=") a dot.
struct RedDot {
    std::string id;
    bool on = true;
    static RedDot parse(std::string_view text);
};

// An item slot showing an award item: display only (TYPE_RAPE), a tap shows
// the tooltip without item actions.
std::shared_ptr<itembox> makeSlot(const AwardItem& item);

// The award definitions each kind was last sent: the fields from the first
// definition to the end of the payload, by kind id. A payload with
// definitions replaces its kind's entry whole; one without leaves it. The
// entry shares the payload's fields instead of copying them.
class DefinitionCache {
public:
    using Shared = std::shared_ptr<const Fields>;
    // Keeps fields[begin..] when begin < size; true when it replaced the entry.
    bool store(const std::string& kind, Shared fields, size_t begin);
    bool store(const std::string& kind, const Fields& fields, size_t begin);
    // The kind's definitions; empty when it has none.
    std::span<const std::string> get(const std::string& kind) const;
    bool has(const std::string& kind) const { return byKind_.count(kind) != 0; }
    void clear() { byKind_.clear(); }
    size_t size() const { return byKind_.size(); }

private:
    struct Entry {
        Shared fields;
        size_t begin = 0;
    };
    std::map<std::string, Entry, std::less<>> byKind_;
};

} // namespace client::award
