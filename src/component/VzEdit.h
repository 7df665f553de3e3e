#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "component/ITextComponent.h"
#include "component/VzComponent.h"
#include "platform/TextEntry.h"
#include "platform/Timers.h"

namespace client {

// The kit's edit field. The display tree takes no typed text, so the field
// pairs the runtime's native single-line text entry, laid over the stage at
// the field's screen rectangle while the player edits, with a snapshot image
// of it in the tree that shows the text while nobody edits. The entry is 10 %
// taller than the field. Events on the field: "focusin", "focusout" (not
// when the focus goes straight to another entry) and, with IsTextChange on,
// "change" (not bubbling).
class VzEdit : public VzComponent, public ITextComponent {
public:
    static constexpr const char* FocusIn = "focusin";
    static constexpr const char* FocusOut = "focusout";
    static constexpr const char* Change = "change";
    static constexpr const char* EntryFont = "Times New Roman";

    VzEdit();
    ~VzEdit() override;

    std::string text() const override;
    // Through the masked-word filter when it is on; a snapshot follows.
    void setText(const std::string& text) override;
    void makeFocus();
    void loseFocus();
    bool editing() const { return mNativeStageText && mNativeStageText->visible(); }
    bool editable() const { return _editable; }
    void setEditable(bool v);
    // 16 until a limit is set (the entry itself has none until then).
    int MaxChar() const { return _maxChar; }
    void setMaxChar(int n);
    std::string restrict() const { return _restrict.value_or(""); }
    void setRestrict(const std::string& pattern);
    void setPassword(bool b);
    void setTextAlign(const std::string& formatAlign = "left");
    bool IsTextChange() const { return _IsTextChange; }
    void setIsTextChange(bool v) { _IsTextChange = v; }
    uint32_t fontsize() const override { return mFontSize; }
    void setFontsize(uint32_t size) override;
    uint32_t textColor() const override;
    void setTextColor(uint32_t rgb) override;
    // Whatever name is given, the entry keeps its own font.
    std::string fontName() const override { return mFontName; }
    void setFontName(const std::string& name) override;
    void setWidth(float w) override;
    void setHeight(float h) override;
    // The entry's rectangle for a snapshot, and a snapshot now when it is positive.
    void redraw();

    // The entry's rectangle in screen pixels while editing (rounded) or for a
    // snapshot (floor and ceiling).
    platform::TextEntry::Rect entryRect(bool forSnapshot) const;
    platform::TextEntry& nativeEntry() const { return *mNativeStageText; }
    const std::shared_ptr<platform::Image>& snapshotImage() const { return mImage; }

    platform::DisplayObject* hitTest(platform::Point local) override;
    std::shared_ptr<VzComponent> newInstance() const override { return std::make_shared<VzEdit>(); }
    void dispose() override;

protected:
    void onTouch(platform::TouchEvent& e) override;

private:
    void takeSnapshot();
    void retrySnapshot(int64_t delayMs);
    void followStage();
    void onEntryChange();
    void onEntryFocusOut(bool toOtherEntry);
    void cancelTimers();

    std::unique_ptr<platform::TextEntry> mNativeStageText;
    platform::Rectangle mHitArea{0, 0, 0, 0};
    std::optional<std::string> mText;
    uint32_t mFontSize = 25;
    bool _IsTextChange = false;
    std::string mFontName;
    int _maxChar = 16;
    std::optional<std::string> _restrict;
    bool _editable = true;
    std::shared_ptr<platform::Image> mImage;
    bool m_ending = false;
    ListenerId frameListener_ = 0;
    platform::Timers::Id focusTimer_ = 0;
    platform::Timers::Id snapshotTimer_ = 0;
};

} // namespace client
