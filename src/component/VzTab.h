#pragma once
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "component/IVzTabControl.h"
#include "component/VzComponent.h"

namespace client {

class VzTabButton;

// The tab control: one page shown at a time. Each tab index has a tab button
// and, usually, a page panel (any component with a tab index). Selecting an
// index raises the other buttons, takes the other panels off the display,
// shows the selected panel and keeps its button down. A page the UI manager
// left unbuilt is built from its stored layout node on its first selection
// ("TabComponentCreated"), so large dialogs build only the pages opened.
class VzTab : public VzComponent, public IVzTabControl {
public:
    static constexpr const char* TabSelected = "tabselected";            // bubbles, no data
    static constexpr const char* TabComponentCreated = "TabComponentCreated"; // data: the new panel

    // The tab index of the page a "TabComponentCreated" event brings, -1 for
    // none. The event comes before the tab records its new selection, so a
    // handler reads the page it is given, never selectindex().
    static int createdPageIndex(const platform::Event& e);

    struct TabChild {
        std::shared_ptr<VzTabButton> button;
        std::shared_ptr<VzComponent> panel;
        int index = -1;
    };

    VzTab();
    ~VzTab() override;

    // A tab button becomes the button of its tab index; another child with a
    // tab index its panel (not shown); anything else is ignored.
    Ptr addChild(Ptr child) override;
    // Throws std::invalid_argument "已包含tabidx = <index> 的VzTabButton控件"
    // when the index already has another button.
    void addTabButton(int index, const std::shared_ptr<VzTabButton>& btn);
    void addTabPanel(int index, const std::shared_ptr<VzComponent>& panel);
    void setSelectIndex(int index, bool must = false) override;
    void storeTabPage(int tabidx, std::shared_ptr<LayoutNode> node) override { controls[tabidx] = std::move(node); }

    int getTabIndex() const { return m_nIndex; }
    int selectindex() const { return m_nIndex; }
    int childcount() const { return int(m_TabChilds.size()); }
    bool isInitedAt(int index) const;
    const std::optional<TabChild>& entry(int index) const;

    std::shared_ptr<VzComponent> newInstance() const override { return std::make_shared<VzTab>(); }
    void dispose() override;

    // Layout nodes of pages not built yet, by tab index.
    std::map<int, std::shared_ptr<LayoutNode>> controls;

private:
    std::optional<TabChild>& entryFor(int index);
    void relayStageEvent(const std::string& type);

    int m_nIndex = -1;
    std::vector<std::optional<TabChild>> m_TabChilds;
    std::map<const VzTabButton*, ListenerId> m_selectListeners;
};

} // namespace client
