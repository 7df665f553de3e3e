#pragma once
// A label showing markup text from its top-left corner, word-wrapped; one
// that grows takes the height of its text.
#include <memory>
#include <string>

#include "component/VzLabel.h"

namespace client::bits {

inline void showMarkup(const std::shared_ptr<VzLabel>& l, const std::string& text, bool grows = true)
{
    if (!l) return;
    l->setWordWrap(true);
    l->setHVAlign("topleft");
    if (grows) l->setAutoSize(platform::TextAutoSize::Vertical);
    l->setHtmlText(text);
}

} // namespace client::bits
