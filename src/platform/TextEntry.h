#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace client::platform {

// A native single-line text entry laid over the stage by a rectangle in
// screen pixels. The display tree cannot take typed text itself, so an edit
// field shows one of these while the player edits and a snapshot of it
// otherwise. Events are raised on the main thread:
// - onFocusIn: the entry gained the focus.
// - onFocusOut(toOtherEntry): the entry lost the focus; toOtherEntry is true
//   when the focus went straight to another text entry (an edit field then
//   keeps editing state and sends no "focusout").
// - onChange: the text changed (typed, deleted or pasted; not by setText).
// - onEnter: the return key was pressed.
// - onComplete: the entry has rendered its current text (a snapshot taken
//   now shows it).
class TextEntry {
public:
    struct Rect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    enum class Align { Left, Center, Right };

    // Pixels of a snapshot, rows top-down, 0xAARRGGBB.
    struct Bitmap {
        int width = 0, height = 0;
        std::vector<uint32_t> argb;
    };

    virtual ~TextEntry() = default;

    virtual void setRect(Rect r) = 0;
    virtual Rect rect() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual bool visible() const = 0;
    virtual void focus() = 0;
    virtual void blur() = 0;
    virtual bool focused() const = 0;

    virtual std::string text() const = 0; // UTF-8
    virtual void setText(const std::string& utf8) = 0;
    // Length limit in characters (code points); 0 means none.
    virtual void setMaxChars(int maxChars) = 0;
    virtual int maxChars() const = 0;
    // Allowed characters as ranges and single characters ("0-9", "a-zA-Z_");
    // empty allows everything. Typed characters outside it are dropped.
    virtual void setRestrict(const std::string& pattern) = 0;
    virtual std::string restrict() const = 0;
    virtual void setPassword(bool masked) = 0;
    virtual bool password() const = 0;
    virtual void setFontSize(float pixels) = 0;
    virtual float fontSize() const = 0;
    virtual void setFontFamily(const std::string& family) = 0;
    virtual std::string fontFamily() const = 0;
    virtual void setColor(uint32_t rgb) = 0;
    virtual uint32_t color() const = 0;
    virtual void setAlign(Align a) = 0;
    virtual Align align() const = 0;
    // Moves the caret to the given character index (clamped to the text).
    virtual void setCaret(int index) = 0;
    virtual int caret() const = 0;

    // Draws the entry's rectangle into a bitmap of its size (the text as it
    // shows, on transparent pixels). Empty when the rectangle is not positive.
    virtual Bitmap snapshot() const = 0;

    // Convenience: rectangle, text, limit, masking, font size and colour at once, shown.
    void show(Rect r, const std::string& utf8, int maxCharsLimit, bool masked, float fontPixels, uint32_t rgb) {
        setRect(r);
        setText(utf8);
        setMaxChars(maxCharsLimit);
        setPassword(masked);
        setFontSize(fontPixels);
        setColor(rgb);
        setVisible(true);
    }
    void hide() { setVisible(false); }

    std::function<void()> onFocusIn;
    std::function<void(bool toOtherEntry)> onFocusOut;
    std::function<void()> onChange;
    std::function<void()> onEnter;
    std::function<void()> onComplete;
};

// Makes the native entries of one window (or of the headless runtime).
class TextEntryFactory {
public:
    virtual ~TextEntryFactory() = default;
    virtual std::unique_ptr<TextEntry> create() = 0;
};

} // namespace client::platform
