/*
 * Connects the market's command group to the dialog: Init installs a handler, reset replaces it
 * with null, and ProcessMsg decodes a result and picks the dialog's page by its list kind.
 */
#include "ui/consignSales/MsgProc_Consignment.h"

#include <memory>

#include "core/MsgProc.h"
#include "network/StructError.h"
#include "platform/Log.h"
#include "ui/consignSales/ConsignSalesDialog.h"
#include "ui/consignSales/MsgDef/ConsignMessages.h"

namespace client {

void MsgProc_Consignment::Init()
{
    MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GAMESVR_AUCTION,
                             [](int number, const Bytes& buffer) {
                                 ProcessMsg(number, buffer);
                                 return 0;
                             });
}

void MsgProc_Consignment::reset() { MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GAMESVR_AUCTION, nullptr); }

void MsgProc_Consignment::ProcessMsg(int ncmd, const Bytes& pbuf)
{
    if (ncmd != stConsignSearchRet::value) return;
    auto ret = std::make_unique<stConsignSearchRet>(ByteSpan(pbuf));
    // The instance is looked up for each message, since the dialog can come and go while the
    // handler stays installed.
    if (!ConsignSalesDialog::instance) return;
    // Kind 0 is only lent for the call and freed here on return; kind 1 is moved into the dialog,
    // so ret must not be used after it.
    switch (ret->GetInt("btType")) {
    case 0:
        ConsignSalesDialog::instance->showBuyCells(*ret);
        break;
    case 1:
        ConsignSalesDialog::instance->showShelfCells(std::move(ret));
        break;
    default:
        platform::logWarn("consign", "a market result of list kind " + std::to_string(ret->GetInt("btType")) + " is dropped");
        break;
    }
}

} // namespace client
