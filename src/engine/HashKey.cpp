#include "engine/HashKey.h"

#include <charconv>

namespace client {

bool HashKey::isNumber() const {
    std::string_view s = text_;
    if (!s.empty() && s.front() == '-') s.remove_prefix(1);
    if (s.empty() || s.size() > 19) return false;
    if (s.size() > 1 && s.front() == '0') return false;
    if (text_ == "-0") return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    int64_t v = 0;
    auto [p, ec] = std::from_chars(text_.data(), text_.data() + text_.size(), v);
    return ec == std::errc() && p == text_.data() + text_.size();
}

int64_t HashKey::number() const {
    if (!isNumber()) return 0;
    int64_t v = 0;
    std::from_chars(text_.data(), text_.data() + text_.size(), v);
    return v;
}

// Numbers before texts; numbers by value, texts by their characters.
bool operator<(const HashKey& a, const HashKey& b) {
    const bool an = a.isNumber(), bn = b.isNumber();
    if (an && bn) return a.number() < b.number();
    if (an != bn) return an;
    return a.text_ < b.text_;
}

} // namespace client
