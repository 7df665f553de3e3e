/*
 * Keeps one entry per tab index, holding a button and a page, and puts only the selected page on
 * the display. addChild sorts children into the entries, and a button's action listener leads to
 * setSelectIndex, which raises the other buttons, detaches their pages, builds the chosen page
 * from its stored layout node if needed, then shows it. Detached pages stay owned by m_TabChilds,
 * so they keep their state, get stage events by relay and are disposed by the tab itself.
 */
#include "component/VzTab.h"

#include <stdexcept>

#include "component/IVzTabableComponent.h"
#include "component/VzDialog.h"
#include "component/VzTabButton.h"
#include "component/VzUIManager.h"
#include "engine/Sprintf.h"
#include "platform/Log.h"

namespace client {

namespace {
constexpr const char* kTag = "kit";
} // namespace

VzTab::VzTab() {
    platform::Sprite::addEventListener(platform::EventType::AddedToStage,
                                       [this](platform::Event& e) {
                                           // Stage events with another target are not the tab's
                                           // own and are not passed on to the hidden pages.
                                           if (e.target() == this) relayStageEvent(platform::EventType::AddedToStage);
                                       });
    platform::Sprite::addEventListener(platform::EventType::RemovedFromStage, [this](platform::Event& e) {
        if (e.target() == this) relayStageEvent(platform::EventType::RemovedFromStage);
    });
}

VzTab::~VzTab() = default;

int VzTab::createdPageIndex(const platform::Event& e) {
    const auto* page = e.dataAs<std::shared_ptr<VzComponent>>();
    const auto* t = page && *page ? dynamic_cast<const IVzTabableComponent*>(page->get()) : nullptr;
    return t ? t->tabidx() : -1;
}

void VzTab::relayStageEvent(const std::string& type) {
    // Hidden pages see the stage events that the shown page sees.
    for (const auto& e : std::vector<std::optional<TabChild>>(m_TabChilds)) {
        // A page with a parent gets the event through the display tree, so relaying it would
        // deliver it twice. The loop runs over a copy, so a handler may change the entries.
        if (!e || !e->panel || e->panel->parent() || e->panel->disposed()) continue;
        e->panel->broadcastEventWith(type);
    }
}

std::optional<VzTab::TabChild>& VzTab::entryFor(int index) {
    // Index 3 in an empty list makes four slots, with 0 to 2 left empty. Growing moves the slots,
    // so a reference returned earlier must not be used after another call. The index must not be
    // negative.
    if (int(m_TabChilds.size()) <= index) m_TabChilds.resize(size_t(index) + 1);
    auto& slot = m_TabChilds[size_t(index)];
    if (!slot) {
        slot = TabChild{};
        slot->index = index;
    }
    return slot;
}

const std::optional<VzTab::TabChild>& VzTab::entry(int index) const {
    static const std::optional<TabChild> none;
    if (index < 0 || index >= int(m_TabChilds.size())) return none;
    return m_TabChilds[size_t(index)];
}

VzComponent::Ptr VzTab::addChild(Ptr child) {
    if (!child) return child;
    // Tested first because a tab button has a tab index too and would otherwise be taken for a
    // page. The index is read here, so it must be set before the child is added.
    if (auto btn = std::dynamic_pointer_cast<VzTabButton>(child)) {
        addTabButton(btn->tabidx(), btn);
    } else if (auto* tabbable = dynamic_cast<IVzTabableComponent*>(child.get())) {
        if (auto panel = std::dynamic_pointer_cast<VzComponent>(child)) addTabPanel(tabbable->tabidx(), panel);
    }
    return child;
}

void VzTab::addTabButton(int index, const std::shared_ptr<VzTabButton>& btn) {
    if (index < 0 || !btn) return;
    auto& e = entryFor(index);
    // Adding the same button to its index again is allowed.
    if (e->button && e->button != btn) {
        const std::string message = sprintf("已包含tabidx = %d 的VzTabButton控件", index);
        platform::logError(kTag, message);
        throw std::invalid_argument(message);
    }
    e->button = btn;
    e->index = index;
    // One listener per button, however often it is added. It holds the button weakly, since a
    // strong reference inside the button's own listener would keep it alive forever.
    if (!m_selectListeners.count(btn.get())) {
        std::weak_ptr<VzTabButton> weak = btn;
        m_selectListeners[btn.get()] = btn->addActionListener([this, weak](platform::Event&) {
            if (auto b = weak.lock()) setSelectIndex(b->tabidx());
        });
    }
    // The base call is needed: this class's addChild would lead back here.
    VzComponent::addChildAt(btn, numChildren());
}

void VzTab::addTabPanel(int index, const std::shared_ptr<VzComponent>& panel) {
    if (index < 0 || !panel) return;
    auto& e = entryFor(index);
    // The page is only recorded. If its index is already selected, it shows after
    // setSelectIndex(index, true).
    e->panel = panel;
    e->index = index;
}

void VzTab::setSelectIndex(int index, bool must) {
    if (index < 0) return;
    if (!must && index == m_nIndex) return;
    // Event handlers called below may release the tab.
    auto keep = sharedFromThis();
    if (index < int(m_TabChilds.size()) && m_TabChilds[size_t(index)]) {
        for (size_t i = 0; i < m_TabChilds.size(); ++i) {
            if (int(i) == index || !m_TabChilds[i]) continue;
            if (m_TabChilds[i]->button) m_TabChilds[i]->button->setSelected(false);
            if (m_TabChilds[i]->panel) m_TabChilds[i]->panel->removeFromParent();
        }
        bool unbuilt = false;
        if (!m_TabChilds[size_t(index)]->panel) {
            auto stored = controls.find(index);
            if (stored != controls.end()) {
                if (VzDialog* dialog = getDialog()) {
                    std::shared_ptr<LayoutNode> node = stored->second;
                    // Taken out before building, so a selection made during the build cannot build
                    // the page a second time; the local node keeps the layout alive.
                    controls.erase(stored);
                    auto made = VzUIManager::createComponent(*dialog, this, *node, false, std::nullopt);
                    if (made && dynamic_cast<IVzTabableComponent*>(made.get())) {
                        // Looked up afresh, as building may have added tabs and moved the slots.
                        auto& e = entryFor(index);
                        e->panel = made;
                        dispatchEventWith(TabComponentCreated, false, made);
                    }
                } else {
                    unbuilt = true;
                    platform::logInfo(kTag, "tab page " + std::to_string(index) + " cannot be built outside a dialog");
                }
            }
        }
        auto& e = m_TabChilds[size_t(index)];
        if (e && e->panel && !e->panel->disposed()) VzComponent::addChildAt(e->panel, numChildren());
        if (e && e->button) e->button->setSelected(true);
        // A page that could not be built leaves the old index, so selecting it again later is not
        // skipped as a repeat and its stored node is tried again.
        if (!unbuilt) m_nIndex = index;
    }
    // Sent even when the index has no entry, in which case the selection is unchanged.
    dispatchEventWith(TabSelected, true);
}

bool VzTab::isInitedAt(int index) const {
    const auto& e = entry(index);
    if (!e) return false;
    // An entry without a page counts as ready when no layout node waits for it.
    return e->panel != nullptr || controls.empty() || !controls.count(index);
}

void VzTab::dispose() {
    if (disposed()) return;
    std::vector<std::optional<TabChild>> entries;
    // Emptied first, so code called during the base dispose finds no entries. Hidden pages have no
    // parent and are reached only through this list.
    entries.swap(m_TabChilds);
    VzComponent::dispose();
    for (auto& e : entries) {
        if (!e) continue;
        if (e->button) e->button->dispose();
        if (e->panel) e->panel->dispose();
    }
    m_selectListeners.clear();
    controls.clear();
}

} // namespace client
