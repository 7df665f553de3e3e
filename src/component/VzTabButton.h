#pragma once
#include <memory>
#include <optional>
#include <string>

#include "component/IVzTabableComponent.h"
#include "component/VzButton.h"

namespace client {

// The button of one page of a tab control: its down state means that its
// page is selected. A press on it reports "triggered" (bubbling, with the
// touch) and leaves it down; the tab control then selects its page. No
// cool-down, no click statistics.
class VzTabButton : public VzButton, public IVzTabableComponent {
public:
    explicit VzTabButton(std::optional<VzButtonParam> param = std::nullopt, const std::string& text = "",
                         const std::string& atlas = "atlas");
    ~VzTabButton() override;

    int tabidx() const override { return _tabidx; }
    void setTabidx(int index) override { _tabidx = index; }
    // Down (its page is selected) or up; no event.
    void setSelected(bool selected);
    bool pageSelected() const { return m_pageSelected; }

    std::shared_ptr<VzComponent> newInstance() const override { return std::make_shared<VzTabButton>(); }

protected:
    void onTouch(platform::TouchEvent& e) override;

private:
    int _tabidx = -1;
    bool m_pageSelected = false;
    bool m_cancelled = false;
};

} // namespace client
