#pragma once
#include <memory>

#include "component/VzDialog.h"

namespace client {

// The voice auto-play settings (layout "chatautosetting"): world 3, guild 7,
// team 8 and near 9; each toggle writes its flag and sends the settings record.
class chatSetDialog : public VzDialog {
public:
    static inline std::shared_ptr<chatSetDialog> instance;
    static chatSetDialog& getme();
    static void registerMaker();
    void toggle(int box);

protected:
    void LoadokInit() override;
};

} // namespace client
