/*
 * Shows guild rows on three tabs and turns their buttons into script calls. Choosing a tab builds
 * its rows on first use and asks for its data through call; the answer comes back through
 * OnScriptMsg, which stores the list and redraws it if its tab is the one shown. Tabs 0 and 2 page
 * through a stored list five rows at a time, while tab 1 has a single row and no pager. Row
 * objects are reused, so a row's texts and master id belong to whatever guild it was last filled
 * with.
 */
#include "ui/alliance/allianceDialog.h"

#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzTab.h"
#include "engine/Sprintf.h"
#include "engine/StageEngine.h"
#include "engine/StageListenerKey.h"
#include "engine/VzFilter.h"
#include "ui/DialogBits.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/hud/HudDialogs.h"
#include "ui/lua/LuaScript.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {

namespace {

constexpr const char* kName = "allianceDialog";
// Control ids of the layout. kTemplate is the hidden row that the alliancecells are cloned from.
constexpr int kTab = 47, kRows0 = 43, kAllyPanel = 48, kRows2 = 49, kTemplate = 12, kPager = 24, kPrev = 22, kNext = 23,
              kPageLabel = 25, kHeader = 27, kRulesButton = 21, kRules = 50, kRed = 52;

// An empty piece would otherwise take up a row and count towards the pages. A start past the end
// gives an empty list.
std::vector<std::string> nonEmptyFrom(const std::vector<std::string>& f, size_t from)
{
    std::vector<std::string> out;
    for (size_t i = from; i < f.size(); ++i)
        if (!f[i].empty()) out.push_back(f[i]);
    return out;
}

} // namespace

// ---------------------------------------------------------------- row

void alliancecell::build(VzPanel& tmpl)
{
    // Cloning comes first: the lookups below find the copied controls by id, and skip those the
    // layout lacks.
    bits::cloneRow(*this, tmpl);
    setVisible(false);
    // Indexed by type_: the two button ids a row shows, repeated where there is just one.
    // TYPE_APPLY (2) shows 36 and 37 and hides 18 and 51.
    const int shown[3][2] = {{18, 18}, {51, 51}, {36, 37}};
    for (int id : {18, 51, 36, 37})
        if (auto b = bits::find<VzButton>(*this, id)) b->setVisible(id == shown[type_][0] || id == shown[type_][1]);
    for (int id : {13, 14, 15, 16})
        if (auto l = bits::find<VzLabel>(*this, id)) l->setNativeFilter({VzFilter::nameNativeFilter});
    auto on = [this](int id, std::function<void()> fn) {
        if (auto b = bits::find<VzButton>(*this, id)) b->addActionListener([fn = std::move(fn)](platform::Event&) { fn(); });
    };
    // The listeners hold a plain this and go through owner_, so the row must outlive its buttons
    // and the dialog its rows.
    on(18, [this] { owner_.apply(*this); });
    on(51, [this] { owner_.release(); });
    on(36, [this] { owner_.respond(*this, true); });
    on(37, [this] { owner_.respond(*this, false); });
}

void alliancecell::setInfo(const std::string& text)
{
    // Shown as it stands: a position the text lacks is an empty text.
    const auto f = bits::cut(text, '-');
    // Positions count from 1. For a TYPE_ALLIANCE row, "Zed-77-Sky-3-40" puts 3 into label 13, Sky
    // into 14, Zed into 15 and 40 into 16, with 77 as the master id. A TYPE_APPLY row takes label
    // 16 from position 6 instead.
    auto at = [&f](size_t position) { return position <= f.size() ? f[position - 1] : std::string(); };
    auto set = [this](int id, const std::string& v) {
        if (auto l = bits::find<VzLabel>(*this, id)) l->setText(v);
    };
    set(13, at(4));
    set(14, at(3));
    set(15, at(1));
    set(16, at(type_ == TYPE_APPLY ? 6 : 5));
    // No label shows the id, so it is kept here for apply and respond to send.
    masterId_ = at(2);
}

// The master id goes too, so an emptied row no longer refers to the guild it showed before.
void alliancecell::reset()
{
    for (int id : {13, 14, 15, 16})
        if (auto l = bits::find<VzLabel>(*this, id)) l->setText("");
    masterId_.clear();
}

// Read back from label 14 instead of a field, so it is the name the row shows at the moment. The
// const_cast merely serves the lookup; nothing is changed.
std::string alliancecell::guildName() const
{
    auto* self = const_cast<alliancecell*>(this);
    auto l = bits::find<VzLabel>(*self, 14);
    return l ? l->text() : std::string();
}

// ---------------------------------------------------------------- dialog

allianceDialog& allianceDialog::getme()
{
    bits::makeSingle(instance, kName, "ui_alliance");
    return *instance;
}

void allianceDialog::registerCalls()
{
    // instance is looked up when the call arrives, so without a dialog nothing happens. Anything
    // but "1", an empty field list included, hides the dot.
    hud::registerCall("allianceDialog.showRed", [](const hud::Fields& f) {
        if (instance) instance->showRed(!f.empty() && f[0] == "1");
    });
}

allianceDialog::~allianceDialog() = default;

void allianceDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    needSpaceClose = true;
    if (auto l = getLabel(40)) {
        l->setHVAlign("topleft");
        l->setWordWrap(true);
        l->setAutoSize(platform::TextAutoSize::Vertical);
        l->setHtmlText(bits::text("alliance_str", 3));
    }
    if (auto p = getPanel(kRules)) p->setVisible(false);
    if (auto b = getButton(kRulesButton))
        b->addActionListener([this](platform::Event&) {
            if (auto p = getPanel(kRules)) p->setVisible(true);
        });
    // A trigger anywhere in the dialog hides the open rules panel, except one from the rules
    // button, which would otherwise close the panel it has just opened. The walk up the parents is
    // needed because the target may be a child of the button.
    addEventListener(VzEvent::Triggered, [this](platform::Event& e) {
        auto rules = getPanel(kRules);
        auto button = getButton(kRulesButton);
        if (!rules || !rules->visible()) return;
        for (auto* t = dynamic_cast<platform::DisplayObject*>(e.target()); t; t = t->parent())
            if (t == button.get()) return;
        rules->setVisible(false);
    });
    for (int id : {7, 8, 9, 10, 11, 25, 26, 27})
        if (auto l = getLabel(id)) l->setNativeFilter({VzFilter::nameNativeFilter});
    for (int id : {41, 42, 46})
        if (auto b = getButton(id)) b->setTextFieldXY(6, 0);
    // Must be set before buildRows, which builds nothing without a template.
    template_ = getPanel(kTemplate);
    if (template_) template_->setVisible(false);
    if (auto b = getButton(kPrev)) b->addActionListener([this](platform::Event&) { page(-1); });
    if (auto b = getButton(kNext)) b->addActionListener([this](platform::Event&) { page(1); });
    if (auto t = getTab(kTab)) {
        t->addEventListener(VzTab::TabSelected, [this](platform::Event&) {
            if (auto tab = getTab(kTab)) selectTab(tab->selectindex());
        });
    }
    buildRows(0);
    if (auto p = getPanel(kPager)) p->setVisible(true);
    // The first request is sent by hand, because selectTab ignores tab 0 while tab_ still has its
    // initial 0. draw then shows page 1 with empty rows until the answer comes.
    call(0);
    draw();
}

// Builds a tab's rows once; later calls find them and do nothing. Rows are stacked GUILD_H apart,
// so index 3 sits at y = 306.
void allianceDialog::buildRows(int tab)
{
    if (!template_) return;
    if (tab == 0 && rows0_.empty()) {
        if (auto holder = getPanel(kRows0))
            for (int i = 0; i < GUILD_MAX; ++i) {
                auto r = std::make_shared<alliancecell>(*this, alliancecell::TYPE_ALLIANCE);
                r->build(*template_);
                r->setPosition(0, GUILD_H * float(i));
                holder->addChild(r);
                rows0_.push_back(r);
            }
    } else if (tab == 1 && !ally_) {
        if (auto holder = getPanel(kAllyPanel)) {
            ally_ = std::make_shared<alliancecell>(*this, alliancecell::TYPE_ALLY);
            ally_->build(*template_);
            ally_->setPosition(0, 0);
            holder->addChild(ally_);
        }
    } else if (tab == 2 && rows2_.empty()) {
        if (auto holder = getPanel(kRows2))
            for (int i = 0; i < GUILD_MAX; ++i) {
                auto r = std::make_shared<alliancecell>(*this, alliancecell::TYPE_APPLY);
                r->build(*template_);
                r->setPosition(0, GUILD_H * float(i));
                holder->addChild(r);
                rows2_.push_back(r);
            }
    }
}

// The number after the backquote (1, 2, 3 for tabs 0, 1, 2) equals the code under which
// OnScriptMsg handles that tab's data.
void allianceDialog::call(int tab)
{
    if (tab == 0) LuaScript::sendLuaPack("KuaFuBoss_getGuildtab", "allianceDialog`1,1");
    else if (tab == 1) LuaScript::sendLuaPack("KuaFuBoss_getGuildtab", "allianceDialog`2,2");
    else LuaScript::sendLuaPack("KuaFuBoss_applyList", "allianceDialog`3");
}

void allianceDialog::selectTab(int t)
{
    if (t == tab_ || t < 0 || t > 2) return;
    // Set before setSelectIndex: if that raises TabSelected, the nested call finds t == tab_ and
    // stops, so the request goes out once.
    tab_ = t;
    if (auto tab = getTab(kTab); tab && tab->selectindex() != t) tab->setSelectIndex(t);
    buildRows(t);
    if (auto p = getPanel(kPager)) p->setVisible(t != 1);
    call(t);
    // Opening the requests tab counts as having seen them, so the red dot goes out here and on the
    // HUD.
    if (t == 2) {
        showRed(false);
        if (control::instance) control::instance->showAllianceRed(0);
    }
    draw();
}

// Rounds up, with at least one page: 11 rows give (11 + 4) / 5 = 3, and an empty list gives 1.
int allianceDialog::pageCount(int tab) const
{
    const size_t n = list(tab).size();
    return std::max<int>(1, int((n + GUILD_MAX - 1) / GUILD_MAX));
}

void allianceDialog::page(int delta)
{
    if (tab_ == 1) return;
    // A reference to the shown tab's own page number, so each list keeps its page while the player
    // switches tabs.
    int& p = tab_ == 2 ? page2_ : page0_;
    const int next = p + delta;
    if (next < 1 || next > pageCount(tab_)) return;
    p = next;
    draw();
}

void allianceDialog::draw()
{
    if (tab_ == 1) return;
    const int p = pageOf(tab_), count = pageCount(tab_);
    if (p > count) return;
    if (auto l = getLabel(kPageLabel)) l->setText(std::to_string(p));
    if (auto b = getButton(kPrev)) {
        b->setTouchable(p > 1);
        b->setBgImage(p > 1 ? "alliance_prevPage" : "alliance_prevPageG", "1");
    }
    if (auto b = getButton(kNext)) {
        b->setTouchable(p < count);
        b->setBgImage(p < count ? "alliance_nextPage" : "alliance_nextPageG", "1");
    }
    const auto& items = list(tab_);
    const auto& slots = rows(tab_);
    for (size_t i = 0; i < slots.size(); ++i) {
        // Slot 2 on page 3 shows item 2 + 5 * 2 = 12. Slots past the end of the list are cleared
        // and hidden.
        const size_t at = i + size_t(GUILD_MAX) * size_t(p - 1);
        const bool shows = at < items.size();
        if (shows) slots[i]->setInfo(items[at]);
        else slots[i]->reset();
        slots[i]->setVisible(shows);
    }
}

void allianceDialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    const auto f = bits::cut(fields[0], '+');
    auto header = [this, &f] {
        if (auto l = getLabel(kHeader)) l->setText(sprintf(bits::text("alliance_str", 1), f.size() > 1 ? f[1] : std::string()));
    };
    switch (bits::leadingInt(f[0])) {
    case 1:
        header();
        // Rows start at piece 2 because piece 1 is the header's value; code 3 has no header, so
        // "3+a+b" stores two rows from piece 1 on.
        list0_ = nonEmptyFrom(f, 2);
        // Back to page 1, since the old page may not exist in the new list. A list for a hidden
        // tab is only stored; selectTab draws it later.
        page0_ = 1;
        if (tab_ == 0) draw();
        return;
    case 2:
        header();
        // The ally row exists only once tab 1 has been opened; before that just the header is
        // updated.
        if (!ally_) return;
        if (f.size() > 2) {
            ally_->setInfo(f[2]);
            ally_->setVisible(true);
        } else {
            ally_->reset();
            ally_->setVisible(false);
        }
        return;
    case 3:
        list2_ = nonEmptyFrom(f, 1);
        page2_ = 1;
        if (tab_ == 2) draw();
        return;
    // Code 4 asks for the ally again. Code 5 with "1" goes to the ally tab, where selectTab sends
    // the request if the tab changes, and with "2" it reloads the received requests.
    case 4: call(1); return;
    case 5:
        if (f.size() > 1 && f[1] == "1") selectTab(1);
        else if (f.size() > 1 && f[1] == "2") call(2);
        return;
    default: return;
    }
}

void allianceDialog::showRed(bool on)
{
    if (auto p = getPanel(kRed)) p->setVisible(on);
}

// Asking has an effect: a true answer closes the lock for kApplyLockMs, so call it right before
// sending and not as a mere test. One key serves all rows.
bool allianceDialog::isCanAlliance()
{
    // Any row's apply: one per second, the server's answer being a notice.
    return actionGate()->enter("apply", kApplyLockMs, false);
}

void allianceDialog::apply(const alliancecell& row)
{
    if (!isCanAlliance()) {
        setServerGlobalStringMsg(bits::text("system", 240), 6);
        return;
    }
    LuaScript::sendLuaPack("KuaFuBoss_apply_jiemeng", row.masterId());
}

void allianceDialog::release()
{
    // Nothing is sent until the first button is pressed, and if another alert box is open the
    // question is dropped. The callback captures nothing, so it doesn't depend on this dialog
    // still existing.
    alertdialogmanager::setAlertDialog(this, bits::text("alliance_str", 2), bits::text("system", 8),
                                       [] { LuaScript::sendLuaPack("KuaFuBoss_release_jiemeng", "allianceDialog`4"); },
                                       bits::text("system", 9), nullptr);
}

void allianceDialog::respond(const alliancecell& row, bool agree)
{
    // Agreeing to guild Sky with master id 77 sends "allianceDialog`5,77,Sky,1"; a refusal ends in
    // 2.
    LuaScript::sendLuaPack("KuaFuBoss_Response_jiemeng",
                           "allianceDialog`5," + row.masterId() + "," + row.guildName() + (agree ? ",1" : ",2"));
}

void allianceDialog::onClose()
{
    if (control::instance) control::instance->ClosethisDialog(this);
    else Close();
}

} // namespace client
