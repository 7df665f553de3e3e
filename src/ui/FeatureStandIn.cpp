/*
 * Gives a named dialog a plain substitute box. open() looks the name up in VzUIManager, builds the
 * box from a JSON layout held in the code when nothing is found, then centres and shows the
 * result. Boxes built here are remembered in one static list, which isStandIn() searches by object
 * identity; a dialog that was found by name is shown without joining that list.
 */
#include "ui/FeatureStandIn.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "component/VzDialog.h"
#include "component/VzUIManager.h"
#include "core/Brov_Main.h"
#include "platform/Log.h"

namespace client {

namespace {
// Used for both the layout's rect and the centring, so the two stay in step.
constexpr int kWidth = 420;
constexpr int kHeight = 150;
// The stand-ins made so far; a closed one expires.
std::vector<std::weak_ptr<VzDialog>>& made()
{
    // Holds weak pointers, so the list does not keep a closed dialog alive.
    static std::vector<std::weak_ptr<VzDialog>> m;
    return m;
}

} // namespace

bool FeatureStandIn::isStandIn(const VzDialog& dialog)
{
    auto& m = made();
    // The list shrinks only here, when entries of destroyed dialogs are dropped.
    std::erase_if(m, [](const std::weak_ptr<VzDialog>& w) { return w.expired(); });
    return std::any_of(m.begin(), m.end(), [&](const std::weak_ptr<VzDialog>& w) { return w.lock().get() == &dialog; });
}

std::shared_ptr<VzDialog> FeatureStandIn::find(const std::string& name) { return VzUIManager::creategetmeDialog(name); }

std::shared_ptr<VzDialog> FeatureStandIn::open(const std::string& name)
{
    platform::logInfo(kTag, "opening " + name + ": this dialog is not in this client yet, its stand-in is shown");
    auto dialog = VzUIManager::creategetmeDialog(name);
    if (!dialog) {
        // The labels start at x 10 and are 420 - 20 = 400 wide, which leaves 10 free on either
        // side.
        const nlohmann::json layout = {
            {"dialog",
             {{"rect", "0,0," + std::to_string(kWidth) + "," + std::to_string(kHeight)},
              {"atlas", "ui_control"},
              {"bgimageurl", "control_standin"},
              {"bgimageidx", "9"},
              {"noclosebtn", "1"},
              {"controls",
               {{{"type", "label"},
                 {"id", "1"},
                 {"rect", "10,30," + std::to_string(kWidth - 20) + ",40"},
                 {"title", name},
                 {"titlecolor", "0xffe9a0"},
                 {"fontsize", "26"},
                 {"labeltextloc", "0"}},
                {{"type", "label"},
                 {"id", "2"},
                 {"rect", "10,80," + std::to_string(kWidth - 20) + ",36"},
                 {"title", "尚未开放"},
                 {"titlecolor", "0xc8c0a8"},
                 {"fontsize", "22"},
                 {"labeltextloc", "0"}}}}}}};
        dialog = VzUIManager::createdialog(name, nullptr, layout.dump());
        if (!dialog) return nullptr;
        made().push_back(dialog);
    }
    // Applied to a found dialog as well, so opening it again centres it again: on a stage 960
    // wide, x = 480 - 210 = 270.
    dialog->needSpaceClose = true;
    dialog->setPosition(float(Brov_Main::StageWidth) / 2 - float(kWidth) / 2,
                        float(Brov_Main::StageHeight) / 2 - float(kHeight) / 2);
    dialog->setVisible(true);
    return dialog;
}

} // namespace client
