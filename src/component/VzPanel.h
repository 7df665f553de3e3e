#pragma once
#include <memory>

#include "component/IVzTabableComponent.h"
#include "component/VzComponent.h"

namespace client {

class VzButton;
class VzCheckBox;
class VzLabel;
class VzAnimation;
class VzTab;
class VzTabButton;
class VzTouchSheet;
class VzProgressBar;
class VzListBox;
class VzSliderBar;
class VzEdit;

// The plain container of the kit (layout types "panel" and "imagebox") and
// the base of the row cells of feature dialogs: a cell clones a template panel
// and finds its parts with the typed getters, which search direct children
// only (cells reach deeper parts by chaining getters).
class VzPanel : public VzComponent, public IVzTabableComponent {
public:
    VzPanel() = default;
    ~VzPanel() override;

    // Turns the highlight frame ("selectrect", nine-slice) of a list's or a
    // tree's selected row on or off; `rect` holds it while it is on.
    static void setSelectRect(std::shared_ptr<VzPanel>& rect, bool on, const std::string& atlas);

    int tabidx() const override { return _tabidx; }
    void setTabidx(int index) override { _tabidx = index; }

    // The first direct child with the layout id when it is of kind T, else nullptr.
    template <class T> std::shared_ptr<T> getTyped(int id) { return std::dynamic_pointer_cast<T>(getComponent(id)); }
    std::shared_ptr<VzButton> getButton(int id);
    std::shared_ptr<VzCheckBox> getCheckbox(int id);
    std::shared_ptr<VzLabel> getLabel(int id);
    std::shared_ptr<VzPanel> getPanel(int id);
    std::shared_ptr<VzAnimation> getAnimation(int id);
    // The kinds that other parts of the kit define: the caller includes their header.
    template <class T = VzTab> std::shared_ptr<T> getTab(int id) { return getTyped<T>(id); }
    template <class T = VzTabButton> std::shared_ptr<T> getTabButton(int id) { return getTyped<T>(id); }
    template <class T = VzTouchSheet> std::shared_ptr<T> getTouchSheet(int id) { return getTyped<T>(id); }
    template <class T = VzProgressBar> std::shared_ptr<T> getProgressbar(int id) { return getTyped<T>(id); }
    template <class T = VzListBox> std::shared_ptr<T> getListBox(int id) { return getTyped<T>(id); }
    template <class T = VzSliderBar> std::shared_ptr<T> getSliderBar(int id) { return getTyped<T>(id); }
    template <class T = VzEdit> std::shared_ptr<T> getEdit(int id) { return getTyped<T>(id); }

    // Fades in (true) or out (false) by 0.1 every 100 ms; shown or hidden at the end.
    void fadeoutvisible(bool show);
    // Shows the panel, fades it in and out again by 0.1 a tick, then hides it.
    void fadeInToOut(int time = 50);
    bool fading() const;

    std::shared_ptr<VzComponent> newInstance() const override { return std::make_shared<VzPanel>(); }
    void dispose() override;

    // A tap area: a touch anywhere in the panel's rectangle is the panel's
    // (or a child's it lands on), not only one on a drawn child; a row of a
    // mark and its caption takes a tap on the caption too.
    void setTouchesWholeArea(bool on) { touchesWholeArea_ = on; }
    platform::DisplayObject* hitTest(platform::Point local) override;

    bool isfade = false;
    bool ischange = false;

private:
    void stopFades();
    int _tabidx = -1;
    bool touchesWholeArea_ = false;
};

} // namespace client
