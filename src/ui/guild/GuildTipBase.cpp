/*
 * Builds and runs the text-and-two-buttons tip that the guild tips derive from. build() tries the
 * shared layout and falls back to one composed here; LoadokInit then prepares the label and
 * buttons by their ids, which both layouts must use. Subclasses supply the text through showText
 * and the answer through onAccept.
 */
#include "ui/guild/GuildTipBase.h"

#include <nlohmann/json.hpp>

#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzUIManager.h"
#include "core/Brov_Main.h"
#include "ui/control.h"

namespace client {

namespace {

constexpr int kW = 460, kH = 250;

// The tip when the sample set has no "newTipDialog": a text and two buttons.
std::string builtLayout()
{
    // Ids 6, 7 and 8 must match LABEL_TEXT, BTN_ACCEPT and BTN_DECLINE. On a 1366x768 stage the
    // dialog's rect is "453,259,460,250".
    const nlohmann::json layout = {
        {"dialog",
         {{"rect", std::to_string((Brov_Main::StageWidth - kW) / 2) + "," + std::to_string((Brov_Main::StageHeight - kH) / 2) +
                       "," + std::to_string(kW) + "," + std::to_string(kH)},
          {"noclosebtn", "1"},
          {"controls",
           {{{"type", "label"}, {"id", "6"}, {"rect", "20,38,420,100"}, {"title", ""}, {"fontsize", "22"}},
            {{"type", "button"}, {"id", "7"}, {"rect", "70,180,130,46"}, {"title", "同意"}, {"fontsize", "20"}},
            {{"type", "button"}, {"id", "8"}, {"rect", "260,180,130,46"}, {"title", "拒绝"}, {"fontsize", "20"}}}}}}};
    return layout.dump();
}

} // namespace

void GuildTipBase::build(const std::string& name, const std::shared_ptr<VzDialog>& tip)
{
    tip->setDialogName(name);
    if (!VzUIManager::createdialog(LAYOUT, tip)) VzUIManager::createdialog(name, tip, builtLayout());
    tip->setDialogName(name);
}

void GuildTipBase::LoadokInit()
{
    VzDialog::LoadokInit();
    if (auto l = getLabel(LABEL_TEXT)) {
        l->setWordWrap(true);
        l->setHAlign("center");
        l->setAutoSize(platform::TextAutoSize::Vertical);
    }
    // The listeners call virtual methods, so a subclass's own answer runs.
    if (auto b = getButton(BTN_ACCEPT)) b->addActionListener([this](platform::Event&) { onAccept(); });
    if (auto b = getButton(BTN_DECLINE)) b->addActionListener([this](platform::Event&) { onDecline(); });
}

void GuildTipBase::showText(const std::string& markup, float leading)
{
    auto l = getLabel(LABEL_TEXT);
    if (!l) return;
    if (leading > 0) l->m_TextField().setLeading(leading);
    l->setHtmlText(markup);
    // Measured only after spacing and text are set, as both change the height.
    const float h = l->gettextBounds().height;
    // A text 54 high gets y = 38 + (174 - 54) / 2 = 98; one higher than 174 starts above Y_MIN.
    l->setY(Y_MIN + (Y_MAX - Y_MIN - h) / 2);
}

void GuildTipBase::Close()
{
    if (control::instance && control::showBGPanel) control::instance->setBGpanelVisible(false);
    VzDialog::Close();
}

void GuildTipBase::closeTip()
{
    // Without a HUD the tip closes itself directly.
    if (control::instance) control::instance->ClosethisDialog(this);
    else Close();
}

} // namespace client
