/*
 * Text is stored as UTF-8, while the caret, the length limit and the edits count code points, so
 * an edit decodes the string, changes it and encodes it back. Typing, deleting and Enter work only
 * while the shared group names this entry as focused. Player edits end in changed(), whereas
 * setText and setCaret raise nothing. Handlers run in the middle of these methods and may destroy
 * the entry, which is why callbacks are copied and the alive flag is held locally.
 */
#include "platform/ProgrammaticTextEntry.h"

#include <algorithm>

namespace client::platform {

namespace {

// Minimal UTF-8 walking: the entry counts and edits characters, not bytes.
std::u32string decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // Length 0 means the byte cannot start a character. That case and a sequence cut off by
        // the end of the string cost one byte and give one U+FFFD, so the loop moves on for any
        // input.
        if (len == 0 || i + len > s.size()) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        // The mask strips the length bits from the first byte. For E4 BD A0, len is 3 and E4 &
        // 0x0F gives 4; adding six bits from each following byte gives 0x13D, then 0x4F60.
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = s[i + k];
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out += ok ? cp : U'\uFFFD';
        // A broken sequence skips only its first byte, so a good character behind it survives: C3
        // 41 decodes to U+FFFD and then "A".
        i += ok ? len : 1;
    }
    return out;
}

std::string encode(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

template <class F, class... A>
void raise(const F& fn, A... args) {
    if (!fn) return;
    F copy = fn; // the handler may dispose the entry
    copy(args...);
}

} // namespace

ProgrammaticTextEntry::ProgrammaticTextEntry(std::shared_ptr<FocusGroup> group) : group_(std::move(group)) {
    if (!group_) group_ = std::make_shared<FocusGroup>();
}

ProgrammaticTextEntry::~ProgrammaticTextEntry() {
    *alive_ = false;
    // The group can outlive this entry through its other owners, so it must not keep a pointer to
    // it.
    if (group_->focused == this) group_->focused = nullptr;
}

void ProgrammaticTextEntry::setVisible(bool v) {
    visible_ = v;
    // Hiding gives up the focus, but showing the entry again does not take it back.
    if (!v && focused()) blur();
}

void ProgrammaticTextEntry::focus() {
    if (focused()) return;
    ProgrammaticTextEntry* previous = group_->focused;
    // The focus moves before any handler runs, so the previous entry already answers false to
    // focused() in its onFocusOut. The argument true says that another entry took the focus;
    // blur() passes false.
    group_->focused = this;
    auto alive = alive_;
    if (previous) raise(previous->onFocusOut, true);
    if (*alive) raise(onFocusIn);
}

void ProgrammaticTextEntry::blur() {
    if (!focused()) return;
    group_->focused = nullptr;
    raise(onFocusOut, false);
}

void ProgrammaticTextEntry::setText(const std::string& utf8) {
    text_ = utf8;
    // The text is taken whole, without the length limit or the allowed set. The caret only moves
    // when the new text is shorter than its position, which keeps it a valid insertion point.
    caret_ = std::min<int>(caret_, static_cast<int>(decode(text_).size()));
}

// Zero means no limit, and negative values become zero.
void ProgrammaticTextEntry::setMaxChars(int n) { maxChars_ = std::max(n, 0); }

void ProgrammaticTextEntry::setCaret(int index) {
    caret_ = std::clamp(index, 0, static_cast<int>(decode(text_).size()));
}

TextEntry::Bitmap ProgrammaticTextEntry::snapshot() const {
    Bitmap b;
    if (rect_.w <= 0 || rect_.h <= 0) return b;
    b.width = rect_.w;
    b.height = rect_.h;
    b.argb.assign(static_cast<size_t>(b.width) * b.height, 0u);
    return b;
}

bool ProgrammaticTextEntry::allowed(char32_t c) const {
    if (restrict_.empty()) return true;
    std::u32string p = decode(restrict_);
    for (size_t i = 0; i < p.size(); ++i) {
        char32_t lo = p[i];
        // A backslash makes the next character literal, so an escaped "-" or backslash can itself
        // be allowed.
        if (lo == U'\\' && i + 1 < p.size()) lo = p[++i];
        char32_t hi = lo;
        // A range needs a character on both sides of the dash, so the dash in "a-" stands for
        // itself. In "a-z_" the index jumps to "z" and the loop then goes on with "_".
        if (i + 2 < p.size() && p[i + 1] == U'-') {
            hi = p[i + 2];
            i += 2;
        }
        if (c >= lo && c <= hi) return true;
    }
    return false;
}

void ProgrammaticTextEntry::type(const std::string& utf8) {
    if (!focused()) return;
    std::u32string text = decode(text_);
    std::u32string add;
    for (char32_t c : decode(utf8)) {
        if (!allowed(c)) continue;
        // Only accepted characters count towards the limit: with a limit of 5 and 3 characters
        // present, typing "abc" inserts "ab".
        if (maxChars_ > 0 && text.size() + add.size() >= static_cast<size_t>(maxChars_)) break;
        add += c;
    }
    if (add.empty()) return;
    // insert() throws when the position lies past the end, so this relies on the caret staying
    // within 0 and the character count.
    text.insert(static_cast<size_t>(caret_), add);
    caret_ += static_cast<int>(add.size());
    text_ = encode(text);
    changed();
}

void ProgrammaticTextEntry::backspace() {
    if (!focused() || caret_ == 0) return;
    std::u32string text = decode(text_);
    text.erase(static_cast<size_t>(caret_ - 1), 1);
    --caret_;
    text_ = encode(text);
    changed();
}

void ProgrammaticTextEntry::pressEnter() {
    if (focused()) raise(onEnter);
}

std::string ProgrammaticTextEntry::shownText() const {
    if (!password_) return text_;
    return std::string(decode(text_).size(), '*');
}

void ProgrammaticTextEntry::changed() {
    // The local copy keeps the flag readable after an onChange handler has destroyed the entry;
    // onComplete is then not raised.
    auto alive = alive_;
    raise(onChange);
    if (*alive) raise(onComplete);
}

} // namespace client::platform
