#pragma once
#include <memory>
#include <span>

namespace client {

class VzButton;

// Every button of the inventory's windows in one list: the tooltip's action
// row, its count selector and its guild buttons. An entry says the caption,
// the picture (wide or small) and the text size; `make` builds a button from it and `dress` puts the
// picture and caption on a button the tooltip's layout made. The tooltip's
// row order (how visible buttons are laid out) is also kept here.
namespace ItemButtons {

enum class Owner { Tooltip };

struct Entry {
    Owner owner;
    int id;
    const char* caption;
    const char* picture; // atlas "ui_bag", slice "1"
    float width, height;
    int fontSize;
};

// The entry of a button, or null when the list has none.
const Entry* find(Owner owner, int id);
// The tooltip's action buttons in the order a row lays them out.
std::span<const int> tooltipRow();
// The tooltip's count selector buttons (minus 97, plus 98): a touch on them
// keeps the tooltip open. Any other touch closes it, its own action buttons'
// too (their action still runs when the touch ends on them).
bool keepsTooltip(int id);
// A button built from its entry: caption, picture, size, text size and
// colour, id; the tooltip's count selector buttons carry the mark that keeps
// a touch on them from closing the tooltip. Null for an id the list does not have.
std::shared_ptr<VzButton> make(Owner owner, int id);
// Puts the entry's picture, caption and text on a button (again once the
// atlas is in); a button without an entry is left as it is.
void dress(VzButton& button, Owner owner);

} // namespace ItemButtons
} // namespace client
