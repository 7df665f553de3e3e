#pragma once
#include <memory>

#include "ui/StandInDialog.h"

namespace client {

// The map-loading screen (the real one comes with the login screens).
class loadmap : public StandInDialog {
public:
    loadmap() : StandInDialog("loadmap") {}
    static inline std::shared_ptr<loadmap> instance;
    static loadmap& getme() { return getmeOf(instance); }
    void startloading() { StandInCalls::note("loadmap.startloading"); setVisible(true); }
    // Fills the bar, hides the screen and clears the background pictures.
    void stoploading();
};

} // namespace client
