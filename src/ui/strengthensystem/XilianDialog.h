#pragma once
#include <memory>

#include "StructDefines/stItem.h"
#include "ui/StandInDialog.h"

namespace client {

// The refine window, as far as the item code hands it items: a stand-in until that window
// is built; it keeps the item it was given for its working slot.
class XilianDialog : public StandInDialog {
public:
    XilianDialog() : StandInDialog("XilianDialog") {}
    static inline std::shared_ptr<XilianDialog> instance;
    static XilianDialog& getme() { return getmeOf(instance); }

    void setItemBaseMsg(const stItem& item)
    {
        working.cloneitem(item);
        StandInCalls::note("XilianDialog.setItemBaseMsg(" + std::to_string(item.dwBaseID) + ")");
    }
    stItem working;
};

} // namespace client
