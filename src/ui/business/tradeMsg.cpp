/*
 * Installs one handler for a command group's trade slot and hands each payload, still undecoded,
 * to the businessDialog method chosen by the message number. Init and reset form a pair on the
 * same group and slot: reset stores a null handler there.
 */
#include "ui/business/tradeMsg.h"

#include "MsgDefines/TradeRequestEnDecoder.h"
#include "core/MsgProc.h"
#include "ui/business/MsgDef/TradeMessages.h"
#include "ui/business/businessDialog.h"

namespace client {

void tradeMsg::Init()
{
    businessDialog::registerMaker();
    MsgProc::setGroupHandler(
        MsgProc::CMD_CLIENT_GAMESVR_TRADE,
        [](int number, const Bytes& buffer) {
            // The handler returns 0 for an unknown number just as for a handled one.
            porcessMsg(number, buffer);
            return 0;
        },
        MsgProc::SLOT_TRADE);
}

void tradeMsg::reset() { MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GAMESVR_TRADE, nullptr, MsgProc::SLOT_TRADE); }

void tradeMsg::porcessMsg(int value, const Bytes& pbuf)
{
    // getme() is called only inside a matching case, so a number that belongs to the shop does not
    // touch the trade window.
    switch (value) {
    case TradeStartDecoder::value: businessDialog::getme().processTradeStart(pbuf); break;
    case TradeRequestEnDecoder::value: businessDialog::getme().processTradeRequest(pbuf); break;
    case TradeItemAddedEnDecoder::value: businessDialog::getme().processAddItem(pbuf); break;
    case stRemoveTradeItem::value: businessDialog::getme().processDelItem(pbuf); break;
    case TradeConfirmEnDecoder::value: businessDialog::getme().processTradeConfirm(pbuf); break;
    case stLockTrade::value: businessDialog::getme().processLock(pbuf); break;
    case TradeCancelEnDecoder::value: businessDialog::getme().processCancelTrade(pbuf); break;
    case TradeCompleteDecoder::value: businessDialog::getme().processTradeComplete(pbuf); break;
    case stBreakTrade::value: businessDialog::getme().processTradeError(pbuf); break;
    default: break; // 1026 and the shop's numbers
    }
}

} // namespace client
