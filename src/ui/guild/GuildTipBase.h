#pragma once
#include <string>

#include "component/VzDialog.h"

namespace client {

// What the guild's two tips share: the layout "newTipDialog" (text label 6,
// accept button 7, decline button 8), a text that wraps and grows downwards
// and stands centred in the band from Y_MIN to Y_MAX, and closing through
// the HUD.
class GuildTipBase : public VzDialog {
public:
    static constexpr int LABEL_TEXT = 6, BTN_ACCEPT = 7, BTN_DECLINE = 8;
    static constexpr float Y_MIN = 38, Y_MAX = 212;
    // The line spacing of the team and friend tips' text.
    static constexpr float kLeading = 16;
    static constexpr const char* LAYOUT = "newTipDialog";

    // Builds the tip from its layout (a plain box when the set lacks it).
    static void build(const std::string& name, const std::shared_ptr<VzDialog>& tip);
    void closeTip();
    // Closed by anything but its own buttons (another step of the client
    // closing dialogs), the tip still takes the HUD's cover down with it:
    // a tip is not closed by a tap on the cover, so a cover left up would
    // lie over the whole HUD with nothing to close.
    void Close() override;

protected:
    void LoadokInit() override;
    // Shows the markup on label 6 and centres it in the band.
    // `leading` above 0 sets the label's line spacing first.
    void showText(const std::string& markup, float leading = 0);
    virtual void onAccept() = 0;
    virtual void onDecline() { closeTip(); }
};

} // namespace client
