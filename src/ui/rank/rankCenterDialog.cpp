/*
 * Shows ranking lists in pages, with one tab per ranking type. A tab or page button goes through
 * askPage, which draws from the cache when it holds the whole page and otherwise sends a request;
 * the reply is stored by onReply and drawn by showPage. Cache and page counts are kept per type,
 * so going back to a tab can avoid a new request. A fixed set of row cells is reused for each
 * page. Tapping a row remembers its name and opens a popup, from which that player's equipment can
 * be viewed.
 */
#include "ui/rank/rankCenterDialog.h"

#include <algorithm>

#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzUIManager.h"
#include "core/MsgProc.h"
#include "network/StructError.h"
#include "platform/Log.h"
#include "ui/DialogBits.h"
#include "ui/TapsElsewhere.h"
#include "ui/control.h"
#include "ui/hud/HudText.h"
#include "ui/otherEqinfoDialog.h"
#include "ui/top/stTopMsg.h"

namespace client {

namespace {

constexpr const char* kTag = "rankCenterDialog";

template <class T = VzComponent> std::shared_ptr<T> in(VzPanel& p, int id) { return bits::find<T>(p, id); }

} // namespace

// ---------------------------------------------------------------- entry and row

RankEntry RankEntry::of(const stTopInfo& info)
{
    RankEntry e;
    e.name = info.GetString("szName");
    e.guild = info.GetString("szGuildName");
    e.level = int(info.GetInt("dwLevel"));
    e.job = int(info.GetInt("btJob"));
    // Kept as the server counts it, from 0; setinfo adds 1 for display.
    e.rank = int(info.GetInt("nNowRankNum"));
    e.god1 = int(info.GetInt("btShenzhuanglevel1"));
    e.god2 = int(info.GetInt("btShenzhuanglevel2"));
    e.wing = int(info.GetInt("btShenyilevel"));
    return e;
}

// Fills one reused row. The place is drawn with pictures, and the type decides the value column:
// 22 shows the wing level, 23 replaces the label with icons, and the others show the character
// level.
void RankCenterLstCell::setinfo(const RankEntry& e, int rankType)
{
    resetInfo();
    rank_ = e.rank + 1;
    // The full name is kept beside the shortened label text, because the popup and the equipment
    // view work with the name as received.
    name_ = e.name;
    if (auto box = in<VzPanel>(*this, 23)) {
        auto add = [&](const std::string& pic, float x, float y) {
            auto p = std::make_shared<VzPanel>();
            p->setTouchable(false);
            box->addChild(p);
            p->setBgImage(pic, "1", true);
            p->setPosition(x, y);
        };
        if (rank_ >= 1 && rank_ <= 3) {
            add("rank_num3_" + std::to_string(rank_), 0, 0);
        } else if (rank_ >= 4) {
            const std::string digits = std::to_string(rank_);
            // Centres digits 18 wide in a box of 54: place 12 starts at (54 - 36) / 2 = 9, so its
            // digits stand at 9 and 27. Four digits would start at -9, a little outside the box.
            const float x0 = (54 - 18 * float(digits.size())) / 2;
            for (size_t i = 0; i < digits.size(); ++i) add(std::string("rank_num1_") + digits[i], x0 + 18 * float(i), 14);
        }
    }
    if (auto l = in<VzLabel>(*this, 20)) l->setText(hud::stripZoneTags(e.name));
    // Jobs 2 and 3 use texts 3 and 4; any other value falls back to text 2.
    if (auto l = in<VzLabel>(*this, 21)) l->setText(bits::text("system", e.job == 2 ? 3 : e.job == 3 ? 4 : 2));
    auto level = in<VzLabel>(*this, 22);
    if (rankType == 22) {
        if (level) level->setText(std::to_string(e.wing));
    } else if (rankType == 23) {
        if (level) level->setVisible(false);
        auto icon72 = in<VzPanel>(*this, 72), icon73 = in<VzPanel>(*this, 73);
        auto lv = in<VzLabel>(*this, 74);
        // With god1 set, 72 takes the fixed icon, 74 shows the god1 number and god2 moves to 73.
        // With god2 alone, its icon takes 72, so the first place isn't left blank.
        if (e.god1 > 0) {
            if (icon72) icon72->setBgImage("rank_buff_icon_4", "1"), icon72->setVisible(true);
            if (lv) lv->setText(std::to_string(e.god1)), lv->setVisible(true);
            if (e.god2 > 0 && icon73) icon73->setBgImage("rank_buff_icon_" + std::to_string(e.god2), "1"), icon73->setVisible(true);
        } else if (e.god2 > 0 && icon72) {
            icon72->setBgImage("rank_buff_icon_" + std::to_string(e.god2), "1");
            icon72->setVisible(true);
        }
    } else if (level) {
        level->setText(std::to_string(e.level));
    }
    if (auto l = in<VzLabel>(*this, 48)) l->setText(e.guild.empty() ? bits::text("system", 182) : e.guild);
}

// Undoes whatever setinfo may have changed, since the next entry can be of another type. Label 22
// must become visible again because type 23 hides it; the icons and the highlight (55) are hidden.
void RankCenterLstCell::resetInfo()
{
    rank_ = 0;
    name_.clear();
    if (auto box = in<VzPanel>(*this, 23)) box->removeChildren(0, -1, true);
    for (int id : {20, 21, 22, 48, 74})
        if (auto l = in<VzLabel>(*this, id)) l->setText("");
    if (auto l = in<VzLabel>(*this, 22)) l->setVisible(true);
    for (int id : {72, 73, 74, 55})
        if (auto c = in<VzComponent>(*this, id)) c->setVisible(false);
}

void RankCenterLstCell::setHighlighted(bool on)
{
    if (auto h = in<VzPanel>(*this, 55)) h->setVisible(on);
}

// Reports the place pictures with their x positions, in the order they were added; an empty list
// means the row has no place drawn.
std::vector<std::pair<std::string, float>> RankCenterLstCell::rankPictures() const
{
    std::vector<std::pair<std::string, float>> out;
    auto box = bits::find<VzPanel>(*this, 23);
    if (!box) return out;
    for (const auto& c : box->children())
        if (auto p = std::dynamic_pointer_cast<VzPanel>(c)) out.emplace_back(p->getImageURL(), p->x());
    return out;
}

// ---------------------------------------------------------------- the board

const std::array<int, 6>& rankCenterDialog::tabs()
{
    static constexpr std::array<int, 6> ids = {25, 30, 28, 29, 70, 71};
    return ids;
}

// Maps a tab button to the ranking type sent to the server as btType. Any other button gives -1,
// which selectTab ignores. A new tab has to be added both here and in tabs().
int rankCenterDialog::typeOfTab(int buttonId)
{
    switch (buttonId) {
    case 25: return 0;
    case 30: return 7;
    case 28: return 8;
    case 29: return 9;
    case 70: return 22;
    case 71: return 23;
    default: return -1;
    }
}

rankCenterDialog& rankCenterDialog::getme()
{
    if (!instance) {
        instance = std::make_shared<rankCenterDialog>();
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName("rankCenterDialog");
        bits::build("rankCenterDialog", instance);
        instance->setDialogName("rankCenterDialog");
    }
    return *instance;
}

void rankCenterDialog::Init()
{
    // The handler goes through getme(), so a reply that arrives when there is no board builds one.
    MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GAMESVR_TOP, [](int number, const Bytes& bytes) {
        getme().MsgProcess(number, bytes);
        return 0;
    });
}

void rankCenterDialog::reset()
{
    // The handler goes first: a message arriving after the board is gone would otherwise build it
    // again.
    MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GAMESVR_TOP, nullptr);
    instance.reset();
}

void rankCenterDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    needSpaceClose = true;
    auto tmpl = getPanel(19);
    auto holder = getPanel(12);
    // The rows are made once, as copies of the template panel 19, and stay hidden until showPage
    // fills them.
    for (int i = 0; i < ROWS; ++i) {
        auto row = std::make_shared<RankCenterLstCell>();
        if (tmpl) bits::cloneRow(*row, *tmpl);
        row->setPosition(0, float(i * 65));
        row->setVisible(false);
        row->resetInfo();
        if (auto h = bits::find<VzPanel>(*row, 55)) row->addChildAt(h, 0); // behind the other controls
        // The row stores this listener, so a shared pointer to the row inside it would keep the
        // row alive for good.
        std::weak_ptr<RankCenterLstCell> weak = row;
        row->addEventListener(VzEvent::Triggered, [this, weak](platform::Event&) {
            auto r = weak.lock();
            // A row without an entry has an empty name, and a tap on it does nothing.
            if (!r || r->fullName().empty()) return;
            ontouchShowtips(r->fullName(), r->y());
            r->setHighlighted(true);
        });
        if (holder) holder->addChild(row);
        rows_.push_back(row);
    }
    if (tmpl) tmpl->setVisible(false);
    for (int id : tabs())
        if (auto b = getButton(id)) b->addActionListener([this, id](platform::Event&) { selectTab(id); });
    if (auto b = getButton(59)) b->addActionListener([this](platform::Event&) { prevPage(); });
    if (auto b = getButton(60)) b->addActionListener([this](platform::Event&) { nextPage(); });
    if (auto b = getButton(53)) b->addActionListener([this](platform::Event&) { viewEquipment(); });
    if (auto b = getButton(49)) b->addActionListener([this](platform::Event&) {
        if (auto help = getPanel(50)) help->setVisible(!help->visible());
    });
    if (auto l = getLabel(51)) {
        l->setWordWrap(true);
        l->setHVAlign("topleft");
        l->setAutoSize(platform::TextAutoSize::Vertical);
        l->setHtmlText(bits::text("uidescript", 12));
    }
    if (auto popup = getPanel(52)) {
        popup->setVisible(false);
        popup->addEventListener(VzEvent::Triggered, [this](platform::Event&) {
            if (auto p = getPanel(52)) p->setVisible(false);
        });
    }
    hideOnTapsElsewhere(*this, [this] { return getButton(49); }, [this] {
        if (auto help = getPanel(50)) help->setVisible(false);
    });
    if (auto help = getPanel(50)) help->setVisible(false);
    // This has to come after the rows are built, since showPage indexes rows_ without checking its
    // size.
    selectTab(25);
}

void rankCenterDialog::selectTab(int buttonId)
{
    const int t = typeOfTab(buttonId);
    if (t < 0) return;
    for (int id : tabs())
        if (auto b = getButton(id)) b->Selected(id == buttonId);
    // Types 22 and 23 have column titles of their own and the rest share text 1. The text is split
    // at "#" and used only if it gives exactly five parts for labels 65 to 69; otherwise the old
    // titles stay.
    const int titleIndex = t == 22 ? 2 : t == 23 ? 3 : 1;
    const auto titles = bits::cut(bits::text("rankCenterStr", titleIndex), '#');
    if (titles.size() == 5)
        for (int i = 0; i < 5; ++i)
            if (auto l = getLabel(65 + i)) l->setText(titles[size_t(i)]);
    // These two tabs blank the rows at once; on the others, the old rows stay until showPage
    // redraws them.
    if (buttonId == 70 || buttonId == 71)
        for (auto& r : rows_) r->resetInfo(), r->setVisible(false);
    type_ = t;
    askPage(t, 1);
}

// Length up to the last filled slot. Empty slots at the end are not counted, but those before a
// filled one are: with only slots 3 and 4 filled the result is 5.
size_t rankCenterDialog::cachedLength(int type) const
{
    auto it = cache_.find(type);
    if (it == cache_.end()) return 0;
    size_t n = it->second.size();
    while (n > 0 && !it->second[n - 1]) --n;
    return n;
}

int rankCenterDialog::pageCount(int type) const
{
    auto it = pages_.find(type);
    // 0 means no reply for this type has come yet or the ranking is empty; showPage then refuses
    // all pages.
    return it == pages_.end() ? 0 : it->second;
}

void rankCenterDialog::askPage(int type, int page)
{
    // The cache is used only if it reaches the end of the requested page. A last page that isn't
    // full never does, so it is requested again on each visit.
    if (cache_.count(type) && cachedLength(type) >= size_t(ROWS * page)) {
        showPage(type, page);
        return;
    }
    stTopMsg msg;
    msg.SetValue("btType", type);
    msg.SetValue("nPage", page);
    msg.send();
    msg.Clear();
    // Holds back nextPage until onReply has drawn the answer.
    waiting_ = true;
}

void rankCenterDialog::MsgProcess(int number, const Bytes& bytes)
{
    if (number != stTopMsg::value) return;
    // A StructError from parsing, or from the field reads in onReply, ends here as a log line.
    // Entries stored before the error stay in the cache.
    try {
        stTopMsg reply{ByteSpan(bytes)};
        onReply(reply);
        reply.Clear();
    } catch (const StructError& e) {
        platform::logWarn(kTag, std::string("a ranking page refused: ") + e.what());
    }
}

void rankCenterDialog::onReply(const stTopMsg& reply)
{
    const int t = int(reply.GetInt("btType"));
    const int p = int(reply.GetInt("nNowPage"));
    // Despite its name, nPage is used as the total number of entries, while nNowPage is the page
    // this reply carries.
    const int n = int(reply.GetInt("nPage"));
    const int entries = std::clamp(n, 0, MAX_ENTRIES);
    // Rounds up, so a partly filled page counts: if ROWS were 7, 15 entries would give (15 + 6) /
    // 7 = 3 pages. No entries give 0 pages.
    pages_[t] = (entries + ROWS - 1) / ROWS;
    auto& list = cache_[t];
    size_t dropped = 0;
    for (size_t i = 0; i < reply.entries.size(); ++i) {
        // The page field is a signed byte: a page below 1 puts entries before
        // the first place, where the cache has none.
        const long long pos = (long long)(p - 1) * ROWS + (long long)i;
        if (pos < 0) {
            ++dropped;
            continue;
        }
        // The list grows to fit the position; slots skipped on the way stay empty, and showPage
        // passes over them.
        if (list.size() <= size_t(pos)) list.resize(size_t(pos) + 1);
        list[size_t(pos)] = RankEntry::of(*reply.entries[i]);
    }
    if (dropped)
        platform::logWarn(kTag, std::to_string(dropped) + " ranking entries before the first place are dropped (page " +
                                    std::to_string(p) + ")");
    showPage(t, p);
    waiting_ = false;
}

void rankCenterDialog::showPage(int t, int p)
{
    // The page count must already be stored for this type, which is why onReply sets it before
    // calling here.
    if (p < 1 || p > pageCount(t)) return;
    // Both fields are set before updatePaging, which reads them to choose the button states.
    page_ = p;
    type_ = t;
    updatePaging();
    for (auto& r : rows_) r->resetInfo(), r->setVisible(false);
    if (auto popup = getPanel(52)) popup->setVisible(false);
    const auto& list = cache_[t];
    // With a ROWS of 7, page 2 covers positions 7 to 13, drawn in rows 0 to 6. The upper bound
    // stops at MAX_ENTRIES even if the last page would reach further.
    const int from = (p - 1) * ROWS, to = std::min(p * ROWS, MAX_ENTRIES);
    for (int pos = from; pos < to; ++pos) {
        if (size_t(pos) >= list.size() || !list[size_t(pos)]) continue;
        auto& row = rows_[size_t(pos - from)];
        row->setinfo(*list[size_t(pos)], t);
        row->setVisible(true);
    }
}

// On page 1 of 3 the previous button gets its "G" picture and takes no touches, while next works;
// on page 3 it is the reverse.
void rankCenterDialog::updatePaging()
{
    if (auto b = getButton(59)) {
        const bool on = page_ > 1;
        b->setBgImage(on ? "rank_prevPage" : "rank_prevPageG", "1");
        b->setTouchable(on);
    }
    if (auto b = getButton(60)) {
        const bool on = page_ < pageCount(type_);
        b->setBgImage(on ? "rank_nextPage" : "rank_nextPageG", "1");
        b->setTouchable(on);
    }
    if (auto l = getLabel(62)) l->setText(std::to_string(page_));
}

void rankCenterDialog::prevPage()
{
    if (page_ > 1) askPage(type_, page_ - 1);
}

void rankCenterDialog::nextPage()
{
    // While a reply is outstanding, page_ still names the old page, so another tap would ask for
    // the same page again.
    if (!waiting_ && page_ < pageCount(type_)) askPage(type_, page_ + 1);
}

// Opens the popup beside the tapped row and remembers the name for viewEquipment. The y passed in
// is relative to the row holder, so the holder's own y is added.
void rankCenterDialog::ontouchShowtips(const std::string& name, float y)
{
    if (name.empty()) return;
    remembered_ = name;
    if (auto popup = getPanel(52)) {
        auto holder = getPanel(12);
        auto b53 = getButton(53);
        const float h53 = b53 ? b53->height() : 65;
        // Centres the button on a row of height 65: a button 85 high moves the popup up by (85 -
        // 65) / 2 = 10. Without the button there is no shift.
        popup->setPosition(popup->x(), (holder ? holder->y() : 0) + y - (h53 - 65) / 2);
        popup->setVisible(true);
        if (auto parent = popup->parent()) parent->addChild(popup); // above its siblings
    }
    // Every row hears the selection; a row of another name lets go of its
    // highlight, and the tapped row lights its own.
    for (auto& r : rows_)
        if (r->fullName() != name) r->setHighlighted(false);
}

void rankCenterDialog::viewEquipment()
{
    if (auto popup = getPanel(52)) popup->setVisible(false);
    // The popup closes in any case; the equipment view is set up only if a name is remembered and
    // setotherid accepts it.
    if (remembered_.empty() || !otherEqinfoDialog::setotherid(remembered_)) return;
    auto& view = otherEqinfoDialog::getme();
    if (auto p = view.getPanel(2)) p->setVisible(true);
    if (auto p = view.getPanel(32)) p->setVisible(false);
    if (auto b = view.getButton(39)) {
        // Without a HUD the function counts as closed, and button 39 is hidden.
        const bool open = control::instance && control::instance->isFunctionOpen("41");
        b->setVisible(open);
        if (open) {
            b->setText("魔饰");
            b->setBgImage("otherhero_Btn8", "1");
        }
    }
}

void rankCenterDialog::onClose() { control::getme().ClosethisDialog(this); }

} // namespace client
