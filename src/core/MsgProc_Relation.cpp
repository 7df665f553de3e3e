/*
 * Turns the server's relation replies into calls on the friend dialogs, the HUD and the centre
 * notices. Init hangs one handler on the message group, and that handler passes each number with
 * its bytes to ProcessMsg, which builds the decoder for that number, takes out the fields, clears
 * the decoder and then usually hands the values to the UI. A message refused with a StructError is
 * logged and dropped, so later ones are still handled. reset undoes the routing and closes the
 * dialogs.
 */
#include "core/MsgProc_Relation.h"

#include "core/MsgProc.h"
#include "network/StructError.h"
#include "platform/Log.h"
#include "ui/DialogBits.h"
#include "ui/control.h"
#include "ui/friend/MsgDef/RelationMessages.h"
#include "ui/friend/addfriendsDialog.h"
#include "ui/friend/friendsBeAddDialog.h"
#include "ui/friend/newfriendsDialog.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {

namespace {

// The index picks the text within the section. Callers pass the server's error code unchanged, so
// code 19 shows entry 19 of "friendsystem".
void notice(const char* section, int index) { setServerGlobalStringMsg(bits::text(section, index), 6); }

// A dialog that is still loading counts as shown, so a list arriving before it is visible is
// taken. Reading instance keeps the question from creating the dialog.
bool relationsShown()
{
    return newfriendsDialog::instance && (newfriendsDialog::instance->visible() || newfriendsDialog::instance->isloading());
}

} // namespace

void MsgProc_Relation::Init()
{
    // The makers go in before the handler, so no message reaches ProcessMsg while a dialog it uses
    // has no maker.
    newfriendsDialog::registerMaker();
    addfriendsDialog::registerMaker();
    friendsBeAddDialog::registerMaker();
    MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GAMESVR_RELATION, [](int number, const Bytes& buffer) {
        ProcessMsg(number, buffer);
        return 0;
    });
}

void MsgProc_Relation::reset()
{
    // The handler goes first, so that no relation message can fill a dialog again once it is
    // closed.
    MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GAMESVR_RELATION, nullptr);
    // The casts give three unrelated pointer types one common type for the list. A dialog that
    // does not exist is null and is skipped.
    for (VzDialog* d : {static_cast<VzDialog*>(newfriendsDialog::instance.get()),
                        static_cast<VzDialog*>(addfriendsDialog::instance.get()),
                        static_cast<VzDialog*>(friendsBeAddDialog::instance.get())})
        if (d) d->Close();
}

void MsgProc_Relation::ProcessMsg(int ncmd, const Bytes& pbuf)
{
    try {
        switch (ncmd) {
        case stRelationGetListRet::value: {
            // This test also guards the use of instance below, which is dereferenced without
            // another check.
            if (!relationsShown()) break;
            stRelationGetListRet m(pbuf);
            const int kind = int(m.GetInt("btType"));
            const auto list = m.friendlist();
            m.Clear();
            newfriendsDialog::instance->Rec_Lst(list, kind);
            break;
        }
        case stRelationAddRet::value: {
            stRelationAddRet m(pbuf);
            const int code = int(m.GetInt("btErrorCode"));
            m.Clear();
            if (code == 0) addfriendsDialog::getme().Rec_AddFriends();
            else notice("friendsystem", code);
            break;
        }
        case stRelationAddQuery::value: {
            stRelationAddQuery m(pbuf);
            const std::string name = m.GetString("szName");
            m.Clear();
            // The HUD drops it while the settings block friend invitations.
            if (control::instance) control::instance->addAlerticon(0, control::Invitation{name, ""});
            break;
        }
        case stRelationAddAnswerQuery::value: {
            stRelationAddAnswerQuery m(pbuf);
            const bool agreed = m.GetBool("boAgree");
            m.Clear();
            // Entry 0 of "addfriend" is the text for an agreed request, entry 1 for a refused one.
            notice("addfriend", agreed ? 0 : 1);
            break;
        }
        case stRelationListDelete::value: {
            stRelationListDelete m(pbuf);
            m.Clear();
            break;
        }
        case stRelationDeleteRet::value: {
            stRelationDeleteRet m(pbuf);
            const int code = int(m.GetInt("btErrorCode"));
            m.Clear();
            if (code == 0) newfriendsDialog::getme().Rec_DelFriends();
            else notice("friendsystem", code);
            break;
        }
        case stRelationSearchFriendRet::value: {
            stRelationSearchFriendRet m(pbuf);
            m.Clear();
            break;
        }
        case stRelationRecordQuestRet::value: {
            stRelationRecordQuestRet m(pbuf);
            m.Clear();
            break;
        }
        case stRelationLocationRet::value: {
            stRelationLocationRet m(pbuf);
            const int code = int(m.GetInt("btErrorCode"));
            m.Clear();
            // Just these two codes are shown; another one, such as 0 or 5, ends without a notice.
            if (code == 1 || code == 19) notice("friendsystem", code);
            break;
        }
        case stRelationSetAddFriendTypeRet::value: {
            stRelationSetAddFriendTypeRet m(pbuf);
            const int code = int(m.GetInt("btError"));
            m.Clear();
            if (code != 0) notice("friendsystem", code);
            break;
        }
        case stAdvertiseFriendRet::value: {
            stAdvertiseFriendRet m(pbuf);
            // The results go straight from the decoder to the dialog, so Clear has to wait until
            // Rec_Lst has returned.
            addfriendsDialog::getme().Rec_Lst(m.results());
            m.Clear();
            break;
        }
        default: break;
        }
    } catch (const StructError& e) {
        platform::logWarn("relation", "message " + std::to_string(ncmd) + " dropped: " + e.what());
    }
}

} // namespace client
