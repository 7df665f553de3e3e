/*
 * Fills one row of a chat list from a chat record and answers taps on it. setMessage binds the
 * cloned children on first use, clears what the row showed before, builds the markup and lays the
 * row out. The voice address, sender name and item id it leaves behind decide what a later tap
 * does: play or stop the voice, open the name menu, or show an item tooltip. The voice playing now
 * is shared with the chat window through chatDialog's static members, so it is not tied to a
 * single row.
 */
#include "ui/chatsystem/chatMessage.h"

#include "component/VzAnimation.h"
#include "component/VzLabel.h"
#include "component/VzListBox.h"
#include "core/Game.h"
#include "creatures/MainPlayer.h"
#include "sdk/yaya/yayasdk.h"
#include "ui/DialogBits.h"
#include "ui/chatsystem/ChatLines.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/hud/HudText.h"
#include "ui/item/itembox.h"
#include "ui/item/itemshowpanel.h"

namespace client {

namespace {

// Empty while there is no main player, so no named sender counts as the player's own then.
std::string ownName() { return Game::hasMainPlayer() ? Game::mainPlayer().m_szName : std::string(); }

} // namespace

// Runs its body once per row, however often setMessage calls it; a second pass would add the
// listeners twice. The listeners hold the row weakly, because the row owns these children and a
// strong pointer would keep both alive forever.
void chatMessage::bind()
{
    if (bound_) return;
    bound_ = true;
    label_ = bits::find<VzLabel>(*this, 21);
    bubble_ = bits::find<VzPanel>(*this, 28);
    speaker_ = bits::find<VzAnimation>(*this, 29);
    length_ = bits::find<VzLabel>(*this, 31);
    std::weak_ptr<chatMessage> weak = std::static_pointer_cast<chatMessage>(sharedFromThis());
    if (label_) {
        label_->setWordWrap(true);
        label_->setHVAlign("topleft");
        label_->setAutoSize(platform::TextAutoSize::Vertical);
        label_->addEventListener(VzEvent::Triggered, [weak](platform::Event&) {
            if (auto me = weak.lock()) me->onLabelTap();
        });
        // The label sizes itself vertically to its wrapped text, so a height change has to move
        // the bubble and resize the row.
        label_->addEventListener(VzEvent::Resize, [weak](platform::Event&) {
            if (auto me = weak.lock()) me->relayout();
        });
    }
    if (bubble_) {
        bubble_->setVisible(false);
        bubble_->addEventListener(VzEvent::Triggered, [weak](platform::Event&) {
            if (auto me = weak.lock()) me->onBubbleTap();
        });
    }
    if (speaker_) {
        speaker_->stop();
        speaker_->setVisible(false);
        speaker_->setTouchable(false);
    }
}

// The row is as tall as its label, plus the bubble when a voice line shows one. With the label at
// y 0 and 40 high and a bubble 30 high, the bubble goes to y 40 and the row becomes 70 high.
void chatMessage::relayout()
{
    if (!label_) return;
    float h = label_->height();
    if (!m_voiceAddr.empty() && bubble_ && bubble_->visible()) {
        bubble_->setY(label_->y() + label_->height());
        h += bubble_->height();
    }
    if (height() != h) setHeight(h);
}

// A base id of 0 means the text held no item link. The item box is made at the first link and kept
// for later ones, so m_itemId, not the box, tells whether the current line has an item.
std::string chatMessage::getSysItemstr(const std::string& text)
{
    int base = 0;
    std::string out = chat::renderBaseIdLinks(text, &base);
    m_itemId = 0;
    if (base != 0) {
        if (!m_box) {
            m_box = std::make_shared<itembox>();
            m_box->init();
        }
        m_box->setBaseItiemMsg(base);
        m_itemId = base;
    }
    return out;
}

std::string chatMessage::static_getSysItemstr(const std::string& text) { return chat::renderBaseIdLinks(text); }

// A row can be filled again: the voice, sender and item of the previous line are dropped first,
// since the tap handlers and relayout act on them.
void chatMessage::setMessage(const chat::Record& r, VzListBox* listbox)
{
    const int type = r.type;
    const std::string& sender = r.sender;
    bind();
    m_voiceAddr.clear();
    m_sender.clear();
    m_itemId = 0;
    if (bubble_) {
        bubble_->setVisible(false);
        if (speaker_) {
            speaker_->stop();
            speaker_->setVisible(false);
        }
        idleLook();
    }
    chat::LineParts parts;
    parts.type = type;
    parts.prefix = bits::text("chatsystem", type);
    // The record's text is markup already: a voice line's words were escaped
    // as the line came in, and nothing here reads its text again.
    if (r.voice && r.voice->playable) {
        parts.shown = hud::stripZoneTags(r.voice->text);
        m_voiceAddr = r.voice->address;
        if (bubble_) {
            bubble_->setWidth(float(chat::bubbleWidth(r.voice->timeMs)));
            bubble_->setVisible(true);
            if (length_) {
                length_->setText(chat::bubbleLabel(r.voice->timeMs));
                // Puts the length label at the bubble's right edge, so the text must be set before
                // its width is read: a bubble 120 wide and a label 30 wide give x 90.
                length_->setX(bubble_->width() - length_->width());
            }
        }
    } else {
        parts.shown = hud::stripZoneTags(r.msg);
        // Item links are rendered only in system and GM lines that carry no voice; in other lines
        // the text stays as it came.
        if (!r.voice && (type == chat::SYSTEM || type == chat::GM)) parts.shown = getSysItemstr(parts.shown);
    }
    const std::string me = ownName();
    parts.own = !sender.empty() && sender == me;
    if (!sender.empty()) {
        // Kept with its zone tag, unlike the name shown for other players, because the name menu
        // is opened with it.
        m_sender = sender;
        parts.sender = parts.own ? sender : hud::stripZoneTags(sender);
    }
    parts.target = parts.own ? hud::stripZoneTags(r.tager) : r.tager;
    parts.ownPrivateWord = bits::text("system", 87);
    parts.receivedPrivateWord = bits::text("system", 88);
    if (label_) label_->setHtmlText(chat::lineMarkup(parts));
    // Must come after the text is set and before the list scrolls, so that the scroll works with
    // the row's new height.
    relayout();
    if (listbox) listbox->ScrollToEnd();
}

// A line with another player's name opens the menu, the player's own line does nothing, and a line
// without a sender shows its item if it has one.
void chatMessage::onLabelTap()
{
    if (!m_sender.empty() && m_sender != ownName()) {
        if (chatDialog::instance) chatDialog::instance->Opencheck(m_sender);
        return;
    }
    if (!m_sender.empty() || !m_box || m_itemId == 0) return;
    stItem& item = m_box->getStitem();
    if (!item.ItemBase) return;
    auto& tip = itemshowpanel::getme();
    tip.showitempanel(item, 3, m_box.get(), 0, 0, 0, false, -1, true);
    tip.setVisible(true);
}

void chatMessage::idleLook()
{
    if (bubble_) bubble_->setBgImage("voice_message", "1,2,3");
    if (speaker_) {
        speaker_->stop();
        speaker_->setBgImage("voice_speeker1", "1");
    }
}

void chatMessage::playingLook()
{
    if (bubble_) bubble_->setBgImage("voice_message1", "1,2,3");
    if (speaker_) {
        speaker_->setVisible(true);
        speaker_->setBgImage("voice_speeker", "1,2,3");
        speaker_->start();
    }
}

// A running speaker animation is the sign that this row is the one playing, so the same press then
// stops the voice instead of starting it again.
void chatMessage::onBubbleTap()
{
    if (m_voiceAddr.empty()) return;
    if (speaker_ && speaker_->running()) {
        chatDialog::stopAudio();
        yayasdk::stopAudio();
        return;
    }
    chatDialog::isPlayingAudio = true;
    chatDialog::stopAudio();
    // Held weakly, so a row removed from its list while its voice plays is not kept alive by this.
    chatDialog::nowAudioPanel = std::static_pointer_cast<chatMessage>(sharedFromThis());
    playingLook();
    yayasdk::stopAudio();
    yayasdk::playAudio(m_voiceAddr);
}

// Bounds are taken in the row's own coordinates. The bubble is asked before the label, so it wins
// where the two overlap; elsewhere the panel's usual test decides.
platform::DisplayObject* chatMessage::hitTest(platform::Point local)
{
    if (!visible() || !touchable()) return nullptr;
    if (bubble_ && bubble_->visible() && bubble_->getBounds(this).contains(local)) return bubble_.get();
    if (label_ && label_->visible() && label_->getBounds(this).contains(local)) return label_.get();
    return VzPanel::hitTest(local);
}

bool chatMessage::bubbleShown() const { return bubble_ && bubble_->visible() && !m_voiceAddr.empty(); }
float chatMessage::bubbleWidth() const { return bubble_ ? bubble_->width() : 0; }
std::string chatMessage::bubbleLabel() const { return length_ ? length_->text() : std::string(); }
std::string chatMessage::markup() const { return label_ ? label_->text() : std::string(); }

// The item box belongs to the row alone and is not one of its display children here, so it is
// disposed by hand before the panel.
void chatMessage::dispose()
{
    if (m_box) m_box->dispose();
    m_box.reset();
    VzPanel::dispose();
}

} // namespace client
