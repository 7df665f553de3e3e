#pragma once
#include <memory>

#include "StructDefines/stItem.h"
#include "ui/StandInDialog.h"

namespace client {

// The ornament window, as far as the item code hands it items: a stand-in until that window
// is built; it keeps the item it was given for its working slot.
class Moshi : public StandInDialog {
public:
    Moshi() : StandInDialog("Moshi") {}
    static inline std::shared_ptr<Moshi> instance;
    static Moshi& getme() { return getmeOf(instance); }

    void setItemBaseMsg(const stItem& item)
    {
        working.cloneitem(item);
        StandInCalls::note("Moshi.setItemBaseMsg(" + std::to_string(item.dwBaseID) + ")");
    }
    stItem working;
};

} // namespace client
