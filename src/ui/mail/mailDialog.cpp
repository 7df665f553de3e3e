/*
 * Runs the mail window: it receives the mail replies, keeps the list in m_mails, and draws one
 * page of it as rows beside a reading pane. A tap on a row selects it and asks for its detail; the
 * reply fills the pane and marks the mail read. Taking attachments passes through an action gate,
 * which holds one key per mail until the server answers. Rows are rebuilt on every page change, so
 * a lasting change must go into m_mails as well as into the visible row. Init has to run before
 * messages arrive, and reset undoes its message handler.
 */
#include "ui/mail/mailDialog.h"

#include <algorithm>
#include <ctime>

#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzTouchSheet.h"
#include "core/MsgProc.h"
#include "engine/VzFilter.h"
#include "network/StructError.h"
#include "platform/Log.h"
#include "ui/DialogBits.h"
#include "ui/control.h"
#include "ui/hud/HudText.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"
#include "ui/mail/MsgDef/MailMessages.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {

namespace {

constexpr const char* kName = "mailDialog";
constexpr const char* kLayout = "mail";

using bits::sendNow;

void hudMailCount(int count)
{
    if (control::instance) control::instance->setNewMailCount(count);
}

// A window still loading counts as open, so a reply that arrives before it is visible is still
// used.
bool open() { return mailDialog::instance && (mailDialog::instance->visible() || mailDialog::instance->isloading()); }

void sendTake(uint32_t id)
{
    stMailGetItemEncoder m;
    m.SetValue("dwMailID", id);
    sendNow(m);
}

} // namespace

// ---------------------------------------------------------------- row

void mailpanel::showState(bool read)
{
    if (auto p = bits::find<VzPanel>(*this, mailDialog::ROW_STATE)) p->setBgImage(read ? "mail_state2" : "mail_state1", "1");
}

void mailpanel::setValue(const stMailSummary& mail)
{
    // The row keeps its own copy of the id, which later taps and deletes send, so the summary may
    // be a temporary.
    m_dwMailID = mail.dwMailID();
    m_bIsAccessory = mail.boAccessory();
    m_unread = !mail.boRead();
    showState(mail.boRead());
    if (auto l = bits::find<VzLabel>(*this, mailDialog::ROW_SENDER)) l->setText(mail.szSenderName());
    if (auto l = bits::find<VzLabel>(*this, mailDialog::ROW_TITLE)) l->setText(mail.szTitle());
    if (auto l = bits::find<VzLabel>(*this, mailDialog::ROW_DATE)) {
        l->setText(mailDialog::dateText(mail.tSendTime()));
        // Places the date's right edge DATE_RIGHT short of the row's. The text is set first
        // because the label's width enters the sum, and the row needs its final width before
        // setValue is called.
        l->setX(width() - DATE_RIGHT - l->width());
    }
}

void mailpanel::setAcced()
{
    // Only the picture turns to read here; m_unread keeps its value, unlike in setRead.
    m_bIsAccessory = false;
    showState(true);
}

void mailpanel::setRead()
{
    m_unread = false;
    showState(true);
}

void mailpanel::setSelected(bool on)
{
    m_selected = on;
    if (auto p = bits::find<VzPanel>(*this, mailDialog::ROW_NORMAL)) p->setVisible(!on);
    if (auto p = bits::find<VzPanel>(*this, mailDialog::ROW_SELECTED)) p->setVisible(on);
}

void mailpanel::deleted() const
{
    // Sends the request for this one mail and changes neither the row nor the dialog's list.
    stMailDeleteMailEncoder m;
    m.SetValue("bodeleteAll", false);
    m.SetValue("dwMailIDs0", m_dwMailID);
    sendNow(m);
}

// ---------------------------------------------------------------- dialog

mailDialog& mailDialog::getme()
{
    // Builds the dialog on first use. The static pointer is set before the layout is built into
    // it, and the bound callback empties that pointer again, after which the next call makes a new
    // dialog.
    if (!instance) {
        instance = std::make_shared<mailDialog>();
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName(kName);
        bits::build(kLayout, instance);
        instance->setDialogName(kName);
    }
    return *instance;
}

void mailDialog::Init()
{
    LuaScript::registerDialog(kName, []() -> std::shared_ptr<VzDialog> {
        getme();
        return instance;
    });
    MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GAMESVR_MAIL, [](int number, const Bytes& buffer) {
        ProcessMsg(number, buffer);
        return 0;
    });
}

void mailDialog::reset()
{
    // The handler goes first, so no mail message can reach the dialog while it is being closed.
    // The last reset drops the pointer even if Close has left it set.
    MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GAMESVR_MAIL, nullptr);
    if (instance) instance->Close();
    instance.reset();
}

std::string mailDialog::dateText(uint32_t seconds)
{
    // Uses the machine's local time zone. The tm fields count years from 1900 and months from 0,
    // so 124, 2 and 5 become "2024.3.5", without leading zeros. A time that can't be converted
    // gives an empty string.
    const std::time_t t = std::time_t(seconds);
    const std::tm* tm = std::localtime(&t);
    if (!tm) return std::string();
    return std::to_string(tm->tm_year + 1900) + "." + std::to_string(tm->tm_mon + 1) + "." + std::to_string(tm->tm_mday);
}

void mailDialog::ProcessMsg(int ncmd, const Bytes& pbuf)
{
    auto error = [](int code) { setServerGlobalStringMsg(bits::text("mailsystem", code), 6); };
    // A message that fails to decode with a StructError is logged and dropped here, so it doesn't
    // reach the caller. Other exceptions pass through.
    try {
        switch (ncmd) {
        case stMailGetNewMailDecoder::value: {
            stMailGetNewMailDecoder m(pbuf);
            const int64_t count = m.GetInt("dwCount");
            m.Clear();
            // The limit is applied in 64 bits before the narrowing to int: a count of 4000000000
            // shows as 9999. Zero leaves the HUD number as it was.
            if (count > 0) hudMailCount(int(std::min<int64_t>(count, 9999)));
            break;
        }
        case stMailQueryRetDecoder::value: {
            stMailQueryRetDecoder m(pbuf);
            const int code = int(m.GetInt("bterrorcode"));
            if (code == 0) {
                std::vector<const stMailSummary*> list;
                // These pointers refer to rows owned by m, so the list must be used before
                // m.Clear(). addMail copies the values it keeps.
                for (const auto& s : m.mails) list.push_back(s.get());
                if (open()) instance->addMail(list);
            } else if (code == 15) {
                // Code 15 means an empty mailbox, not a failure: an open window is emptied and the
                // HUD number goes to 0 without an error text.
                if (open()) instance->addMail({});
                hudMailCount(0);
            } else {
                error(code);
            }
            m.Clear();
            break;
        }
        case stMailQueryDetailRetDecoder::value: {
            stMailQueryDetailRetDecoder m(pbuf);
            const int code = int(m.GetInt("bterrorcode"));
            if (code != 0) error(code);
            else if (m.MailDetail && open()) instance->onDetail(*m.MailDetail);
            m.Clear();
            break;
        }
        case stMailGetItemRetDecoder::value: {
            stMailGetItemRetDecoder m(pbuf);
            const int code = int(m.GetInt("bterrorcode"));
            // Code and id are copied out before Clear, because both are needed after it.
            const uint32_t id = uint32_t(m.GetInt("dwMailID"));
            m.Clear();
            // An answer, taken or refused, frees that mail's take.
            if (instance) instance->takeAnswered(id);
            if (code != 0) error(code);
            else if (open()) instance->onTaken(id);
            break;
        }
        default: break;
        }
    } catch (const StructError& e) {
        platform::logWarn("mail", "message " + std::to_string(ncmd) + " dropped: " + e.what());
    }
}

void mailDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    needSpaceClose = true;
    // The template only serves as the source for the cloned rows, so it stays hidden itself.
    if (auto t = getPanel(ROW_TEMPLATE)) t->setVisible(false);
    if (auto s = getTouchSheet(LIST)) s->setCross(false);
    if (auto s = getTouchSheet(READ_SHEET)) s->setCross(false);
    if (auto l = getLabel(BODY)) {
        l->setHVAlign("topleft");
        l->setWordWrap(true);
        l->setAutoSize(platform::TextAutoSize::Vertical);
    }
    // Ties the button to the same key that takeAll enters, so button and request share one gate
    // state.
    gateButton(getButton(BTN_TAKE_ALL), kTakeAll);
    if (auto b = getButton(BTN_TAKE_ALL)) b->addActionListener([this](platform::Event&) { takeAll(); });
    if (auto b = getButton(BTN_CLEAR)) b->addActionListener([this](platform::Event&) { clearAll(); });
    if (auto b = getButton(BTN_TAKE)) b->addActionListener([this](platform::Event&) { takeOpen(); });
    if (auto b = getButton(BTN_DELETE)) b->addActionListener([this](platform::Event&) { deleteSelected(); });
    if (auto b = getButton(BTN_PREV)) b->addActionListener([this](platform::Event&) { showPage(m_page - 1); });
    if (auto b = getButton(BTN_NEXT)) b->addActionListener([this](platform::Event&) { showPage(m_page + 1); });
    // Starts from an empty pane and an empty first page; addMail fills both states in anew when a
    // list arrives.
    clearReading();
    showPage(1);
}

void mailDialog::onClose()
{
    // Hands the HUD the number still unread, which onDetail has lowered with each mail read while
    // the window was open.
    hudMailCount(m_unread);
    if (control::instance) control::instance->ClosethisDialog(this);
    else Close();
}

// Rounds up: exactly PAGE_ROWS mails give 1 page and one more gives 2. An empty list still has 1
// page, which keeps the clamp in showPage valid.
int mailDialog::pageCount() const { return std::max<int>(1, int((m_mails.size() + PAGE_ROWS - 1) / PAGE_ROWS)); }

mailDialog::Mail* mailDialog::mail(uint32_t id)
{
    // The pointer leads into m_mails, so it must not be kept across addMail, which refills that
    // vector. An unknown id gives null.
    for (auto& m : m_mails)
        if (m.id == id) return &m;
    return nullptr;
}

std::shared_ptr<mailpanel> mailDialog::rowOf(uint32_t id)
{
    // Searches only the rows of the page on show, so null is normal for a mail on another page.
    for (auto& r : m_rows)
        if (r->m_dwMailID == id) return r;
    return nullptr;
}

void mailDialog::clearReading()
{
    if (auto l = getLabel(BODY)) l->setHtmlText("");
    if (auto b = getButton(BTN_TAKE)) b->setVisible(false);
    if (auto b = getButton(BTN_DELETE)) b->setVisible(false);
    if (auto p = getPanel(STRIP)) {
        p->removeChildren(0, -1, true);
        p->setVisible(false);
    }
    // Zero stands for no open mail; takeOpen and onTaken both test for it.
    m_openMail = 0;
}

void mailDialog::addMail(const std::vector<const stMailSummary*>& mails)
{
    // Replaces the whole list. The selection is cleared before showPage, which would otherwise
    // select the new row carrying the old id.
    m_selected.reset();
    m_selectedId = 0;
    clearReading();
    m_mails.clear();
    m_unread = 0;
    for (const stMailSummary* s : mails) {
        if (!s) continue;
        m_mails.push_back({s->dwMailID(), s->szSenderName(), s->szTitle(), s->tSendTime(), s->boRead(), s->boAccessory()});
        if (!s->boRead()) {
            hudMailCount(1);
            ++m_unread;
        }
    }
    showPage(1);
}

void mailDialog::showPage(int page)
{
    // Pages count from 1, and a number outside the range moves to the nearest page. Page 2 starts
    // at index PAGE_ROWS and ends before twice that, or at the end of the list if that comes
    // sooner.
    page = std::clamp(page, 1, pageCount());
    m_page = page;
    auto sheet = getTouchSheet(LIST);
    auto tmpl = getPanel(ROW_TEMPLATE);
    if (sheet) sheet->Clear(true);
    m_rows.clear();
    const size_t from = size_t(page - 1) * PAGE_ROWS;
    const size_t to = std::min(m_mails.size(), from + PAGE_ROWS);
    for (size_t i = from; i < to; ++i) {
        const Mail& m = m_mails[i];
        auto row = std::make_shared<mailpanel>();
        if (tmpl) bits::cloneRow(*row, *tmpl);
        // The row is cloned from a template hidden in LoadokInit, so it is made visible
        // explicitly.
        row->setVisible(true);
        row->setPosition(0, float(i - from) * ROW_HEIGHT);
        // Packs the stored mail back into a summary, so rows are filled through the same setValue
        // that takes wire records.
        stMailSummary s;
        s.SetValue("dwMailID", m.id);
        s.SetValue("szSenderName", m.sender);
        s.SetValue("szTitle", m.title);
        s.SetValue("boRead", m.read);
        s.SetValue("boAccessory", m.accessory);
        s.SetValue("tSendTime", m.sent);
        row->setValue(s);
        // Must follow setValue, which sets the picture from the read flag alone: a mail whose
        // items were taken but which was never read would otherwise look new again after a page
        // change.
        if (m.taken) row->setAcced();
        for (int id : {ROW_TITLE, ROW_SENDER, ROW_DATE})
            if (auto l = bits::find<VzLabel>(*row, id)) l->setNativeFilter({VzFilter::nameNativeFilter});
        // The selected id outlives the row objects, so coming back to a page marks its row again.
        // Id 0 means nothing is selected.
        row->setSelected(m.id == m_selectedId && m_selectedId != 0);
        if (row->isSelected()) m_selected = row;
        // The listener is stored on the row itself, so capturing a shared pointer would make the
        // row keep itself alive. The weak one is locked for the length of the tap.
        std::weak_ptr<mailpanel> weak = row;
        row->addEventListener(VzEvent::Triggered, [this, weak](platform::Event&) {
            if (auto r = weak.lock()) {
                // The tap marks the row as selected at once, but the mail becomes read only when
                // the detail reply reaches onDetail.
                selsect(*r);
                stMailQueryDetailEncoder q;
                q.SetValue("dwMailID", r->m_dwMailID);
                sendNow(q);
            }
        });
        if (sheet) sheet->addChild(row);
        m_rows.push_back(row);
    }
    if (auto b = getButton(BTN_PREV)) {
        // Both buttons vanish when there is a single page; with several they stay visible and only
        // lose touch at the first or last one.
        b->setVisible(pageCount() > 1);
        b->setTouchable(page > 1);
    }
    if (auto b = getButton(BTN_NEXT)) {
        b->setVisible(pageCount() > 1);
        b->setTouchable(page < pageCount());
    }
    if (auto l = getLabel(PAGE_LABEL)) {
        l->setVisible(pageCount() > 1);
        l->setText(std::to_string(page) + "/" + std::to_string(pageCount()));
    }
}

void mailDialog::selsect(mailpanel& row)
{
    // The former row may have gone with its page, so it is locked first; tapping the same row
    // again skips the deselect.
    if (auto old = m_selected.lock(); old && old.get() != &row) old->setSelected(false);
    row.setSelected(true);
    m_selectedId = row.m_dwMailID;
    // The caller passes a reference, so the owning pointer is looked up in m_rows to set the weak
    // selection.
    for (auto& r : m_rows)
        if (r.get() == &row) m_selected = r;
}

void mailDialog::onDetail(const stMailDetail& detail)
{
    readMail(detail);
    // The unread number drops only when the stored flag changes from false to true, so opening the
    // same mail twice counts once.
    if (Mail* m = mail(detail.dwMailID()); m && !m->read) {
        m->read = true;
        if (m_unread > 0) --m_unread;
    }
    if (auto r = rowOf(detail.dwMailID())) r->setRead();
    dispatchEventWith(MAILEVENT_FRESHREAD, false, detail.dwMailID());
}

void mailDialog::readMail(const stMailDetail& detail)
{
    // A player's words are text; the server's own mail keeps its markup.
    const std::string body = detail.szNotice();
    if (auto l = getLabel(BODY)) l->setHtmlText(detail.boSystem() ? body : hud::escapeHtml(body));
    const bool withItems = !detail.items.empty();
    if (auto b = getButton(BTN_TAKE)) b->setVisible(withItems);
    if (auto b = getButton(BTN_DELETE)) b->setVisible(!withItems);
    if (auto strip = getPanel(STRIP)) {
        // Slots of the mail shown before are removed first, even when the new one has no items.
        strip->removeChildren(0, -1, true);
        strip->setVisible(withItems);
        if (withItems) {
            int placed = 0;
            for (const auto& item : detail.items) {
                // Items without a base row get no slot. placed advances only for drawn ones, so
                // the slots stay side by side: the third drawn sits at 2 * ITEM_WIDTH.
                if (!item || !item->ItemBase) continue;
                auto slot = std::make_shared<itembox>(itemboxContainerPanel::TYPE_RAPE);
                slot->init();
                slot->setitem(item.get());
                slot->setPosition(float(ITEM_WIDTH * placed), 0);
                strip->addChild(slot);
                ++placed;
            }
            const float w = float(ITEM_WIDTH * int(detail.items.size()) - ITEM_GAP);
            strip->setWidth(w);
            // Centres the strip in its parent: a parent 300 wide and a strip of 200 give x = 50.
            if (auto parent = dynamic_cast<VzComponent*>(strip->parent())) strip->setX((parent->width() - w) / 2);
        }
    }
    m_openMail = detail.dwMailID();
    // The gate key depends on the mail, so the button is tied again for each mail opened and
    // follows that mail's own pending take.
    gateButton(getButton(BTN_TAKE), takeKey(m_openMail));
}

void mailDialog::onTaken(uint32_t mailId)
{
    // The pane changes only if the answer concerns the mail being read, since the player may have
    // opened another in the meantime. Its delete button then replaces the take button.
    if (mailId == m_openMail && m_openMail != 0) {
        if (auto p = getPanel(STRIP)) p->setVisible(false);
        if (auto b = getButton(BTN_TAKE)) b->setVisible(false);
        if (auto b = getButton(BTN_DELETE)) b->setVisible(true);
    }
    // The row looks read; it stays unread (and counted) until it is read.
    if (Mail* m = mail(mailId)) {
        // Stored so that takeAll passes this mail over from now on, and so that showPage can
        // restore the row's look.
        m->accessory = false;
        m->taken = true;
    }
    if (auto r = rowOf(mailId)) r->setAcced();
}

// Mail 7 gives "take:7". Entering, releasing and the button's gate must all use this same key.
std::string mailDialog::takeKey(uint32_t id) { return "take:" + std::to_string(id); }

bool mailDialog::take(uint32_t id)
{
    // A mail's attachment is asked for once until its answer.
    if (!actionGate()->enter(takeKey(id))) return false;
    sendTake(id);
    return true;
}

void mailDialog::takeAnswered(uint32_t id)
{
    // Frees the answered mail and the take-all action together. Mails still waiting stay held by
    // their own keys, so another takeAll doesn't ask for them twice.
    actionGate()->release(takeKey(id));
    actionGate()->release(kTakeAll);
}

void mailDialog::takeAll()
{
    if (!actionGate()->enter(kTakeAll)) return;
    // Walks the stored list, so mails on every page are included, and skips those without an
    // attachment. A mail already asked for singly is refused by take.
    for (const Mail& m : m_mails)
        if (m.accessory) take(m.id);
}

void mailDialog::takeOpen()
{
    if (m_openMail != 0) take(m_openMail);
}

void mailDialog::deleteSelected()
{
    // Sends nothing when no row is selected or the selected row object no longer exists.
    if (auto r = m_selected.lock()) r->deleted();
}

void mailDialog::clearAll()
{
    // With the flag set no ids are filled in. The stored list and the rows are left as they are
    // here.
    stMailDeleteMailEncoder m;
    m.SetValue("bodeleteAll", true);
    sendNow(m);
}

} // namespace client
