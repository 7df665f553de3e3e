#pragma once
// Small pieces the guild windows and the guild handler share.
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "ui/DialogBits.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client::guildbits {

using bits::sendNow;

// The centre notice of the "system" string at index.
inline void notice(int index) { setServerGlobalStringMsg(bits::text("system", index), 6); }

// A page arrow: its picture and whether it takes taps follow `on`.
inline void pageButton(VzButton* b, bool on, const char* onPic, const char* offPic)
{
    if (!b) return;
    b->setBgImage(on ? onPic : offPic, "1");
    b->setTouchable(on);
}

// A label showing html text word-wrapped from its top left, growing downward.
inline void htmlBlock(VzLabel* l, const std::string& html)
{
    if (!l) return;
    l->setWordWrap(true);
    l->setHVAlign("topleft");
    l->setAutoSize(platform::TextAutoSize::Vertical);
    l->setHtmlText(html);
}

} // namespace client::guildbits
