#pragma once
// Small pieces the war, battle-team and castle windows share.
#include <memory>
#include <string>

#include "component/VzLabel.h"
#include "ui/guild/GuildBits.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {
class itembox;
}

namespace client::zqhbits {

using guildbits::pageButton;
using guildbits::sendNow;

// The centre notice of a text.
inline void notice(const std::string& text) { setServerGlobalStringMsg(text, 6); }

// A description label: markup, word-wrapped, growing downwards.
inline void markup(VzLabel* l, const std::string& text)
{
    if (!l) return;
    l->setWordWrap(true);
    l->setAutoSize(platform::TextAutoSize::Vertical);
    l->setHtmlText(text);
}

// A display-only item slot showing a base item and count.
std::shared_ptr<itembox> itemSlot(int id, int count, uint32_t binding = 0);

// A black cover at alpha 0.5 over the whole stage around a centred dialog,
// beneath all of its content.
std::shared_ptr<platform::DisplayObject> addCover(VzDialog& d);

} // namespace client::zqhbits
