/*
 * Brings the features up on one connection in a fixed sequence and takes them down in the opposite
 * one. Installation sets up the pump on the socket, then the login road, then the features; the
 * reset walks back from the NPC dialogs to the pump. A new feature that keeps state needs a line
 * in both lists, at mirrored places.
 */
#include "core/GameServices.h"

#include "core/MsgProc.h"
#include "core/MsgProc_Group.h"
#include "core/MsgProc_Relation.h"
#include "core/ShellLoginHost.h"
#include "network/TcpSock.h"
#include "platform/Runtime.h"
#include "questMsg/npcdialog.h"
#include "ui/ClientDialogs.h"
#include "ui/VVvip/vvVipDialog.h"
#include "ui/business/tradeMsg.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/consignSales/MsgProc_Consignment.h"
#include "ui/guild/MsgProc_Guild.h"
#include "ui/hud/HudDialogs.h"
#include "ui/item/MsgProc_Item.h"
#include "ui/mail/mailDialog.h"
#include "ui/mall/ChongZhiDialog.h"
#include "ui/mall/MsgProc_Mall.h"
#include "ui/rank/rankCenterDialog.h"
#include "ui/zqh/MsgProc_battleTeam.h"

namespace client {

void installGameServices(platform::Runtime& runtime, const platform::Settings& settings, TcpSock& sock)
{
    MsgProc::Init(sock, runtime.clock());
    // The login road, the reconnection and the keep-alive traffic; the
    // keep-alive side takes the ping reply off the queue as it arrives.
    ShellLoginHost::install(runtime, settings);
    MsgProc_Item::Init();
    rankCenterDialog::Init();
    registerClientDialogs();
    MsgProc_Guild::Init();
    MsgProc_battleTeam::Init();
    MsgProc_Group::Init();
    MsgProc_Relation::Init();
    mailDialog::Init();
    chatDialog::registerMaker();
    tradeMsg::Init();
    MsgProc_Mall::Init();
    MsgProc_Consignment::Init();
    // The settings go in before registerMaker below, so the top-up dialog cannot be made by name
    // before it has them.
    ChongZhiDialog::configure(settings);
    vvVipDialog::configure(settings);
    ChongZhiDialog::registerMaker();
    npcdialog::registerMaker();
}

// chatDialog has no line here because its install step only registers a maker.
void resetGameServices()
{
    npcdialog::clearForNewRole();
    ChongZhiDialog::reset();
    MsgProc_Consignment::reset();
    MsgProc_Mall::reset();
    tradeMsg::reset();
    mailDialog::reset();
    MsgProc_Relation::reset();
    MsgProc_Group::reset();
    MsgProc_battleTeam::reset();
    MsgProc_Guild::reset();
    rankCenterDialog::reset();
    MsgProc_Item::reset();
    ShellLoginHost::uninstall();
    hud::resetCalls();
    MsgProc::reset();
}

} // namespace client
