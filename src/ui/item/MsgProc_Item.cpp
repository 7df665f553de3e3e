/*
 * Applies the server's item messages to the client's bag, warehouse and worn-item maps, then
 * redraws the windows that show them. Init registers porcessMsg with the message pump; it decodes
 * a message, casts it to the class its number stands for and hands it to one of the handlers above
 * it. The handlers change the maps first and refresh afterwards, since the windows redraw from the
 * maps. The one thing kept between messages is the id of an item whose drop was refused, which
 * waits for the player's confirmation.
 */
#include "ui/item/MsgProc_Item.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "MsgDefines/AvatarUseItemDecoder.h"
#include "core/Game.h"
#include "core/MsgProc.h"
#include "creatures/MainPlayer.h"
#include "engine/BaseFunctions.h"
#include "engine/BdfManager.h"
#include "platform/Log.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/strengthensystem/Moshi.h"
#include "ui/strengthensystem/XilianDialog.h"
#include "ui/strengthensystem/forgingDialog.h"
#include "ui/bagsystem/BagItemDeleteDecoder.h"
#include "ui/bagsystem/BagItemListDecoder.h"
#include "ui/bagsystem/BagItemUpdateDecoder.h"
#include "ui/bagsystem/GetOtherPlayerInfoDecoder.h"
#include "ui/otherEqinfoDialog.h"
#include "ui/bagsystem/ItemMessageCatalogue.h"
#include "ui/bagsystem/SplitItemEnDecoder.h"
#include "ui/bagsystem/stCretForsakeItemEnDeCoder.h"
#include "ui/bagsystem/stCretItemCountChanged.h"
#include "ui/item/itemshowpanel.h"
#include "ui/bagsystem/stCretProcessingItemEndecoder.h"
#include "ui/bagsystem/stitemDestroyEncoder.h"
#include "ui/character/characterDialog.h"
#include "ui/skill/skillPanel.h"
#include "ui/control.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"
#include "ui/warehouseDialog.h"

namespace client {

namespace {

constexpr std::string_view kTag = "item";
using C = itemboxContainerPanel;

struct State {
    // The id a drop refusal 33 named, kept until the player confirms its
    // destruction.
    std::optional<std::array<uint8_t, 8>> dropped;
};

// The state is built on first use, so it does not depend on the initialisation order of other
// statics.
State& state()
{
    static State s;
    return s;
}

std::string gs(std::string_view section, int index)
{
    const std::string* s = BdfManager::getGlobalString(section, index);
    return s ? *s : std::string();
}

// A text missing from the table still gives a visible notice made of section and index, such as
// "errorCode 12".
void notice(std::string_view section, int index)
{
    std::string t = gs(section, index);
    if (t.empty()) t = std::string(section) + " " + std::to_string(index);
    setServerGlobalStringMsg(t, 6);
}

std::string keyOf(const std::array<uint8_t, 8>& id) { return BaseFunctions::ReadInt64Str(id); }

// The skill page is refreshed only while the character window is visible, whereas the quick item
// is refreshed each time.
void afterChange()
{
    control::getme().freshQuickItem();
    if (characterDialog::instance && characterDialog::instance->isVisible())
        if (auto* page = characterDialog::instance->getSkillPanel()) page->freshItem();
}

// The worn set changed: slots whose item is gone are emptied too.
void refEquip()
{
    if (characterDialog::instance) characterDialog::instance->RefEquipAll();
}

// A replacing list first empties the container it names and then fills it through the same loop as
// an adding list. The two replace types differ from the others only in that clearing step and in
// the refreshes that follow it.
void onList(BagItemListDecoder& m)
{
    const int type = static_cast<int>(m.GetInt("btType"));
    const int pos = static_cast<int>(m.GetInt("btPosition"));
    const bool replace = type == BagItemListDecoder::TYPE_REPLACE || type == BagItemListDecoder::TYPE_REPLACE_DRUGS;
    if (replace) {
        if (pos == C::TYPE_STORE) {
            warehouseDialog::clearAllItem();
            if (warehouseDialog::instance && warehouseDialog::instance->isVisible())
                warehouseDialog::instance->setSortCD(static_cast<int>(m.GetInt("dwSortCD")));
        } else if (pos == C::TYPE_BAG) {
            // Each item is cleared before the map lets go of it, so an item still referenced
            // elsewhere no longer carries its old data.
            for (const auto& e : bag::m_cAllItemMap.getContent()) e.value->Clear();
            bag::m_cAllItemMap.clear();
            if (bag::instance) bag::instance->Refresh();
        } else if (pos == C::TYPE_EQUIP) {
            // A replacing list is the whole worn set: what it does not name is
            // no longer worn.
            characterDialog::getEquipArr().clear();
        }
    }
    for (const auto& it : m.items) {
        if (pos == C::TYPE_EQUIP)
            characterDialog::addItem(*it);
        else if (pos == C::TYPE_STORE)
            warehouseDialog::addItem(*it);
        else if (pos == C::TYPE_BAG)
            bag::addItem(*it);
    }
    // The worn set is redrawn after the loop, once the new items are in; redrawing at the clear
    // would show empty slots.
    if (pos == C::TYPE_EQUIP && replace) refEquip();
    if (pos == C::TYPE_STORE && warehouseDialog::instance && warehouseDialog::instance->isVisible())
        warehouseDialog::instance->Refresh();
    // A replaced bag takes its potions with it: the potion lists start over.
    if ((replace || type == BagItemListDecoder::TYPE_ADD_DRUGS) && pos == C::TYPE_BAG)
        if (Game::hasMainPlayer()) Game::mainPlayer().RefreshDrug();
}

// The message carries the new total, not a difference: a stack of 10 that gets dwcount 7 becomes
// 7. An id that the container does not hold is passed over.
void onCount(stCretItemCountChanged& m)
{
    const std::string key = keyOf(m.GetInt64("itemid"));
    const int pos = static_cast<int>(m.GetInt("btPosition"));
    const int n = static_cast<int>(m.GetInt("dwcount"));
    if (pos == C::TYPE_BAG) {
        if (auto it = bag::getstItem(key)) {
            it->count(n);
            if (bag::instance) bag::instance->Refresh(key);
            itemshowpanel::followBagItem(key);
        }
        // This runs even when the id was not found, so listeners to bag changes hear of each bag
        // count message.
        bag::bagItemChange();
    } else if (pos == C::TYPE_STORE) {
        if (auto it = warehouseDialog::getstItem(key)) {
            it->count(n);
            if (warehouseDialog::instance) warehouseDialog::instance->Refresh(key);
        }
    }
}

// One update can mean a changed item or one that moved between bag and body. Each branch therefore
// takes the item out of the other container first, so the same id is not held in both.
void onUpdate(BagItemUpdateDecoder& m)
{
    const int pos = static_cast<int>(m.GetInt("btPosition"));
    stItem& rec = m.item;
    const std::string key = rec.getItemId();
    if (pos == C::TYPE_BAG) {
        characterDialog::delItem(rec);
        // A record without base data is not stored in the bag, though its worn copy has been
        // removed by then.
        if (rec.ItemBase) {
            if (auto held = bag::getstItem(key)) {
                // The held item is overwritten in place, so whoever points at it sees the new
                // values; adding it again is for ids the bag does not know yet.
                held->cloneitem(rec);
                bag::bagItemChange();
                if (bag::instance && bag::instance->isVisible()) bag::instance->Refresh(key);
                itemshowpanel::followBagItem(key);
            } else {
                bag::addItem(rec);
            }
        }
    } else if (pos == C::TYPE_EQUIP) {
        if (auto inBag = bag::getstItem(key)) bag::delItem(inBag.get());
        if (rec.ItemBase) {
            // Putting on an item pushes out whatever the slot index held before. This must come
            // before addItem, or the lookup could find the new item instead of the old one.
            if (auto old = characterDialog::getIndexstItem(rec.location.btIndex)) characterDialog::delItem(*old);
        }
        characterDialog::addItem(rec);
    }
    // The upgrade windows' grids follow the item while they show: a bag item
    // reaches the ornament window only on its identify tab, a worn one on
    // either; the character window redraws a worn item after forging and
    // refine, before the ornament window.
    const bool forging = forgingDialog::instance && forgingDialog::instance->visible();
    const bool refine = XilianDialog::instance && XilianDialog::instance->visible();
    const bool ornament = Moshi::instance && Moshi::instance->visible();
    if (pos == C::TYPE_BAG) {
        if (forging) forgingDialog::instance->RefbagItem_single(rec);
        if (refine) XilianDialog::instance->RefbagItem_single(rec);
        if (ornament && Moshi::instance->tab() == 1) Moshi::instance->RefbagItem_single(rec);
    } else if (pos == C::TYPE_EQUIP) {
        if (forging) forgingDialog::instance->RefeqItem_single(rec);
        if (refine) XilianDialog::instance->RefbagItem_single(rec);
        refEquip();
        if (ornament) Moshi::instance->RefbagItem_single(rec);
    }
    afterChange();
}

// The item is looked up by id in its container, and an id already gone is ignored, so a repeated
// delete does no harm. A warehouse delete also removes a bag item of the same id.
void onDelete(BagItemDeleteDecoder& m)
{
    const std::string key = keyOf(m.GetInt64("i64Id"));
    const int pos = static_cast<int>(m.GetInt("btPosition"));
    if (pos == C::TYPE_EQUIP) {
        // The gone item's slot is cleared with it: the window redraws from
        // the map, which no longer holds it.
        if (auto worn = characterDialog::getstItem(key)) characterDialog::delItem(*worn);
        // The redraw follows the removal because it reads the worn map.
        refEquip();
    } else if (pos == C::TYPE_BAG) {
        if (auto it = bag::getstItem(key)) bag::delItem(it.get());
        afterChange();
    } else if (pos == C::TYPE_STORE) {
        if (auto it = bag::getstItem(key)) bag::delItem(it.get());
        if (auto it = warehouseDialog::getstItem(key)) warehouseDialog::delItem(it.get());
    }
}

// Code 0 carries out the move between the two locations, and -1 drops the item from the warehouse
// if it came from there, without a notice. Other codes leave the maps alone and show their error
// text.
void onMove(stCretProcessingItemEndecoder& m)
{
    const int code = static_cast<int>(m.GetInt("nErrorCode"));
    const std::string key = keyOf(m.GetInt64("i64ItemId"));
    stItemLocationNew dest, src;
    dest.read(m.destLocation);
    src.read(m.srcLocation);
    if (code == 0) {
        bag::setMouseItemToContainer(key, dest, src);
    } else if (code == -1) {
        if (src.btLocation == C::TYPE_STORE)
            if (auto it = warehouseDialog::getstItem(key)) warehouseDialog::delItem(it.get());
    } else {
        notice("errorCode", code);
    }
}

// Success changes no map here; it just refreshes the displays. Code 1 removes the item from the
// bag and then falls through to the notice, so the player is told as well.
void onUse(AvatarUseItemDecoder& m)
{
    const int code = static_cast<int>(m.GetInt("btErrorCode"));
    if (code == 0) {
        afterChange();
        return;
    }
    if (code == 1)
        if (auto it = bag::getstItem(keyOf(m.GetInt64("i64id")))) bag::delItem(it.get());
    notice("errorCode", code);
}

// Success needs no work in this handler. Refusal 33 leads to a question whose confirmation
// destroys the item, while any other refusal gives a plain alert.
void onDrop(stCretForsakeItemEnDeCoder& m)
{
    const int code = static_cast<int>(m.GetInt("btErrorCode"));
    if (code == 0) return;
    if (code != 33) {
        alertdialogmanager::setAlertDialog(nullptr, gs("system", 34));
        return;
    }
    // The refused id is remembered until the player confirms its destruction.
    state().dropped = m.GetInt64("i64Id");
    alertdialogmanager::setAlertDialog(
        nullptr, gs("bengdingstr", 2), gs("system", 8),
        [] {
            // After a confirmation or a reset the id is empty, so a late call of this callback
            // sends nothing.
            if (!state().dropped) return;
            const auto id = *state().dropped;
            stitemDestroyEncoder msg;
            msg.SetValue("i64Id", id);
            msg.send();
            msg.Clear();
            state().dropped.reset();
        },
        gs("system", 9), nullptr);
}

} // namespace

void MsgProc_Item::Init()
{
    MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GAMESVR_ITEM,
                             [](int number, const Bytes& buffer) { return porcessMsg(number, buffer); });
}

// Besides removing the handler, this forgets a refused drop, so a dialog still open cannot send a
// destroy request for it afterwards.
void MsgProc_Item::reset()
{
    MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GAMESVR_ITEM, nullptr);
    state() = State{};
}

// Decoding, dispatch and cleanup happen in one pass, and both ways out return 0. A number the
// catalogue does not decode is logged with its size and skipped.
int MsgProc_Item::porcessMsg(int number, const Bytes& buffer)
{
    std::unique_ptr<Struct> msg = ItemMessageCatalogue::decode(number, ByteSpan(buffer));
    if (!msg) {
        platform::logInfo(kTag, "item message " + std::to_string(number) + " (" + std::to_string(buffer.size()) +
                                    " bytes) has no handler; skipped");
        return 0;
    }
    // The static casts are unchecked: they rely on the catalogue building, for each number, the
    // class whose value is that number. A new case needs both sides to agree.
    switch (number) {
    case BagItemListDecoder::value: onList(static_cast<BagItemListDecoder&>(*msg)); break;
    case stCretItemCountChanged::value: onCount(static_cast<stCretItemCountChanged&>(*msg)); break;
    case BagItemUpdateDecoder::value: onUpdate(static_cast<BagItemUpdateDecoder&>(*msg)); break;
    case BagItemDeleteDecoder::value: onDelete(static_cast<BagItemDeleteDecoder&>(*msg)); break;
    case GetOtherPlayerInfoDecoder::value: {
        auto& m = static_cast<GetOtherPlayerInfoDecoder&>(*msg);
        // An error is announced, but the answer still goes on to the dialog, which gets the
        // failure as well.
        if (m.GetInt("btErrorCode") != 0) notice("system", 33);
        otherEqinfoDialog::onAnswer(m);
        break;
    }
    case AvatarUseItemDecoder::value: onUse(static_cast<AvatarUseItemDecoder&>(*msg)); break;
    case SplitItemEnDecoder::value:
        // A split changes no map here; only its error is reported.
        if (const int code = static_cast<int>(msg->GetInt("nErrorCode")); code != 0) notice("errorCode", code);
        break;
    case stCretProcessingItemEndecoder::value: onMove(static_cast<stCretProcessingItemEndecoder&>(*msg)); break;
    case stCretForsakeItemEnDeCoder::value: onDrop(static_cast<stCretForsakeItemEnDeCoder&>(*msg)); break;
    default: break;
    }
    // This clears the message after its handler has returned, so a handler must copy whatever it
    // wants to keep, as onDrop does with the id.
    msg->Clear();
    return 0;
}

} // namespace client
