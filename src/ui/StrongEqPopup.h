#pragma once
#include <functional>
#include <memory>
#include <string>

#include "StructDefines/stItem.h"
#include "component/VzDialog.h"

namespace client {

class itembox;
class VzButton;
class VzLabel;
class porpertyBomb;

// The HUD's better-gear popup: the suggested piece, its name in its colour
// and the comparison lines against the worn piece, with a wear button. A
// popup left alone wears its piece after 10 seconds (checked every 61st
// frame).
class StrongEqPopup : public VzDialog {
public:
    static constexpr int64_t AUTO_WEAR_MS = 10000;
    static constexpr int CHECK_EVERY_FRAMES = 61;
    static constexpr int BTN_WEAR = 106;

    static inline std::shared_ptr<StrongEqPopup> instance;
    static StrongEqPopup& getme();
    ~StrongEqPopup() override;

    // Shows the popup for a suggestion and starts the 10 seconds again.
    void hasStrongerEqUI(const stItem& record, std::function<void(int)> handle, int slot);
    // The wear button and the timeout: hides the popup, stops the timer,
    // calls the handle with the slot, forgets both, then tells the manager.
    void oneqStrongerEq();
    void removeAutoOn();
    void hidePopup();
    bool popupShown() const { return m_popupShown; }
    int popupSlot() const { return m_slot; }
    const std::string& shownName() const { return m_nameText; }
    bool timerRunning() const { return m_timer; }

    void addtexture() override;
    void Close() override;

private:
    void build();
    void onFrame();

    std::function<void(int)> m_handle;
    int m_slot = -1;
    bool m_popupShown = false;
    bool m_timer = false;
    int m_frames = 0;
    int m_iconsListener = 0;
    int64_t m_shownAt = 0;
    std::string m_nameText;
    stItem m_item;
    std::shared_ptr<itembox> m_box;
    std::shared_ptr<VzLabel> m_name;
    std::shared_ptr<VzPanel> m_lines;
    std::shared_ptr<VzButton> m_wear;
};

} // namespace client
