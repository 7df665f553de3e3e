#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "StructDefines/stItem.h"
#include "component/VzPanel.h"
#include "ui/item/itemboxContainerPanel.h"

namespace client {

class VzLabel;
namespace platform {
class Image;
class Texture;
}

// The square slot that shows one item wherever the game shows items. It keeps
// its own copy of the item, draws the quality background, the icon, the
// stack, soul and strengthen counts and its marks, and turns a tap into the
// item tooltip or into a hand-over to the window its container type names.
//
// A press is a tap while the finger stays within the slot's stage bounds
// widened by 10 on every side; in a scrolling sheet, until one step of the
// finger goes more than 10 to the right or downwards.
//
// Its drawn parts take no touches, so the slot is its own hit area: a touch
// anywhere inside its square lands on the slot (and bubbles on to a sheet it
// sits in, which scrolls by it), wherever the icon leaves the square empty.
//
// God items wear an animated frame that overhangs the slot. Every animated
// slot steps on the one shared icon tick of the game; a slot listens to it
// only while it shows a frame set, so still slots cost nothing per frame.
class itembox : public VzPanel {
public:
    static constexpr int ITEM_WIDTH = 83;
    static constexpr int ITEM_HEIGHT = 83;
    static constexpr float SIZE = 82;
    static constexpr float MOVE_TOLERANCE = 10;
    static constexpr const char* ATLAS = "itemicons";
    static constexpr float FRAME_OFFSET = -34;
    static constexpr int FRAME_COUNT = 10;

    explicit itembox(int type = itemboxContainerPanel::TYPE_RAPE);
    ~itembox() override;
    // Builds the drawn parts (call once after make_shared).
    void init();

    void setitem(const stItem* item);
    void setItemIdandCount(int id, int count, int qh = 0, int zl = 0, uint32_t binding = 0);
    void setBaseItiemMsg(int id);
    void setNonpareilByXml(std::string_view xml);
    void setNonpareilByIdx(std::string_view text);
    void changeCount(int n);
    void changeCount2(const std::string& text);
    void changeQHCount(int n);
    void changeZLCount(int n);
    void ClearImage();
    void setStronger(bool on);
    void setableDress(bool on);
    void setisSelect(bool on);
    // The pick mark (bottom right, on top); cleared only while it shows a picture.
    void setSelectImage();
    void clearSelectImage();
    bool selectImageShown() const;
    // The icon drawn grey (true) or in its colours.
    void setIconGay(bool grey);
    bool iconGrey() const;
    void setdefaultbg();
    // The background picture, moved to `offset`; "" is the default
    // background and keeps the background's place.
    void bagSetIconBg(const std::string& texture, platform::Point offset = {0, 0});
    // true hides the god-item frame and leaves the icon tick; false chooses
    // the frame again for the item shown.
    void HideEffect(bool hide);
    // The god-item frame set of a base row ("itemiconMc1".."itemiconMc4"),
    // "" when the row has none.
    static std::string frameSetOf(int goditemcolor, const std::string& namecolortype);

    // The stack-count text: the number, or from 8 digits on its ten-thousands
    // rounded up followed by "万"; "" for 1 and less.
    static std::string countText(int n);
    // The base id and count of an award text "<i idx=1001 co=5>".
    static std::pair<int, int> parseIdx(std::string_view text);

    stItem& getStitem();
    bool hasItem() const { return m_item && m_item->dwBaseID != 0; }
    int getCount() const { return m_count; }
    int Type() const { return m_type; }
    bool strongerShown() const { return m_strongerShown; }
    bool dressMaskShown() const { return m_maskShown; }
    const std::string& iconName() const { return m_iconName; }
    const std::string& bgName() const { return m_bgName; }
    std::string countLabelText() const;
    bool countLabelVisible() const;
    std::string qhLabelText() const;
    std::string zlLabelText() const;
    bool zlLabelVisible() const;
    const std::string& frameSet() const { return m_frameSet; }
    // The frame picture shown last ("" before the first tick), whether the
    // frame image shows, and whether the slot listens to the icon tick.
    const std::string& frameName() const { return m_frameName; }
    bool frameShown() const;
    const platform::Image* frameImage() const { return m_frame.get(); }
    const platform::Image* backgroundImage() const { return m_bg.get(); }
    // The drawn parts a container may hang into shared layers that draw in
    // few batches (the slot keeps updating them wherever they hang): the
    // quality background, the icon and the three count labels.
    const std::shared_ptr<platform::Image>& colorbg() const { return m_bg; }
    const std::shared_ptr<platform::Image>& image() const { return m_icon; }
    const std::shared_ptr<VzLabel>& countlabel() const { return m_countLabel; }
    const std::shared_ptr<VzLabel>& Zlcountlabel() const { return m_zlLabel; }
    const std::shared_ptr<VzLabel>& Qhcountlabel() const { return m_qhLabel; }
    bool onIconTick() const;

    // Asks the server to move the item to (type, tab, index); nothing moves here.
    void sendMoveItemMsg(int type, int index, int tab = 0);
    // The tap action (also what the guide presses).
    void callclick(bool isforchild = false) override;
    platform::DisplayObject* hitTest(platform::Point local) override;
    void dispose() override;

    bool isShowTip = true;
    bool isShowOpera = true;
    int guidlsptips = -1;
    int m_liantinum = 0;
    int LianTiBool = -1;
    bool isSelected = false;

private:
    // Its own press tracking (not the kit's tap recognition).
    void onSlotTouch(platform::Event& e);
    // Chooses the god-item frame for the item shown.
    void seteffect();
    void joinIconTick();
    void leaveIconTick();
    void Update_Ani();
    // The better-gear arrow and the cannot-wear mask cover icon and counts
    // but not the god-item frame.
    void addBelowFrame(const std::shared_ptr<platform::Image>& mark);
    void showCornerMark(std::shared_ptr<platform::Image>& mark);
    void setIcon(const std::string& name);
    void setBackground(const std::string& name);
    std::shared_ptr<platform::Texture> texture(const std::string& name) const;
    std::shared_ptr<VzLabel> makeLabel(uint32_t colour, float y);

    int m_type;
    std::unique_ptr<stItem> m_item;
    int m_count = 0;
    std::shared_ptr<platform::Image> m_bg, m_icon, m_frame, m_mark, m_mask, m_select, m_pick;
    std::shared_ptr<VzLabel> m_countLabel, m_zlLabel, m_qhLabel;
    std::string m_iconName, m_bgName;
    bool m_strongerShown = false, m_maskShown = false;
    std::string m_frameSet, m_frameName;
    int m_frameNo = 1;
    bool m_hideEffect = false;
    uint64_t m_tickListener = 0;
    bool m_pressed = false;
    // Whether a move of the pressing touch cancels the press.
    bool pressCancelledBy(const platform::Touch& touch) const;
};

} // namespace client
