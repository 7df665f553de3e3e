/*
 * Fits one ticker row to its text: `setword` fetches the label, sets the markup and sizes both
 * label and row from the measured result.
 */
#include "ui/chatsystem/chatControlPanel.h"

#include "component/VzLabel.h"
#include "ui/DialogBits.h"
#include "ui/chatsystem/ChatLines.h"

namespace client {

std::shared_ptr<VzLabel> chatControlPanel::label()
{
    if (label_) return label_;
    label_ = bits::find<VzLabel>(*this, 414);
    if (!label_) {
        // A template row without its label: one as the ticker's layout has it.
        label_ = std::make_shared<VzLabel>();
        label_->setID(414);
        label_->setSize(width() > 0 ? width() : 548, 28);
        label_->setTextColor(0xFFFFFF);
        label_->setTouchable(false);
        addChild(label_);
    }
    label_->setWordWrap(true);
    label_->setHVAlign("topleft");
    label_->setFontsize(19);
    setHeight(52);
    return label_;
}

void chatControlPanel::setword(const std::string& text)
{
    auto l = label();
    setVisible(!text.empty());
    l->setHtmlText(text);
    // Measured after the markup is set, since the wrapped text decides the height; this replaces
    // the 52 that `label` gives on first use.
    const float h = chat::tickerRowHeight(l->gettextBounds().height);
    l->setHeight(h);
    setHeight(h);
}

} // namespace client
