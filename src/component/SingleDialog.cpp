/*
 * Builds a dialog through the UI manager and, when that fails, can still initialise it bare.
 */
#include "component/SingleDialog.h"

#include "component/VzUIManager.h"
#include "platform/Log.h"

namespace client {

bool buildDialogFromLayout(const std::shared_ptr<VzDialog>& dialog, const DialogLayout& layout, const std::string& dialogName)
{
    const bool built = VzUIManager::createdialog(layout.name, dialog, layout.text, std::nullopt, layout.allPages) != nullptr;
    if (!built) {
        platform::logWarn(dialogName, "the layout " + layout.name + " could not be built");
        if (layout.keepWithoutLayout) {
            // The name is set before LoadokInit() so that the initialisation already runs under
            // it.
            dialog->setDialogName(dialogName);
            dialog->LoadokInit();
        }
    }
    dialog->setDialogName(dialogName);
    return built;
}

} // namespace client
