#pragma once
#include <memory>
#include <string>

namespace client {
class VzButton;
class VzComponent;
class VzDialog;
}

namespace client::slide {

// The map side panels' two slides. Full width: the content slides out by
// its own width over 150 ms and the button then rides at its edge with the
// collapsed picture and the expand strip shown; back in, the button returns
// at once beside the background. `shown` flips when a move ends (never after
// the panel is gone).
struct FullWidth {
    std::shared_ptr<VzComponent> content, background, strip;
    std::shared_ptr<VzButton> button;
    std::string collapsedPicture, expandedPicture;
};
void fullWidth(VzDialog& owner, bool& shown, const FullWidth& parts);

// Fixed offsets: decided by where the content stands (x of 0 or more is
// expanded); the content moves over 100 ms, the button over 150 ms, and the
// picture and the strip change at once.
struct FixedOffset {
    std::shared_ptr<VzComponent> content, strip;
    std::shared_ptr<VzButton> button;
    float contentOutX, buttonOutX, buttonInX;
    std::string collapsedPicture, expandedPicture;
};
void fixedOffset(const FixedOffset& parts);

} // namespace client::slide
