#pragma once
#include <memory>
#include <string>
#include <vector>

#include "component/ITextComponent.h"
#include "component/VzComponent.h"

namespace client {

class VzLabel;
class VzListBox;

// A drop-down: a label shows the chosen item, and a tap opens a list box of
// the items on the topmost UI root (below the label, or above the combo box
// when it would reach past the bottom of the stage). A tap on an item
// chooses it and closes the list; a change of selection fires "triggered".
class VzComboBox : public VzComponent, public ITextComponent {
public:
    static constexpr float kItemPitch = 22;
    static constexpr float kMaxListHeight = 250;

    VzComboBox();
    ~VzComboBox() override;

    // The items, in order; the list is rebuilt and closed.
    void setView(const std::vector<std::string>& items);
    const std::vector<std::string>& items() const { return m_items; }

    // The label's text. Setting it selects the first equal item (or none:
    // the label is emptied); no event.
    std::string text() const override;
    void setText(const std::string& text) override;
    int selectIndex() const { return _index; }
    // -1 empties the selection; an index of a non-empty item selects it;
    // anything else changes nothing. Each change fires "triggered".
    void setSelectIndex(int i);
    // The empty text empties the selection; an item's text selects its first
    // occurrence; other texts change nothing.
    void setSelectItem(const std::string& text);

    uint32_t fontsize() const override;
    void setFontsize(uint32_t size) override;
    std::string fontName() const override;
    void setFontName(const std::string& name) override;
    uint32_t textColor() const override;
    void setTextColor(uint32_t rgb) override;
    void setWidth(float w) override;
    void setHeight(float h) override;

    bool isOpen() const;
    void open();
    void close();
    const std::shared_ptr<VzLabel>& label() const { return m_label; }
    const std::shared_ptr<VzListBox>& listBox() const { return m_listbox; }

    // One touch target over its own rectangle (the label alone hits nothing).
    platform::DisplayObject* hitTest(platform::Point local) override;
    void removeEventListener(const std::string& type, ListenerId id) override;
    void removeEventListeners(const std::string& type) override;
    std::shared_ptr<VzComponent> newInstance() const override { return std::make_shared<VzComboBox>(); }
    void dispose() override;

protected:
    void onTouch(platform::TouchEvent& e) override;

private:
    void buildDropDown();
    void onRowTap(platform::Event& e);

    std::vector<std::string> m_items;
    int _index = -1;
    std::shared_ptr<VzLabel> m_label;
    std::shared_ptr<VzListBox> m_listbox;
};

} // namespace client
