#pragma once
#include <memory>
#include <optional>
#include <string>

#include "component/VzDialog.h"

namespace client {

// Where a dialog's layout comes from.
struct DialogLayout {
    std::string name;                // a cached layout object or the file assets/ui/<name>.Xml
    std::optional<std::string> text; // a layout text (from the server) instead, registered under `name`
    bool allPages = false;           // build every tab page now, not on its first selection
    // Without a layout: keep the bare dialog (its LoadokInit still runs, so it
    // works with the controls it makes itself) instead of dropping it.
    bool keepWithoutLayout = false;
};

// Builds `dialog` from its layout and names it `dialogName`. False when the
// layout is missing or unreadable (logged); with keepWithoutLayout the bare
// dialog is then initialised and named all the same.
bool buildDialogFromLayout(const std::shared_ptr<VzDialog>& dialog, const DialogLayout& layout, const std::string& dialogName);

// The one step by which a class with a single dialog object makes it: the
// object goes into the class's slot, Close() empties the slot again, and the
// dialog is built from its layout. Returns the dialog, or null (slot empty)
// when the layout could not be built and the dialog is not kept without it.
template <class D>
D* makeSingleDialog(std::shared_ptr<D>& slot, std::shared_ptr<D> dialog, const DialogLayout& layout, const std::string& dialogName)
{
    slot = dialog;
    dialog->bindInstance([&slot] { slot.reset(); });
    if (buildDialogFromLayout(dialog, layout, dialogName) || layout.keepWithoutLayout) return dialog.get();
    if (slot == dialog) slot.reset();
    return nullptr;
}

} // namespace client
