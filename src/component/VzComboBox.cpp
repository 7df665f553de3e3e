/*
 * Runs a drop-down whose label is a child of the box, while its list box stays outside the display
 * tree until opened. Items arrive through setView, which fills the list with rows. A tap on the
 * box goes through onTouch and toggles the list; a tap on a row goes through onRowTap, which
 * selects the text, fires the event and closes the list. The selection is held twice, as _index
 * and as the label's text, and the setters keep the two in step. A change of font or width
 * rebuilds the rows from the stored items.
 */
#include "component/VzComboBox.h"

#include <algorithm>
#include <cmath>

#include "component/VzLabel.h"
#include "component/VzListBox.h"
#include "component/VzUIManager.h"
#include "platform/Log.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"

namespace client {

using platform::Point;
using platform::TouchEvent;
using platform::TouchPhase;

namespace {
constexpr const char* kTag = "kit";
} // namespace

VzComboBox::VzComboBox() {
    m_label = std::make_shared<VzLabel>();
    addChild(m_label);
    m_listbox = std::make_shared<VzListBox>();
    // The base class listens for touches only while a "triggered" listener exists. The box must
    // open even when nobody listens, so it subscribes by itself.
    subscribeTouch(true);
    buildDropDown();
}

VzComboBox::~VzComboBox() = default;

// Makes a row template from the label's font and the current width, then sends the stored items
// through setView again, which also closes an open list. A font size of 12 gives a template 18
// high.
void VzComboBox::buildDropDown() {
    auto tmpl = std::make_shared<VzLabel>();
    tmpl->setFontsize(m_label->fontsize());
    tmpl->setFontName(m_label->fontName());
    tmpl->setSize(width(), float(m_label->fontsize()) + 6);
    m_listbox->setTemplateClass<VzLabel>(tmpl);
    m_listbox->setBgImage("paopao", "9");
    const std::vector<std::string> items = m_items;
    // Skipping an empty list keeps the constructor from logging setView's message about missing
    // items.
    if (!items.empty()) setView(items);
}

// Leaves _index and the label alone, so a rebuild for a new font or width keeps the choice. The
// height follows the item count: 5 items give 5 * 22 = 110, while 12 would give 264 and are held
// to 250.
void VzComboBox::setView(const std::vector<std::string>& items) {
    if (items.empty()) platform::logInfo(kTag, "combo box " + std::to_string(ID()) + " given an empty item list; its list is empty");
    m_items = items;
    m_listbox->Clear(true);
    for (const std::string& item : m_items) {
        auto row = m_listbox->AddcomAs<VzLabel>();
        if (!row) continue;
        row->setText(item);
        row->addEventListener(VzEvent::Triggered, [this](platform::Event& e) { onRowTap(e); });
    }
    // 22 a row whatever the font: rows of a larger font scroll into view.
    m_listbox->setHeight(std::min(kItemPitch * float(m_items.size()), kMaxListHeight));
    close();
}

void VzComboBox::onRowTap(platform::Event& e) {
    auto* row = dynamic_cast<VzLabel*>(e.currentTarget());
    if (!row) return;
    // Selection goes by text, so of equal items the first one wins: with "a", "b", "a" a tap on
    // the third row sets _index to 0.
    setText(row->text());
    // The row's own event ends here; listeners further up get the one fired by the box instead,
    // with the same data. It fires even when the tapped item was already selected.
    e.stopPropagation();
    dispatchEventWith(VzEvent::Triggered, true, e.data());
    close();
}

// ---------------------------------------------------------------- selection

std::string VzComboBox::text() const { return m_label->text(); }

// A text that is not among the items clears the selection, whereas setSelectItem ignores it.
void VzComboBox::setText(const std::string& t) {
    auto it = std::find(m_items.begin(), m_items.end(), t);
    _index = it == m_items.end() ? -1 : int(it - m_items.begin());
    m_label->setText(_index >= 0 ? t : "");
}

// Fires on each accepted call, even when i is already selected or -1 finds nothing to clear;
// setSelectItem compares with _index first.
void VzComboBox::setSelectIndex(int i) {
    if (i == -1) {
        _index = -1;
        m_label->setText("");
        dispatchEventWith(VzEvent::Triggered);
        return;
    }
    if (i < 0 || i >= int(m_items.size())) {
        platform::logTrace(kTag, "combo box index " + std::to_string(i) + " out of range; nothing chosen");
        return;
    }
    if (m_items[size_t(i)].empty()) return;
    m_label->setText(m_items[size_t(i)]);
    // Label and index are both set before the event, so a listener reads the new selection from
    // either.
    _index = i;
    dispatchEventWith(VzEvent::Triggered);
}

void VzComboBox::setSelectItem(const std::string& t) {
    if (t.empty()) {
        m_label->setText("");
        if (_index != -1) {
            _index = -1;
            dispatchEventWith(VzEvent::Triggered);
        }
        return;
    }
    auto it = std::find(m_items.begin(), m_items.end(), t);
    if (it == m_items.end()) return;
    m_label->setText(t);
    const int i = int(it - m_items.begin());
    if (i != _index) {
        _index = i;
        dispatchEventWith(VzEvent::Triggered);
    }
}

// ---------------------------------------------------------------- text settings

uint32_t VzComboBox::fontsize() const { return m_label->fontsize(); }
void VzComboBox::setFontsize(uint32_t size) {
    // Compared before the label takes the new size, since afterwards the two would be equal and
    // the rows would keep the old font.
    const bool changed = size != m_label->fontsize();
    m_label->setFontsize(size);
    if (changed) buildDropDown();
}
std::string VzComboBox::fontName() const { return m_label->fontName(); }
void VzComboBox::setFontName(const std::string& name) {
    const bool changed = name != m_label->fontName();
    m_label->setFontName(name);
    if (changed) buildDropDown();
}
uint32_t VzComboBox::textColor() const { return m_label->textColor(); }
void VzComboBox::setTextColor(uint32_t rgb) { m_label->setTextColor(rgb); }

void VzComboBox::setWidth(float w) {
    const bool changed = w != width();
    VzComponent::setWidth(w);
    if (m_label) m_label->setWidth(w);
    if (changed && m_listbox) buildDropDown();
}

// No rebuild here: the rows do not depend on the height, and open() reads the label's height
// afresh.
void VzComboBox::setHeight(float h) {
    VzComponent::setHeight(h);
    if (m_label) m_label->setHeight(h);
}

// ---------------------------------------------------------------- open and close

bool VzComboBox::isOpen() const { return m_listbox && m_listbox->parent() != nullptr; }

void VzComboBox::open() {
    const auto& top = VzUIManager::TopUIRoot();
    if (!top) {
        platform::logWarn(kTag, "combo box " + std::to_string(ID()) + ": no top UI root to open its list on");
        return;
    }
    m_listbox->setPosition(0, 0);
    m_listbox->setWidth(width());
    // The bubble's atlas may have arrived after the list was built.
    if (!m_listbox->bgImages()[9] || !m_listbox->bgImages()[9]->texture()) m_listbox->setBgImage("paopao", "9");
    const float labelH = m_label->height();
    const float listH = m_listbox->height();
    const float stageTop = localToGlobal({0, 0}).y;
    // In the box's own space. With the box at 500, a label 20 high, a list 110 high and a stage of
    // 600, the sum 630 is too much, so y is -110 and the list ends where the box begins. A sum of
    // exactly 600 still opens downwards.
    const float y = stageTop + labelH + listH > float(VzUIManager::UIStageHeight) ? -listH : labelH;
    // The list's parent is the root and not this box, so the point travels through global space
    // into the root's.
    const Point global = localToGlobal({0, y});
    const Point local = top->globalToLocal(global);
    m_listbox->setPosition(local.x, local.y);
    top->addChild(m_listbox);
}

// Only takes the list off the root; m_listbox keeps it and its rows for the next open().
void VzComboBox::close() {
    if (m_listbox) m_listbox->removeFromParent();
}

// ---------------------------------------------------------------- touches

platform::DisplayObject* VzComboBox::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    if (platform::Rectangle{0, 0, width(), height()}.contains(local)) return this;
    // A hit on a child that reaches outside the rectangle still counts as a hit on the box.
    return VzComponent::hitTest(local) ? this : nullptr;
}

// The base drops the touch subscription together with the last "triggered" listener, so it is
// renewed here. subscribeTouch does nothing if it is still in place.
void VzComboBox::removeEventListener(const std::string& type, ListenerId id) {
    VzComponent::removeEventListener(type, id);
    // The combo box's own touch handling does not depend on its listeners.
    if (!disposed()) subscribeTouch(true);
}

void VzComboBox::removeEventListeners(const std::string& type) {
    VzComponent::removeEventListeners(type);
    if (!disposed()) subscribeTouch(true);
}

void VzComboBox::onTouch(TouchEvent& e) {
    auto touch = e.getTouch(this);
    if (!touch) return;
    // The hand while the pointer works with the box (the stage starts every
    // touch event with the arrow).
    if (platform::Stage* st = stage()) st->setCursor(platform::Stage::Cursor::Button);
    switch (touch->phase) {
    case TouchPhase::Began:
        _SavedPreviousX = int(std::trunc(touch->globalX));
        _SavedPreviousY = int(std::trunc(touch->globalY));
        m_nState = 0;
        break;
    case TouchPhase::Moved:
        // State 1 marks a press that has turned into a scroll or drag; its release must not toggle
        // the list.
        if (m_nState == 0 && moveCancelsPress(*touch)) m_nState = 1;
        break;
    case TouchPhase::Ended:
        if (m_nState == 0) {
            if (isOpen()) close();
            else open();
        }
        m_nState = 0;
        break;
    default:
        break;
    }
}

void VzComboBox::dispose() {
    if (disposed()) return;
    VzComponent::dispose();
    // The list box is never a child of this one, so the base class's dispose does not reach it.
    if (m_listbox) {
        m_listbox->removeFromParent();
        m_listbox->dispose();
    }
}

} // namespace client
