#pragma once
#include <memory>
#include <string>

#include "platform/TextEntry.h"

namespace client::platform {

// The headless text entry: nothing is drawn, and tests act as the player by
// typing into it. It keeps the rules of a real entry: typing needs the focus,
// honours the length limit and the allowed characters, and reports a change;
// focusing one entry of a factory takes the focus from the other.
class ProgrammaticTextEntry final : public TextEntry {
public:
    // Which entry of a factory holds the focus; shared by its entries.
    struct FocusGroup {
        ProgrammaticTextEntry* focused = nullptr;
    };

    explicit ProgrammaticTextEntry(std::shared_ptr<FocusGroup> group = std::make_shared<FocusGroup>());
    ~ProgrammaticTextEntry() override;

    void setRect(Rect r) override { rect_ = r; }
    Rect rect() const override { return rect_; }
    void setVisible(bool v) override;
    bool visible() const override { return visible_; }
    void focus() override;
    void blur() override;
    bool focused() const override { return group_->focused == this; }

    std::string text() const override { return text_; }
    void setText(const std::string& utf8) override;
    void setMaxChars(int n) override;
    int maxChars() const override { return maxChars_; }
    void setRestrict(const std::string& pattern) override { restrict_ = pattern; }
    std::string restrict() const override { return restrict_; }
    void setPassword(bool masked) override { password_ = masked; }
    bool password() const override { return password_; }
    void setFontSize(float px) override { fontSize_ = px; }
    float fontSize() const override { return fontSize_; }
    void setFontFamily(const std::string& f) override { family_ = f; }
    std::string fontFamily() const override { return family_; }
    void setColor(uint32_t rgb) override { color_ = rgb; }
    uint32_t color() const override { return color_; }
    void setAlign(Align a) override { align_ = a; }
    Align align() const override { return align_; }
    void setCaret(int index) override;
    int caret() const override { return caret_; }
    // A transparent bitmap of the rectangle's size (nothing is drawn).
    Bitmap snapshot() const override;

    // --- acting as the player ---
    // Inserts the text at the caret as typing would; characters beyond the
    // limit or outside the allowed set are dropped. Without the focus nothing
    // happens. Raises onChange when the text changed, then onComplete.
    void type(const std::string& utf8);
    // Deletes the character before the caret.
    void backspace();
    void pressEnter();
    // The player taps somewhere that is not a text entry.
    void tapOutside() { blur(); }
    // What the entry shows: the text, or one "*" per character when masked.
    std::string shownText() const;

private:
    void changed();
    bool allowed(char32_t c) const;

    std::shared_ptr<FocusGroup> group_;
    Rect rect_;
    bool visible_ = false;
    std::string text_;
    int maxChars_ = 0;
    std::string restrict_;
    bool password_ = false;
    float fontSize_ = 12.0f;
    std::string family_;
    uint32_t color_ = 0xFFFFFF;
    Align align_ = Align::Left;
    int caret_ = 0;
    // Cleared by the destructor: a handler may dispose the entry it was raised on.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace client::platform
