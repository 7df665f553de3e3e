/*
 * Slides a map side panel's content out or in and keeps its button, picture and strip in step. One
 * variant follows the caller's flag, the other works from the content's present x.
 */
#include "ui/copy/SidePanelSlide.h"

#include "component/VzButton.h"
#include "component/VzDialog.h"

namespace client::slide {

void fullWidth(VzDialog& owner, bool& shown, const FullWidth& p)
{
    const auto content = p.content;
    const auto button = p.button;
    if (!content || !button) return;
    // `shown` is captured by reference, so the end callbacks check that the owner still lives
    // before they touch it; the flag must last as long as the owner.
    std::weak_ptr<platform::DisplayObject> self = owner.sharedFromThis();
    if (shown) {
        const auto strip = p.strip;
        const std::string picture = p.collapsedPicture;
        content->moveTo(-content->width(), content->y(), 150, [self, &shown, content, button, strip, picture] {
            if (self.expired()) return;
            button->setBgImage(picture, "1");
            button->setPosition(content->width(), button->y());
            if (strip) strip->setVisible(true);
            shown = false;
        });
        return;
    }
    content->moveTo(0, content->y(), 150, [self, &shown] {
        if (!self.expired()) shown = true;
    });
    button->setBgImage(p.expandedPicture, "1");
    button->setPosition((p.background ? p.background->width() : content->width()) + 1, button->y());
    if (p.strip) p.strip->setVisible(false);
}

void fixedOffset(const FixedOffset& p)
{
    if (!p.content) return;
    // Content at x = 0 goes out; content at x = -50, even halfway through a slide, comes back in.
    const bool out = p.content->x() >= 0;
    p.content->moveTo(out ? p.contentOutX : 0, p.content->y(), 100);
    if (p.button) {
        p.button->moveTo(out ? p.buttonOutX : p.buttonInX, p.button->y(), 150);
        p.button->setBgImage(out ? p.collapsedPicture : p.expandedPicture, "1");
    }
    if (p.strip) p.strip->setVisible(out);
}

} // namespace client::slide
