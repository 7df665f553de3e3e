/*
 * Applies the guild warehouse replies. Donation and exchange results release the matching lock
 * and, on success, make the dialog fetch its lists again; warehouse contents and log records go
 * straight into the dialog. The lock setters are static and run before the dialog is looked for,
 * so a lock is released even when the dialog has closed since the request. Init and reset set and
 * remove the handler that leads here, and a StructError ends as a line in the log.
 */
#include "ui/guild/MsgProc_GuildBag.h"

#include "core/MsgProc.h"
#include "network/StructError.h"
#include "platform/Log.h"
#include "ui/DialogBits.h"
#include "ui/guild/MsgDef/GuildBagMessages.h"
#include "ui/guild/guildDialog.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {

namespace {

constexpr std::string_view kTag = "guildbag";

// Shown, or set visible while its pictures load.
bool dialogShown() { return guildDialog::shownNow(); }

// After a granted donation or exchange the warehouse is fetched again whole
// rather than patched.
void refreshAfterSuccess()
{
    // The dialog may have closed while the request was under way; the calls below need its
    // instance.
    if (!dialogShown()) return;
    guildDialog::instance->onGetGuildPackLst();
    guildDialog::instance->showMybaglst();
}

} // namespace

void MsgProc_GuildBag::Init()
{
    MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GLOBALSVR_GUILDBAG, [](int number, const Bytes& buffer) {
        ProcessMsg(number, buffer);
        return 0;
    });
}

void MsgProc_GuildBag::reset() { MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GLOBALSVR_GUILDBAG, nullptr); }

void MsgProc_GuildBag::ProcessMsg(int ncmd, const Bytes& pbuf)
{
    try {
        switch (ncmd) {
        case stBeginDonateEquipRet::value: {
            stBeginDonateEquipRet m(pbuf);
            const int error = int(m.GetInt("btError"));
            m.Clear();
            // A code is a signed byte: every code below 6, negative ones too, has its text.
            if (error < 6) setServerGlobalStringMsg(bits::text("guildbagecode", error), 6);
            // Released on failure too, so that a refused donation does not block the next one.
            guildDialog::setHaveDonate(false);
            if (error == 0) refreshAfterSuccess();
            break;
        }
        case stSucessGetGuildPackageItem::value: {
            stSucessGetGuildPackageItem m(pbuf);
            const int error = int(m.GetInt("btError"));
            m.Clear();
            // A failed exchange shows no notice here; it only releases the lock.
            guildDialog::setHaveExchange(false);
            if (error == 0) refreshAfterSuccess();
            break;
        }
        case stViewGuildPackageRet::value: {
            // Tested before decoding, so no item records are built when there is no dialog to take
            // them.
            if (!guildDialog::instance) break;
            stViewGuildPackageRet m(pbuf);
            guildDialog::instance->setGuildPackLst(m.items, int(m.GetInt("dwStoretype")));
            m.Clear();
            break;
        }
        case stGuildDonateItemLogRet::value: {
            if (!guildDialog::instance) break;
            stGuildDonateItemLogRet m(pbuf);
            guildDialog::instance->setGuildLog(m.logs);
            m.Clear();
            break;
        }
        default:
            break;
        }
    } catch (const StructError& e) {
        platform::logWarn(kTag, "message " + std::to_string(ncmd) + " (" + std::to_string(pbuf.size()) +
                                    " bytes) refused: " + e.what());
    }
}

} // namespace client
