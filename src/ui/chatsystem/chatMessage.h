#pragma once
#include <memory>
#include <string>

#include "component/VzPanel.h"
#include "ui/chatsystem/ChatLines.h"

namespace client {

class VzListBox;
class VzLabel;
class VzAnimation;
class itembox;

// One row of the chat window's lists, made from the window's template panel
// 20: the line's markup on label 21, and for a voice line the bubble 28
// (speaker animation 29, length label 31) below it. It keeps the sender's
// whole name for the name menu and, for a server line, the first linked item.
class chatMessage : public VzPanel {
public:
    chatMessage() = default;

    void setMessage(const chat::Record& line, VzListBox* listbox = nullptr);
    // The base-id links of a server line rendered; the first link's item
    // becomes the row's item.
    std::string getSysItemstr(const std::string& text);
    // The same for a ticker line, without an item.
    static std::string static_getSysItemstr(const std::string& text);

    // A tap on the message label: the name menu for another player's line,
    // the item tooltip for a server line with an item.
    void onLabelTap();
    // A press on the voice bubble: plays it, or stops it while it plays.
    void onBubbleTap();
    // The bubble's looks.
    void idleLook();
    void playingLook();

    const std::string& voiceAddress() const { return m_voiceAddr; }
    const std::string& senderName() const { return m_sender; }
    int itemId() const { return m_itemId; }
    bool bubbleShown() const;
    float bubbleWidth() const;
    std::string bubbleLabel() const;
    std::string markup() const;
    itembox* itemBox() const { return m_box.get(); }

    // The label's text and the bubble take the row's taps (the label's own
    // text field is not touchable).
    platform::DisplayObject* hitTest(platform::Point local) override;
    std::shared_ptr<VzComponent> newInstance() const override { return std::make_shared<chatMessage>(); }
    void dispose() override;

private:
    void bind();
    void relayout();
    std::shared_ptr<VzLabel> label_;
    std::shared_ptr<VzPanel> bubble_;
    std::shared_ptr<VzAnimation> speaker_;
    std::shared_ptr<VzLabel> length_;
    std::shared_ptr<itembox> m_box;
    std::string m_voiceAddr;
    std::string m_sender;
    int m_itemId = 0;
    bool bound_ = false;
};

} // namespace client
