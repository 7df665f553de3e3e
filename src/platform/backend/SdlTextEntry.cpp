/*
 * Gives the wrapped headless entry a look: it places the shown text and caret inside the
 * rectangle, maps an x position back to a caret index, and paints the text into a bitmap. Events
 * from the wrapped entry are passed on to this entry's own handlers, with the factory told first
 * when focus changes. The entry lists itself with the factory for as long as both live. Layout is
 * worked out afresh from the current rules on each call, so no cached state can go stale.
 */
#include "platform/backend/SdlTextEntry.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/SdlTextEntryFactory.h"
#include "platform/gfx/TextureData.h"
#include "platform/gfx/TtfFontEngine.h"

namespace client::platform {

namespace {

// Arguments are taken by value, so they too outlive an entry destroyed by its handler. Callers
// make this their last step and touch no member afterwards.
template <class F, class... A>
void forward(const F& fn, A... args) {
    if (!fn) return;
    F copy = fn; // the handler may dispose the entry
    copy(args...);
}

// Byte offset of the index-th code point of a UTF-8 text (the end when past it).
size_t byteOfChar(const std::string& s, int index) {
    // Steps over one lead byte and its continuation bytes (10xxxxxx) per code point: in "aé",
    // three bytes long, index 1 gives 1 and index 2 gives 3. A negative index gives 0.
    size_t i = 0;
    for (int n = 0; n < index && i < s.size(); ++n) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

int charCount(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

} // namespace

SdlTextEntry::SdlTextEntry(std::shared_ptr<ProgrammaticTextEntry::FocusGroup> group,
                           std::weak_ptr<SdlTextEntryFactory*> factory, TtfFontEngine& fonts)
    : rules_(std::move(group)), factory_(std::move(factory)), fonts_(fonts) {
    rules_.onFocusIn = [this] {
        // Comes before the handler, which may destroy this entry. The lock fails once the
        // factory's shared pointer is gone, and the step is then skipped.
        if (auto f = factory_.lock()) (*f)->updateTextInput();
        forward(onFocusIn);
    };
    rules_.onFocusOut = [this](bool toOther) {
        if (auto f = factory_.lock()) (*f)->updateTextInput();
        forward(onFocusOut, toOther);
    };
    rules_.onChange = [this] { forward(onChange); };
    rules_.onEnter = [this] { forward(onEnter); };
    rules_.onComplete = [this] { forward(onComplete); };
    if (auto f = factory_.lock()) (*f)->entries_.push_back(this);
}

SdlTextEntry::~SdlTextEntry() {
    if (auto f = factory_.lock()) {
        auto& list = (*f)->entries_;
        // Leaves no dangling pointer in the factory's list.
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

void SdlTextEntry::setText(const std::string& utf8) {
    rules_.setText(utf8);
    // The entry draws at once, so it has rendered the new text when this returns.
    forward(onComplete);
}

SdlTextEntry::Layout SdlTextEntry::layout() const {
    Layout out;
    const auto r = rules_.rect();
    const std::string shown = rules_.shownText();
    const std::string family = rules_.fontFamily();
    const float size = rules_.fontSize();
    auto m = fonts_.metrics(family, size);
    float w = fonts_.width(shown, family, size);
    out.run = fonts_.render(shown, family, size);
    // With a rectangle 100 wide and text 40 wide, x is 2, 30 or 58. Text wider than the rectangle
    // gets a negative x when centred or right-aligned.
    switch (rules_.align()) {
    case Align::Left: out.x = 2; break;
    case Align::Center: out.x = (float(r.w) - w) / 2; break;
    case Align::Right: out.x = float(r.w) - w - 2; break;
    }
    out.y = std::floor((float(r.h) - m.lineHeight) / 2);
    // The caret counts code points, so it is turned into a byte offset before the text ahead of it
    // is measured.
    out.caretX = out.x + fonts_.width(shown.substr(0, byteOfChar(shown, rules_.caret())), family, size);
    out.caretH = m.lineHeight;
    return out;
}

int SdlTextEntry::caretAt(float x) const {
    const std::string shown = rules_.shownText();
    const Layout l = layout();
    const int n = charCount(shown);
    int best = 0;
    float bestDist = INFINITY;
    // Includes n, the place after the last character. On a tie the strict comparison below keeps
    // the lower index.
    for (int i = 0; i <= n; ++i) {
        float cx = l.x + fonts_.width(shown.substr(0, byteOfChar(shown, i)), rules_.fontFamily(), rules_.fontSize());
        float d = std::fabs(cx - x);
        if (d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    return best;
}

TextEntry::Bitmap SdlTextEntry::snapshot() const {
    Bitmap b = rules_.snapshot(); // transparent pixels of the rectangle's size
    if (b.width <= 0 || b.height <= 0) return b;
    const Layout l = layout();
    if (!l.run) return b;
    SDL_Surface* s = l.run->data()->surface;
    const uint32_t rgb = rules_.color() & 0xFFFFFF;
    const int ox = int(std::lround(l.x)), oy = int(std::lround(l.y));
    for (int y = 0; y < s->h; ++y) {
        // Text reaching outside the rectangle is cut off here by row and below by column.
        int ty = oy + y;
        if (ty < 0 || ty >= b.height) continue;
        // The pitch counts bytes, so the row is found through a byte pointer before it is read as
        // pixels.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            int tx = ox + x;
            if (tx < 0 || tx >= b.width) continue;
            uint32_t a = row[x] >> 24;
            // The run is white, so only its alpha is used, as coverage for the entry's own colour.
            // The caret is not painted.
            if (a) b.argb[size_t(ty) * size_t(b.width) + size_t(tx)] = (a << 24) | rgb;
        }
    }
    return b;
}

} // namespace client::platform
