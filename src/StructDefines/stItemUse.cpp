// stItem::useItem: the one way the client uses a bag item. Kept apart from the
// record because it reaches into the dialogs and the connection.
#include <cstdlib>
#include <exception>

#include "MsgDefines/AvatarUseItemEncoder.h"
#include "StructDefines/stItem.h"
#include "core/Brov_Main.h"
#include "core/Game.h"
#include "creatures/MainPlayer.h"
#include "questMsg/transfermanDialog.h"
#include "ui/GMDialog.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "engine/BdfManager.h"
#include "platform/Log.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/treasure/treasuredialog.h"

namespace client {

namespace {

void sendUse(const stItem& item)
{
    const int32_t tmpId = static_cast<int32_t>(std::strtoll(Game::mainPlayer().szTmpID().c_str(), nullptr, 10));
    AvatarUseItemEncoder msg;
    msg.SetValue("i64id", item.i64ItemID);
    msg.SetValue("dwCretOwnerTempId", tmpId);
    msg.SetValue("dwCretTmpId", tmpId);
    msg.send();
    msg.Clear();
}

bool bagShown() { return bag::instance && bag::instance->isVisible(); }

} // namespace

void stItem::showTeleportDialog()
{
    transfermanDialog& t = transfermanDialog::getme();
    t.setPosition((Brov_Main::StageWidth - t.width()) / 2, (Brov_Main::StageHeight - t.height()) / 2);
    t.setVisible(true);
    t.setpayofmoneyTransferman(true);
}

bool stItem::useItem()
{
    // Callers pass bag items, which always have a row; without one there is
    // no cooldown to honour and nothing the server could use.
    if (!ItemBase) return false;
    if (ItemBase->isColdIng()) return false;
    // The cooldown starts before the id is looked at: it holds for the ids
    // handled here and for a refused treasure dialog too.
    ItemBase->SetColdTime(1000);
    switch (dwBaseID) {
    case ITEM_NOSEND:
        break;
    case ITEM_EXCHANGE:
        LuaScript::script("opendialog`tejieduihuanDialog`1,1");
        sendUse(*this);
        break;
    case ITEM_TELEPORTSTONE: {
        if (bagShown()) {
            bag::instance->Close();
            control::getme().setBGpanelVisible(false);
        }
        control::getme().setBGpanelVisible(true);
        try {
            teleportDialogShower();
        } catch (const std::exception& e) {
            platform::logWarn("item", std::string("the teleport dialog could not be shown: ") + e.what());
            const std::string* text = BdfManager::getGlobalString("system", 213);
            alertdialogmanager::setAlertDialog(nullptr, text ? *text : std::string());
            control::getme().setBGpanelVisible(false);
        }
        sendUse(*this);
        break;
    }
    case ITEM_TREASURE:
        if (!treasuredialog::checkOpen()) return false;
        if (bagShown()) {
            bag::instance->Close();
            control::getme().setBGpanelVisible(false);
            control::getme().setBGpanelVisible(true);
        }
        break;
    case ITEM_GMPANEL:
        // The panel opens; owning the item is no right of any kind: the
        // server decides each command it sends.
        if (bagShown()) {
            bag::instance->Close();
            control::getme().setBGpanelVisible(false);
        }
        control::getme().setBGpanelVisible(true);
        GMDialog::getme().setVisible(true);
        break;
    default:
        sendUse(*this);
        break;
    }
    return true;
}

} // namespace client
