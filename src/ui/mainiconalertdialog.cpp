/*
 * Shows the pending invitations of one kind as rows and sends the player's answers. The lists
 * themselves belong to control: setInfo() builds one row per entry, and the row's two buttons call
 * answer() with the row's index. An answer sends its message if one is due, takes the entry out of
 * control's list and the HUD's tip row, refreshes the icon counts and builds the rows anew, so
 * that the indexes match the list again. Closing the dialog drops the entries still listed without
 * sending anything for them.
 */
#include "ui/mainiconalertdialog.h"

#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzTouchSheet.h"
#include "component/VzUIManager.h"
#include "ui/DialogBits.h"
#include "ui/friend/MsgDef/RelationMessages.h"
#include "ui/team/MsgDef/TeamMessages.h"
#include "ui/guild/MsgDef/stGlobalGuildInviteInterRet.h"
#include "ui/guild/MsgProc_Guild.h"
#include "ui/hud/HudPeriphery.h"
#include "ui/hud/HudText.h"

namespace client {

namespace {

std::vector<control::Invitation>* hudList(int kind)
{
    control& c = control::getme();
    switch (kind) {
    case 0: return &c.friendsinfos;
    case 1: return &c.guildinfos;
    case 2: return &c.teaminviteinfos;
    default: return nullptr;
    }
}

// An entry leaves the HUD's list, and the HUD's tip row forgets it too, so
// the tip icons follow.
void removeEntry(int kind, size_t index)
{
    auto list = hudList(kind);
    if (!list || index >= list->size()) return;
    // A copy, not a reference: the erase below destroys or overwrites this element, and its names
    // are still needed to find the entry in the tip row.
    const control::Invitation gone = (*list)[index];
    list->erase(list->begin() + long(index));
    HudPeriphery* p = control::instance ? control::instance->periphery() : nullptr;
    if (!p) return;
    const auto& shown = p->invitations().list(kind);
    // The tip row is searched by both names rather than by index. The search ends at the first
    // match, so of two equal invitations one stays shown for the entry still listed.
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i].name1 == gone.name1 && shown[i].name2 == gone.name2) {
            p->delinfosingle(kind, i);
            return;
        }
}

} // namespace

std::string mainiconalertcell::textOf(int kind, const control::Invitation& r)
{
    const std::string n1 = hud::escapeHtml(r.name1), n2 = hud::escapeHtml(r.name2);
    switch (kind) {
    case 0: return "[" + n1 + "]添加你为好友！是否同意！";
    case 1:
        return "<font size=\"22\" color=\"#00ff00\">" + n1 + "</font>邀请您加入行会<font size=\"\" color=\"#ff0000\">【" + n2 +
               "】</font>";
    case 2: return "[" + n1 + "]邀请您加入队伍！";
    default: return "";
    }
}

void mainiconalertcell::setinfo(int k, const control::Invitation& r, size_t i)
{
    kind = k, record = r, index = i;
    if (auto l = bits::find<VzLabel>(*this, 8)) {
        l->setWordWrap(true);
        l->setHtmlText(textOf(k, r));
    }
}

mainiconalertdialog& mainiconalertdialog::getme()
{
    if (!instance) {
        instance = std::make_shared<mainiconalertdialog>();
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName("mainiconalertdialog");
        bits::build("ui_mainalerticon", instance);
        instance->setDialogName("mainiconalertdialog");
    }
    return *instance;
}

void mainiconalertdialog::LoadokInit()
{
    VzDialog::LoadokInit();
    if (auto t = getPanel(7)) t->setVisible(false);
}

void mainiconalertdialog::setInfo(int kind)
{
    kind_ = kind;
    rows_.clear();
    auto sheet = getTouchSheet(6);
    if (sheet) sheet->Clear(true);
    auto list = hudList(kind);
    if (!list) return;
    auto holder = std::make_shared<VzPanel>();
    auto tmpl = getPanel(7);
    for (size_t i = 0; i < list->size(); ++i) {
        auto row = std::make_shared<mainiconalertcell>();
        if (tmpl) bits::cloneRow(*row, *tmpl);
        row->setVisible(true);
        // Rows stand 85 apart, so the third one (i = 2) lies at y = 170.
        row->setPosition(0, float(85 * i));
        row->setinfo(kind, (*list)[i], i);
        if (auto b = bits::find<VzButton>(*row, 9)) b->addActionListener([this, i](platform::Event&) { answer(i, true); });
        if (auto b = bits::find<VzButton>(*row, 10)) b->addActionListener([this, i](platform::Event&) { answer(i, false); });
        holder->addChild(row);
        rows_.push_back(row);
    }
    if (sheet) {
        sheet->addChild(holder);
        sheet->setStyle(VzTouchSheet::TOUCH_STYLE_VERTICAL);
        sheet->setCross(false);
    } else {
        addChild(holder);
    }
}

void mainiconalertdialog::answer(size_t i, bool accept)
{
    if (i >= rows_.size()) return;
    // The copied pointer keeps the row, and r inside it, alive through Reflst(), which empties
    // rows_.
    const auto row = rows_[i];
    const control::Invitation& r = row->record;
    // A guild invitation is answered either way, with 1 for yes and 2 for no. Refusing a friend or
    // team invitation sends no message; the entry just leaves the lists.
    if (row->kind == 1) {
        stGlobalGuildInviteInterRet m;
        m.SetValue("btAgree", accept ? 1 : 2);
        MsgProc_Guild::putName(m, "szName", r.name1);
        MsgProc_Guild::putName(m, "szGuildName", r.name2);
        m.send();
        m.Clear();
    } else if (accept && row->kind == 0) {
        stRelationAddAnswerQuery m;
        m.SetValue("szName", r.name1);
        m.SetValue("boAgree", true);
        m.send();
        m.Clear();
    } else if (accept && row->kind == 2) {
        TeamAgreeInviteEnDecoder m;
        m.SetValue("szInvitorName", r.name1);
        m.SetValue("szMasterName", r.name1);
        m.SetValue("boAllow", true);
        m.send();
        m.Clear();
    }
    removeEntry(row->kind, row->index);
    if (control::instance) control::instance->RefIconNums();
    Reflst();
}

void mainiconalertdialog::onClose()
{
    // The count is taken once and index 0 removed that many times, because the list shrinks with
    // each call.
    if (auto list = hudList(kind_))
        for (size_t n = list->size(); n > 0; --n) removeEntry(kind_, 0);
    control::getme().RefIconNums();
    control::getme().ClosethisDialog(this);
}

} // namespace client
