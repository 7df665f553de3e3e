#pragma once
#include <memory>

#include "StructDefines/stItem.h"
#include "ui/StandInDialog.h"

namespace client {

// The forging window, as far as the item code hands it items: a stand-in until that window
// is built; it keeps the item it was given for its working slot.
class forgingDialog : public StandInDialog {
public:
    forgingDialog() : StandInDialog("forgingDialog") {}
    static inline std::shared_ptr<forgingDialog> instance;
    static forgingDialog& getme() { return getmeOf(instance); }

    void setItembaseMsg(const stItem& item)
    {
        working.cloneitem(item);
        StandInCalls::note("forgingDialog.setItembaseMsg(" + std::to_string(item.dwBaseID) + ")");
    }
    stItem working;
};

} // namespace client
