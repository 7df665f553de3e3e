#pragma once
#include <memory>
#include <string>

#include "platform/ProgrammaticTextEntry.h"
#include "platform/Texture.h"

namespace client::platform {

class TtfFontEngine;
class SdlTextEntryFactory;

// The window's native single-line entry. The typing rules (focus, limit,
// allowed characters, caret) are those of the headless entry, which this one
// wraps; what it adds is drawing itself over the stage, snapshots drawn with
// the same font engine as the display tree, and SDL's text input, which the
// window backend routes to the focused entry.
class SdlTextEntry final : public TextEntry {
public:
    SdlTextEntry(std::shared_ptr<ProgrammaticTextEntry::FocusGroup> group, std::weak_ptr<SdlTextEntryFactory*> factory,
                 TtfFontEngine& fonts);
    ~SdlTextEntry() override;

    void setRect(Rect r) override { rules_.setRect(r); }
    Rect rect() const override { return rules_.rect(); }
    void setVisible(bool v) override { rules_.setVisible(v); }
    bool visible() const override { return rules_.visible(); }
    void focus() override { rules_.focus(); }
    void blur() override { rules_.blur(); }
    bool focused() const override { return rules_.focused(); }
    std::string text() const override { return rules_.text(); }
    void setText(const std::string& utf8) override;
    void setMaxChars(int n) override { rules_.setMaxChars(n); }
    int maxChars() const override { return rules_.maxChars(); }
    void setRestrict(const std::string& p) override { rules_.setRestrict(p); }
    std::string restrict() const override { return rules_.restrict(); }
    void setPassword(bool m) override { rules_.setPassword(m); }
    bool password() const override { return rules_.password(); }
    void setFontSize(float px) override { rules_.setFontSize(px); }
    float fontSize() const override { return rules_.fontSize(); }
    void setFontFamily(const std::string& f) override { rules_.setFontFamily(f); }
    std::string fontFamily() const override { return rules_.fontFamily(); }
    void setColor(uint32_t rgb) override { rules_.setColor(rgb); }
    uint32_t color() const override { return rules_.color(); }
    void setAlign(Align a) override { rules_.setAlign(a); }
    Align align() const override { return rules_.align(); }
    void setCaret(int i) override { rules_.setCaret(i); }
    int caret() const override { return rules_.caret(); }
    Bitmap snapshot() const override;

    // --- for the window backend ---
    ProgrammaticTextEntry& rules() { return rules_; }
    // The shown text as one white run (nullptr when empty) and where it goes
    // inside the rectangle; the caret's x inside the rectangle.
    struct Layout {
        std::shared_ptr<Texture> run;
        float x = 0, y = 0;
        float caretX = 0, caretH = 0;
    };
    Layout layout() const;
    // The caret index nearest to x pixels from the rectangle's left edge.
    int caretAt(float x) const;

private:
    ProgrammaticTextEntry rules_;
    std::weak_ptr<SdlTextEntryFactory*> factory_;
    TtfFontEngine& fonts_;
};

} // namespace client::platform
