/*
 * Turns server payloads into the tabs and panels of the reward hall and sends the player's taps
 * back as call texts. OnScriptMsg routes a payload by its sub-command: 11 builds the tabs, 12 sets
 * the red dots, and 1 to 5 fill the sign-in, online, login and supreme kinds. Selecting a tab
 * shows its panel and, the first time, builds that kind, which sends its data requests if it has
 * any; clearKind undoes this so the kind can be built again. Award definitions and the offline
 * experience sit in static stores that outlive one hall and last until resetStores. A payload can
 * arrive before its kind is built, so the handlers check that their cells exist.
 */
#include "ui/yunhub/YunRewardHallDialog.h"
#include "platform/display/Utf8.h"

#include <algorithm>
#include <cmath>

#include "component/VzButton.h"
#include "component/VzEdit.h"
#include "component/VzLabel.h"
#include "component/VzTouchSheet.h"
#include "core/mydb_gamecfg.h"
#include "engine/AssetManager.h"
#include "engine/Sprintf.h"
#include "engine/StageEngine.h"
#include "engine/VzFilter.h"
#include "platform/Log.h"
#include "platform/display/Image.h"
#include "ui/DialogBits.h"
#include "ui/control.h"
#include "ui/hud/HudDialogs.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"
#include "ui/yunhub/YunHubDialog.h"

namespace client {

namespace {

constexpr const char* kAtlas = "ui_yunhub:";
// Second part of the hall's frame listener key; together with the dialog pointer it lets the clock
// be removed alone, without touching other listeners.
constexpr int kOnlineClock = 1;
constexpr const char* kRedFn = "shifouyoujianglingqu";
// A kind is at once the index into built_, the switch value of startKind and clearKind, and the
// key under which pictures_ keeps that panel's textures.
constexpr int kSignIn = 1, kOnline = 2, kLogin = 3, kSupreme = 4, kOffline = 5, kRedeem = 6;
// The day-count claim: held until the month payload (sub-command 2), which
// carries the award states the claim changes, or the reply timeout.
constexpr const char* kSignClaim = "signInClaim";

// Without an engine the result is 0, so a difference of two such readings is 0 and no time seems
// to pass.
int64_t nowMs()
{
    auto* e = StageEngine::current();
    return e ? e->clock().nowMs() : 0;
}

void centreNotice(const std::string& text) { setServerGlobalStringMsg(text, 6); }

// ceil(a / 7) for any sign of a.
int ceilDiv7(int a) { return int(std::ceil(double(a) / 7.0)); }

} // namespace

// ---------------------------------------------------------------- class level

YunRewardHallDialog::YunRewardHallDialog() = default;

// The frame listener's lambda holds a raw this, so it must be gone before the object is, even if
// dispose did not run.
YunRewardHallDialog::~YunRewardHallDialog()
{
    if (auto* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
}

// Creates the hall on first use. The instance is assigned before the layout is built, so a nested
// getme() during the build returns the same object instead of starting a second one.
YunRewardHallDialog& YunRewardHallDialog::getme()
{
    if (!instance) {
        instance = std::make_shared<YunRewardHallDialog>();
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName(NAME);
        bits::build("rewardHall", instance);
    }
    return *instance;
}

// The offline data is accepted with no hall open, because it goes to a static store; red dots are
// dropped unless a hall is visible, as they exist only on its tabs.
void YunRewardHallDialog::registerCalls()
{
    hud::registerCall(std::string(NAME) + ".setOutLineExpSerData", [](const hud::Fields& f) { setOutLineExpSerData(f); });
    hud::registerCall(std::string(NAME) + ".showRedTip", [](const hud::Fields& f) {
        if (instance && instance->visible()) instance->showRedTip(f);
    });
}

// Empties everything that survives the closing of a hall. The flag must fall together with
// s_outLineExp, otherwise refreshOffline would show an empty store as zero time and no experience.
void YunRewardHallDialog::resetStores()
{
    s_signInDefs.clear();
    s_onlineDefs.clear();
    s_loginDefs.clear();
    s_outLineExp.clear();
    s_hasOutLineExp = false;
}

void YunRewardHallDialog::setOutLineExpSerData(const Fields& fields)
{
    // The first field is left out, so index 0 of the store is field 1 of the payload. The min
    // keeps the start iterator within range when the payload is empty.
    s_outLineExp.assign(fields.begin() + std::ptrdiff_t(std::min<size_t>(1, fields.size())), fields.end());
    s_hasOutLineExp = true;
    if (instance && instance->visible()) instance->refreshOffline();
}

// Day of the week with 0 for Sunday, which is also the calendar column. January and February count
// as part of the year before, so that the leap day falls at the end. Example: 29 February 2024
// uses y = 2023, giving 2023 + 505 - 20 + 5 + 3 + 29 = 2545, and 2545 % 7 = 4, a Thursday. A month
// outside 1 to 12 gives 0, the same value as a Sunday.
int YunRewardHallDialog::weekday(int year, int month, int day)
{
    static constexpr int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 1 || month > 12) return 0;
    const int y = year - (month < 3 ? 1 : 0);
    // The extra + 7 and % 7 keep the result in 0 to 6 when the sum is negative, since % keeps the
    // sign of its left side.
    return ((y + y / 4 - y / 100 + y / 400 + t[month - 1] + day) % 7 + 7) % 7;
}

// Gregorian rule: 2024 and 2000 give 29 for February, 1900 gives 28. An invalid month gives 0, so
// no day can lie within it.
int YunRewardHallDialog::daysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
    return days[month - 1];
}

// Joins hours, minutes and seconds and leaves out parts that are zero: 3605 shows 1 hour and 5
// seconds, without minutes. Zero and negative input give an empty string, so a caller that wants
// to show "0" must handle that itself, as refreshOffline does.
std::string YunRewardHallDialog::timeText(int64_t s)
{
    if (s < 0) s = 0;
    std::string out;
    if (s / 3600 != 0) out += std::to_string(s / 3600) + bits::text("system", 27);
    if (s % 3600 / 60 != 0) out += std::to_string(s % 3600 / 60) + bits::text("system", 26);
    if (s % 60 != 0) out += std::to_string(s % 60) + bits::text("system", 25);
    return out;
}

bool YunRewardHallDialog::codeSendable(const std::string& code)
{
    // The limit counts characters, not bytes, so a code in a multi-byte script is not refused too
    // early.
    if (code.empty() || platform::Utf8::count(code) > size_t(CODE_MAX_CHARS)) return false;
    // The code is the argument of a call text: these would end or split it.
    return code.find_first_of("(),`+") == std::string::npos;
}

// ---------------------------------------------------------------- frame

void YunRewardHallDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    needSpaceClose = true;
    sheet_ = getTouchSheet(TAB_SHEET);
    if (sheet_) sheet_->setCross(false);
    tabTemplate_ = getComponent(TAB_TEMPLATE);
    // The templates only serve as patterns for copies and stay hidden themselves.
    if (tabTemplate_) tabTemplate_->setVisible(false);
    if (auto f = getComponent(AWARD_FRAME)) f->setVisible(false);
    for (int id : {CAL_CELL, ONLINE_CELL, LOGIN_CELL})
        if (auto t = getComponent(id)) t->setVisible(false);
    // The panels start hidden; from here on onTab shows one and deselect hides it again.
    for (const BdfRow& r : mydb_gamecfg::mydb_rewardHall_serId_map.values())
        if (auto p = getPanel(int(r.getInt("panelId")))) p->setVisible(false);
}

void YunRewardHallDialog::send(const std::string& fn, const std::string& args) const { LuaScript::sendLuaPack(fn, args); }

// The 12 in the arguments is the sub-command that OnScriptMsg routes to showRedTip.
void YunRewardHallDialog::askRedDots() const { send(kRedFn, std::string(NAME) + "`12,1"); }

// Adds a tap listener at most once per button. The layout's buttons outlive clearKind, so a kind
// that is built a second time would otherwise send its request twice per tap. If the button is not
// found the id stays unmarked, and the next build tries again.
void YunRewardHallDialog::wireOnce(int id, std::function<void()> onTap)
{
    if (wired_[id]) return;
    auto b = getButton(id);
    if (!b) return;
    wired_[id] = true;
    b->addActionListener([onTap = std::move(onTap)](platform::Event&) { onTap(); });
}

void YunRewardHallDialog::look(VzButton& b, bool usable, const std::string& can, const std::string& cant, int caption)
{
    yunhub::buttonLook(b, usable, std::string(kAtlas) + can, std::string(kAtlas) + cant, COLOR_CAN);
    b.setText(bits::text("btnText", caption));
}

void YunRewardHallDialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    // f[0] is the sub-command, so the handlers read their own values from index 1 on.
    const Fields f = award::splitPayload(fields[0]);
    const auto sub = award::int32(f[0]);
    if (!sub) {
        platform::logWarn(NAME, "a payload whose sub-command is not a number is dropped");
        return;
    }
    switch (*sub) {
    case 1: onSignedDays(f); break;
    case 2: onMonth(f); break;
    case 3: onOnline(f); break;
    case 4: onLogin(f); break;
    case 5: onSupreme(f); break;
    case 11: initTabs(f); break;
    case 12: showRedTip(f); break;
    default: break;
    }
}

std::shared_ptr<YunRewardHallCell> YunRewardHallDialog::tabOf(int serId) const
{
    auto it = tabs_.find(serId);
    return it == tabs_.end() ? nullptr : it->second;
}

void YunRewardHallDialog::clearTabs()
{
    for (auto& c : tabOrder_)
        if (c && !c->isDisposed()) c->removeFromParent(true);
    tabOrder_.clear();
    tabs_.clear();
}

// Rebuilds the tabs from a list of serIds. Entries that are not numbers, have no table row or
// repeat an earlier one are skipped. The order on screen follows the row's id, not the payload.
void YunRewardHallDialog::initTabs(const Fields& f)
{
    std::vector<int> ids;
    for (size_t i = 1; i < f.size(); ++i) {
        const auto id = award::int32(f[i]);
        if (!id || !mydb_gamecfg::mydb_rewardHall_getBySerId(*id)) continue;
        if (std::find(ids.begin(), ids.end(), *id) == ids.end()) ids.push_back(*id);
    }
    auto rowId = [](int serId) { return mydb_gamecfg::mydb_rewardHall_getBySerId(serId).getInt("id"); };
    std::stable_sort(ids.begin(), ids.end(), [&](int a, int b) { return rowId(a) < rowId(b); });
    open_ = ids;
    // An empty list is recorded in open_ but leaves the tabs already shown in place; the rest of
    // the method needs at least one id for tabOrder_.front().
    if (ids.empty()) return;
    // The selection is remembered as a serId because clearTabs discards the cells. 0 stands for no
    // selection.
    const int remembered = cur_ ? cur_->getSerKey() : 0;
    // Must come before clearTabs, since deselect still changes the look of the selected cell and
    // uses its panel id.
    deselect();
    clearTabs();
    float y = 0;
    for (int serId : ids) {
        auto c = std::make_shared<YunRewardHallCell>(tabTemplate_);
        c->setVisible(true);
        c->setInfo(mydb_gamecfg::mydb_rewardHall_getBySerId(serId), [this](YunHubTabCell& t) {
            if (auto* h = dynamic_cast<YunRewardHallCell*>(&t)) onTab(*h);
        });
        c->setPosition(0, y);
        y += ROW_HEIGHT;
        if (sheet_) sheet_->addChild(c);
        else addChild(c);
        tabs_[serId] = c;
        tabOrder_.push_back(c);
    }
    // A tab that was open before is opened again and keeps its content, as its kind is still
    // marked built and startKind then does nothing. If it is no longer listed, the first tab
    // opens.
    if (auto again = remembered ? tabOf(remembered) : nullptr) onTab(*again);
    else onTab(*tabOrder_.front());
    // Kinds that lost their tab are cleared, so if the tab returns they are built and request
    // their data afresh.
    for (const BdfRow& r : mydb_gamecfg::mydb_rewardHall_serId_map.values())
        if (!tabOf(int(r.getInt("serId")))) clearKind(int(r.getInt("id")));
    // Asked only now, because the new cells start out as separate objects and showRedTip ignores
    // payloads while there are no tabs.
    askRedDots();
}

void YunRewardHallDialog::deselect()
{
    if (!cur_) return;
    // The local pointer keeps the cell alive while cur_ is already empty, so code reached from the
    // two calls below sees no current tab.
    auto was = std::move(cur_);
    cur_.reset();
    was->setSelected(false);
    if (auto p = getPanel(was->getPanelId())) p->setVisible(false);
}

// Makes a cell the current tab: hides the old panel, shows the new one and builds its kind if
// needed.
void YunRewardHallDialog::onTab(YunRewardHallCell& c)
{
    // Runs before the check for the same tab, so tapping the current tab again leaves it selected.
    c.setSelected(true);
    if (cur_.get() == &c) return;
    // cur_ needs the shared pointer held in tabs_. The lookup also turns away a cell that a
    // rebuild has already replaced.
    auto held = tabOf(c.getSerKey());
    if (held.get() != &c) return;
    deselect();
    cur_ = held;
    if (auto p = getPanel(c.getPanelId())) p->setVisible(true);
    startKind(c.getIndex());
}

void YunRewardHallDialog::startKind(int kind)
{
    if (kind < 1 || kind > 6 || built_[size_t(kind)]) return;
    // Marked before building because buildOffline ends in refreshOffline, which returns at once
    // while the kind is not marked as built.
    built_[size_t(kind)] = true;
    switch (kind) {
    case kSignIn: buildSignIn(); break;
    case kOnline: buildOnline(); break;
    case kLogin: buildLogin(); break;
    case kSupreme: buildSupreme(); break;
    case kOffline: buildOffline(); break;
    case kRedeem: buildRedeem(); break;
    default: break;
    }
}

// Brings a kind back to its unbuilt state. It is also called for kinds that were never built, so
// each clear method has to cope with empty lists and null pictures.
void YunRewardHallDialog::clearKind(int kind)
{
    switch (kind) {
    case kSignIn: clearSignIn(); break;
    case kOnline: clearOnline(); break;
    case kLogin: clearLogin(); break;
    case kSupreme:
    case kOffline:
    case kRedeem: clearPictureKind(kind); break;
    default: return;
    }
    built_[size_t(kind)] = false;
    // Follows the clear methods, so the images are detached before the textures they show are
    // removed.
    releasePictures(kind);
}

// Repeats the requests that building the current kind sends. Offline experience and redeem code
// have none: the first is filled from its static store, the second needs no data.
void YunRewardHallDialog::refreshCurAct()
{
    if (!cur_) return;
    switch (cur_->getIndex()) {
    case kSignIn:
        send("QianDao_QianDaoData");
        send("QianDao_DaKai");
        break;
    case kOnline: send("zaixiangjiangli_minbandakai,0"); break;
    case kLogin: send("leijidenglu_minbandakai,0"); break;
    case kSupreme: send("kqqd_zhizunhaoli_sys", std::string(NAME) + "`5,0"); break;
    default: break;
    }
}

void YunRewardHallDialog::showRedTip(const Fields& fields)
{
    if (tabs_.empty()) return;
    // The payload replaces the whole set of dots: all go out first, and only awards listed as on
    // light up again. An award that is not mentioned therefore ends without a dot.
    for (auto& c : tabOrder_) c->showTip(false);
    for (size_t i = 1; i < fields.size(); ++i) {
        const auto dot = award::RedDot::parse(fields[i]);
        const auto awardId = award::int32(dot.id);
        if (!dot.on || !awardId) continue;
        // The dot carries an award id, while tabs are keyed by serId; the table row links the two.
        const BdfRow row = mydb_gamecfg::mydb_rewardHall_getByAwardId(*awardId);
        if (!row) continue;
        if (auto c = tabOf(int(row.getInt("serId")))) c->showTip(true);
    }
}

void YunRewardHallDialog::onClose()
{
    control::getme().ClosethisDialog(this);
    // The hall is gone: the HUD's welfare dots come from the server now.
    LuaScript::sendLuaPack(kRedFn, "control`21,1");
}

void YunRewardHallDialog::dispose()
{
    if (isDisposed()) return;
    // Released first, so a picture load that finishes from here on finds the weak pointer expired
    // and no longer touches the hall.
    alive_.reset();
    // Every countdown and clock stops with the hall, however it closed.
    if (auto* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
    // Deselecting and clearing come before the base class disposal, as they still look up panels
    // and buttons of the layout.
    deselect();
    for (int k = 1; k <= 6; ++k) clearKind(k);
    clearTabs();
    while (!pictures_.empty()) releasePictures(pictures_.begin()->first);
    VzDialog::dispose();
}

// ---------------------------------------------------------------- shared pieces

void YunRewardHallDialog::showAwardRow(int panelId, AwardRow& row, const std::vector<std::string>& items, float gap)
{
    auto panel = getPanel(panelId);
    if (!panel) return;
    // Passes false because the row keeps its frames and adds them again below; showNumber passes
    // true, as it makes new pictures each time.
    panel->removeChildren(0, -1, false);
    auto frameTmpl = getComponent(AWARD_FRAME);
    // The row grows when more items come and never shrinks here. Slots and frames are added in
    // pairs, so one index fits both lists; surplus frames simply stay out of the panel.
    while (row.slots.size() < items.size()) {
        row.slots.push_back(award::makeSlot({}));
        auto frame = std::make_shared<VzPanel>();
        if (frameTmpl) bits::cloneRow(*frame, *frameTmpl);
        frame->setVisible(true);
        frame->addChild(row.slots.back());
        row.frames.push_back(frame);
    }
    for (size_t i = 0; i < items.size(); ++i) {
        // An entry without '=' is skipped but keeps its place. With a gap of 16 three items stand
        // at x = 0, 99 and 198; if the second is unusable, the third stays at 198.
        if (award::cut(items[i], '=').size() < 2) continue;
        const auto a = award::AwardItem::parse(items[i]);
        // The binding is raised to 0 before the cast, because -1 as an unsigned value would become
        // 4294967295.
        row.slots[i]->setItemIdandCount(a.id, a.count, 0, 0, uint32_t(std::max(0, a.binding)));
        row.frames[i]->setPosition(float(i) * (83 + gap), 0);
        panel->addChild(row.frames[i]);
    }
}

void YunRewardHallDialog::disposeAwardRow(AwardRow& row)
{
    for (auto& f : row.frames)
        if (f) f->removeFromParent(true);
    row.frames.clear();
    row.slots.clear();
}

// Draws text as one picture per character, with the character as the end of the picture name: "05"
// gives two pictures, at x = 0 and x = NUM_WIDTH. An empty text just empties the panel. The text
// must hold only characters that the atlas has pictures for.
void YunRewardHallDialog::showNumber(int panelId, const std::string& text)
{
    auto panel = getPanel(panelId);
    if (!panel) return;
    panel->removeChildren(0, -1, true);
    for (size_t i = 0; i < text.size(); ++i) {
        auto p = std::make_shared<VzPanel>();
        p->setSize(NUM_WIDTH, 36);
        p->setName(std::string(NUM_PREFIX) + text[i]);
        p->setBgImage(std::string(kAtlas) + NUM_PREFIX + text[i], "1");
        p->setPosition(float(i) * NUM_WIDTH, 0);
        p->setTouchable(false);
        panel->addChild(p);
    }
}

// Reads the child names back in order, which for a panel filled by showNumber is the text from
// left to right.
std::vector<std::string> YunRewardHallDialog::numberPictures(VzComponent& panel)
{
    std::vector<std::string> out;
    for (const auto& c : panel.children()) out.push_back(c->name());
    return out;
}

// Creates the image once and returns the same one until the caller's pointer is reset. If the
// panel is not found, the image still exists but has no parent.
std::shared_ptr<platform::Image> YunRewardHallDialog::pictureIn(int panelId, std::shared_ptr<platform::Image>& keep)
{
    if (!keep) {
        keep = platform::Image::create();
        if (auto p = getPanel(panelId)) p->addChild(keep);
    }
    return keep;
}

// Shows a picture at once if its texture is present, otherwise loads it and shows it later.
// Textures loaded here are listed under key for releasePictures.
void YunRewardHallDialog::loadPicture(const std::string& name, int key, const std::shared_ptr<platform::Image>& target)
{
    AssetManager* am = AssetManager::current();
    if (!am || !target) return;
    auto show = [](const std::shared_ptr<platform::Image>& img, const std::shared_ptr<platform::Texture>& t) {
        img->setTexture(t);
        img->readjustSize();
    };
    // A texture that is already present is not entered in pictures_, so the hall does not release
    // textures it did not load itself.
    if (auto t = am->getTexture(name)) {
        show(target, t);
        return;
    }
    am->enqueue(AssetManager::Item("assets/icon/picture/" + name + ".jpg"));
    // The load can outlast both the hall and the image, so the callback holds them weakly. It may
    // use this only after alive has been locked.
    std::weak_ptr<bool> alive = alive_;
    std::weak_ptr<platform::Image> img = target;
    am->loadQueue(nullptr, [this, alive, img, name, key, show] {
        AssetManager* m = AssetManager::current();
        if (!m) return;
        auto t = m->getTexture(name);
        if (!t) return;
        if (!alive.lock()) {
            // The hall closed while its picture loaded: nobody shows it.
            m->removeTexture(name, true);
            return;
        }
        // Recorded even when the image has gone in the meantime, so that the texture is still
        // released with its kind or with the hall.
        auto& names = pictures_[key];
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        if (auto i = img.lock(); i && !i->disposed()) show(i, t);
    });
}

void YunRewardHallDialog::releasePictures(int key)
{
    auto it = pictures_.find(key);
    if (it == pictures_.end()) return;
    // Names whose texture is already gone are passed over, and the list is dropped even when there
    // is no asset manager.
    if (AssetManager* am = AssetManager::current())
        for (const std::string& n : it->second)
            if (am->getTexture(n)) am->removeTexture(n, true);
    pictures_.erase(it);
}

std::vector<std::string> YunRewardHallDialog::loadedPictures(int key) const
{
    auto it = pictures_.find(key);
    return it == pictures_.end() ? std::vector<std::string>{} : it->second;
}

// ---------------------------------------------------------------- sign-in

void YunRewardHallDialog::buildSignIn()
{
    wireOnce(SIGN_BTN, [this] {
        // Tells onMonth that the next month payload answers a sign-in, so that it shows the notice
        // once and not on every refresh.
        noticeDue_ = true;
        send("QianDao_ZengJia");
    });
    // Has to stand before wireOnce, which sets the very flag tested here; the other way round the
    // button would never be tied to the gate.
    if (!wired_[SIGN_CLAIM_BTN]) gateButton(getButton(SIGN_CLAIM_BTN), kSignClaim);
    wireOnce(SIGN_CLAIM_BTN, [this] {
        // The day tab is tested first, so a tap without a chosen tab does not occupy the gate. A
        // second tap is ignored while the first claim is still held.
        if (dayTab_ == 0 || !actionGate()->enter(kSignClaim)) return;
        send("qiandaolingqu," + std::to_string(dayTab_));
        askRedDots();
    });
    for (const auto& [id, count] : DAY_TABS) {
        // The count is copied because a structured binding cannot be captured by a lambda in
        // C++17.
        const int c = count;
        wireOnce(id, [this, c] { onDayTab(c); });
    }
    auto panel = getPanel(CAL_PANEL);
    auto tmpl = getComponent(CAL_CELL);
    // Six rows of seven cells are stored row by row, which gives calendarCell its index row * 7 +
    // col.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c) {
            auto cell = std::make_shared<YunCalendarCell>(tmpl);
            cell->setPosition(CAL_X + float(c) * (CAL_W + CAL_GAP), CAL_Y + float(r) * (CAL_H + CAL_GAP));
            if (panel) panel->addChild(cell);
            calCells_.push_back(cell);
        }
    send("QianDao_QianDaoData");
    send("QianDao_DaKai");
}

std::shared_ptr<YunCalendarCell> YunRewardHallDialog::calendarCell(int row, int col) const
{
    const size_t i = size_t(row) * 7 + size_t(col);
    return row >= 0 && row < 6 && col >= 0 && col < 7 && i < calCells_.size() ? calCells_[i] : nullptr;
}

// Only stores the days. They are marked by markSigned when a month payload arrives, so they take
// effect only if they come before it.
void YunRewardHallDialog::onSignedDays(const Fields& f)
{
    signedDays_.clear();
    for (size_t i = 1; i < f.size(); ++i)
        if (const auto d = award::int32(f[i])) signedDays_.push_back(*d);
}

void YunRewardHallDialog::onMonth(const Fields& f)
{
    // Stands ahead of the validation, so even a payload with an unusable date frees the claim
    // button.
    actionGate()->release(kSignClaim);
    if (noticeDue_) {
        noticeDue_ = false;
        centreNotice(bits::text("system", 23));
        askRedDots();
    }
    // A missing or unreadable field reads as 0, which no valid date has.
    auto field = [&f](size_t i) { return f.size() > 3 ? award::int32(f[i]).value_or(0) : 0; };
    const int32_t year = field(1), month = field(2), day = field(3);
    if (year > 0 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month))
        drawCalendar(year, month, day);
    else
        platform::logWarn(NAME, "a month payload without a valid date draws no calendar");
    // After drawCalendar, because it places the marks by the drawn year and month.
    markSigned();
    const size_t begin = award::getAwardBegin(f);
    // The definitions are replaced only when the payload brings some; otherwise those of an
    // earlier payload stay in use.
    if (begin < f.size()) {
        s_signInDefs.clear();
        for (size_t i = begin; i < f.size(); ++i) {
            const auto parts = award::cut(f[i], '-');
            const auto head = award::cut(parts[0], '=');
            const auto key = award::int32(head[0]);
            if (!key) continue;
            std::vector<std::string> items;
            std::string first;
            // The first part holds the day count and the first item together. "2=501=3=1-502=5=1"
            // gives key 2 and the items "501=3=1" and "502=5=1"; at most three values are taken
            // after the key.
            for (size_t k = 1; k < head.size() && k <= 3; ++k) first += (k > 1 ? "=" : "") + std::string(head[k]);
            items.push_back(first);
            for (size_t k = 1; k < parts.size(); ++k) items.emplace_back(parts[k]);
            s_signInDefs[*key] = std::move(items);
        }
    }
    // After the definitions are stored, because choosing a tab may draw its award row from them.
    chooseDayTab(f, begin);
    showNumber(COUNT_PANEL, f.size() > 4 ? f[4] : std::string());
    if (auto b = getButton(SIGN_BTN)) {
        // Signing is possible only if field 5 is present and 0; an absent or unreadable field
        // counts as 1 and greys the button.
        const bool can = f.size() > 5 && award::intOr(f[5], 1) == 0;
        look(*b, can, "rewardHall_btn2", "rewardHall_btnGray2", can ? 13 : 14);
    }
}

// Lays the month out over 42 cells, with today as the anchor. For 15 May 2024, a Wednesday, w = 3
// and R = ceil(13 / 7) = 2, so today stands in row 2, column 3. Cell (0, 0) gets n = 15 - 14 + 0 -
// 3 = -2 and shows 30 - 2 = 28 April; cell (5, 6) gets n = 39 and shows 39 - 31 = 8 June.
void YunRewardHallDialog::drawCalendar(int year, int month, int day)
{
    if (calCells_.empty() || drawnDay_ == day) return;
    drawnYear_ = year;
    drawnMonth_ = month;
    drawnDay_ = day;
    const int w = weekday(year, month, day);
    char mm[3] = {char('0' + month / 10), char('0' + month % 10), 0};
    showNumber(MONTH_PANEL, mm);
    const int M = daysInMonth(year, month);
    // January is handled apart because daysInMonth returns 0 for month 0.
    const int P = month == 1 ? 31 : daysInMonth(year, month - 1);
    // R lies between 0 and 5 for every valid date. A month that begins on a Sunday or Monday
    // starts in row 1, so row 0 then belongs wholly to the month before.
    const int R = ceilDiv7(day - w + 1);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c) {
            auto cell = calendarCell(r, c);
            const int n = day - 7 * (R - r) + c - w;
            if (n <= 0) cell->setDay(P + n, YunCalendarCell::TYPE_PREV);
            else if (n > M) cell->setDay(n - M, YunCalendarCell::TYPE_NEXT);
            else cell->setDay(n, YunCalendarCell::TYPE_CUR);
            cell->state(YunCalendarCell::STATE_NOT);
            cell->showToday(r == R && c == w);
        }
}

void YunRewardHallDialog::markSigned()
{
    for (auto& c : calCells_) c->state(YunCalendarCell::STATE_NOT);
    if (calCells_.empty() || drawnDay_ == 0) return;
    const int M = daysInMonth(drawnYear_, drawnMonth_);
    for (int d : signedDays_) {
        // A day beyond the month's end would land on a cell of the next month and mark that one,
        // so it is dropped.
        if (d < 1 || d > M) continue;
        const int wd = weekday(drawnYear_, drawnMonth_, d);
        // The same row formula as in drawCalendar: 1 May 2024 has wd = 3, and ceil(-1 / 7) = 0
        // gives row 0, column 3.
        if (auto c = calendarCell(ceilDiv7(d - wd + 1), wd)) c->state(YunCalendarCell::STATE_HAVE);
    }
}

void YunRewardHallDialog::chooseDayTab(const Fields& f, size_t begin)
{
    awardStates_.clear();
    // Fields from 6 up to the start of the award definitions hold the state of each day count.
    for (size_t i = 6; i < begin && i < f.size(); ++i) {
        const auto k = award::KeyedState::parse(f[i]);
        if (const auto key = award::int32(k.key)) awardStates_[*key] = k.state.value_or(0);
    }
    // The states are kept even while the panel is not built, but no tab is chosen then.
    if (calCells_.empty()) return;
    int choice = 0;
    // Takes the smallest claimable count that is not below the open tab. With tab 2 open and
    // states 2:2, 5:1 and 10:1 the choice is 5. If only lower counts are claimable, the open tab
    // stays; with no tab open yet, 2 is used.
    for (const auto& [count, state] : awardStates_)
        if (state == 1 && count >= dayTab_ && (choice == 0 || count < choice)) choice = count;
    if (choice == 0) choice = dayTab_ != 0 ? dayTab_ : 2;
    onDayTab(choice);
}

void YunRewardHallDialog::onDayTab(int dayCount)
{
    int button = 0;
    for (const auto& [id, count] : DAY_TABS)
        if (count == dayCount) button = id;
    // A count that has no tab button is ignored and changes nothing.
    if (button == 0) return;
    if (auto b = getButton(button)) b->Selected(true);
    auto it = awardStates_.find(dayCount);
    const int state = it == awardStates_.end() ? 0 : it->second;
    // Done before the check for the same tab, because each month payload comes back here through
    // chooseDayTab and may have changed the state. State 1 can be claimed; state 2 has its own
    // caption.
    if (auto b = getButton(SIGN_CLAIM_BTN))
        look(*b, state == 1, "rewardHall_btn2", "rewardHall_btnGray2", state == 2 ? 1 : 12);
    if (dayTab_ == dayCount) return;
    for (const auto& [id, count] : DAY_TABS)
        if (count == dayTab_)
            if (auto b = getButton(id)) b->Selected(false);
    dayTab_ = dayCount;
    if (s_signInDefs.empty()) return;
    auto d = s_signInDefs.find(dayCount);
    showAwardRow(SIGN_AWARDS, signAwards_, d == s_signInDefs.end() ? std::vector<std::string>{} : d->second, 16);
}

void YunRewardHallDialog::clearSignIn()
{
    signedDays_.clear();
    awardStates_.clear();
    for (auto& c : calCells_) c->removeFromParent(true);
    calCells_.clear();
    disposeAwardRow(signAwards_);
    // Without this reset drawCalendar would take the day as already drawn and leave newly built
    // cells blank.
    drawnYear_ = drawnMonth_ = drawnDay_ = 0;
    for (const auto& [id, count] : DAY_TABS)
        if (count == dayTab_)
            if (auto b = getButton(id)) b->Selected(false);
    // Cleared last, since the loop above needs the old count to find the button to deselect. 0
    // also makes the claim button do nothing.
    dayTab_ = 0;
}

// ---------------------------------------------------------------- online

void YunRewardHallDialog::buildOnline()
{
    for (int id : {ONLINE_TIME, ONLINE_V1})
        if (auto l = getLabel(id)) l->setNativeFilter({VzFilter::nameNativeFilter});
    wireOnce(ONLINE_CLAIM, [this] {
        // onlineClaim_ is the 1-based award that onOnline found claimable; -1 means none, and the
        // tap sends nothing.
        if (onlineClaim_ < 1) return;
        send("zaixiangjiangli_minbandakai," + std::to_string(onlineClaim_));
        askRedDots();
    });
    // The weekly award has the number after the last daily one: with 7 definitions it sends 8. The
    // store is read at the tap, so the number fits the definitions held then.
    wireOnce(ONLINE_WEEK, [this] { send("zaixiangjiangli_minbandakai," + std::to_string(s_onlineDefs.size() + 1)); });
    if (auto l = getLabel(ONLINE_DES)) {
        l->setWordWrap(true);
        l->setHVAlign("topleft");
        l->setAutoSize(platform::TextAutoSize::Vertical);
        l->setHtmlText(bits::text("rewardHall", 2));
    }
    for (int id : {ONLINE_V1, ONLINE_V2})
        if (auto l = getLabel(id)) {
            l->setHVAlign("left");
            l->setAutoSize(platform::TextAutoSize::Horizontal);
        }
    for (int id : {ONLINE_SPARE1, ONLINE_SPARE2})
        if (auto l = getComponent(id)) l->setVisible(false);
    auto panel = getPanel(ONLINE_CELLS);
    auto tmpl = getComponent(ONLINE_CELL);
    for (int i = 0; i < MAX_ONLINE; ++i) {
        auto cell = std::make_shared<YunRewardHallOnLineCell>(
            tmpl, [this](int index, bool reported) { return askOnline(index, reported); },
            [this](int index) {
                send("zaixiangjiangli_minbandakai," + std::to_string(index));
                askRedDots();
            });
        cell->setIndex(i + 1);
        cell->setPosition(float(i) * (ONLINE_CELL_WIDTH + ONLINE_CELL_GAP), 0);
        if (panel) panel->addChild(cell);
        onlineCells_.push_back(cell);
    }
    // 0 asks for the data, while numbers from 1 claim an award.
    send("zaixiangjiangli_minbandakai,0");
}

bool YunRewardHallDialog::askOnline(int index, bool reported)
{
    // The server may keep calling a reached award unreached: such reports
    // ask once per award in each interval, not once per report. The end of a
    // countdown always asks.
    if (reported) {
        const int64_t now = nowMs();
        auto it = onlineAsked_.find(index);
        if (it != onlineAsked_.end() && now - it->second < ONLINE_ASK_INTERVAL_MS) return false;
        // Only a request that is really sent sets the time. A refused report leaves it alone, so
        // reports in every frame cannot push the interval further out.
        onlineAsked_[index] = now;
    }
    send("zaixiangjiangli_minbandakai,0");
    askRedDots();
    return true;
}

void YunRewardHallDialog::onOnline(const Fields& f)
{
    const size_t begin = award::getAwardBegin(f);
    if (begin < f.size()) {
        s_onlineDefs.clear();
        for (size_t i = begin; i < f.size(); ++i) {
            std::vector<std::string> parts;
            for (auto p : award::cut(f[i], '-')) parts.emplace_back(p);
            // Definitions are numbered by position from 1, matching the cell index and the number
            // sent with a claim.
            s_onlineDefs[int(i - begin + 1)] = std::move(parts);
        }
    }
    // Taken together with the seconds from the payload: the clock and the cells' countdowns both
    // count from this moment.
    onlineRef_ = nowMs();
    onlineSeconds_ = f.size() > 3 ? award::number(f[3]).value_or(0) : 0;
    onlineClaim_ = -1;
    // States start at field 4 and end where the definitions begin. The first award in state
    // STATE_CAN becomes the one the claim button asks for.
    for (size_t j = 0; j < size_t(MAX_ONLINE) && 4 + j < begin && 4 + j < f.size(); ++j) {
        const int state = award::intOr(f[4 + j], YunRewardHallOnLineCell::STATE_CANT);
        if (state == YunRewardHallOnLineCell::STATE_CAN && onlineClaim_ < 0) onlineClaim_ = int(j) + 1;
        auto def = s_onlineDefs.find(int(j) + 1);
        if (def == s_onlineDefs.end() || j >= onlineCells_.size()) continue;
        // The first part of a definition is the number of online seconds needed. With 1800 needed
        // and 1500 reached the cell gets 300; a value of 0 or less means the time has been
        // reached.
        const int64_t needed = award::number(def->second.empty() ? std::string_view() : def->second[0]).value_or(0);
        onlineCells_[j]->setState(state, needed - onlineSeconds_, onlineRef_);
    }
    if (auto b = getButton(ONLINE_CLAIM)) {
        const bool can = onlineClaim_ > 0;
        look(*b, can, "rewardHall_btn2", "rewardHall_btnGray2", can ? 12 : 1);
    }
    if (auto* e = StageEngine::current()) {
        // The old listener goes first, so repeated payloads leave a single clock. It starts again
        // only if the panel is built, and the direct onlineTick call sets the label without
        // waiting for a frame.
        e->removeStageEnterFrameListener(StageListenerKey(this, kOnlineClock));
        if (built_[kOnline]) {
            onlineTick();
            e->addStageEnterFrameListener(StageListenerKey(this, kOnlineClock), [this] { onlineTick(); });
        }
    }
    const auto first = award::cut(f.size() > 1 ? std::string_view(f[1]) : std::string_view(), '-');
    if (auto l = getLabel(ONLINE_V1)) l->setText(client::sprintf(bits::text("rewardHall", 3), std::string(first[0])));
    if (auto l = getLabel(ONLINE_V2)) l->setText(client::sprintf(bits::text("rewardHall", 4), f.size() > 2 ? f[2] : std::string()));
    if (auto b = getButton(ONLINE_WEEK)) {
        // The second part of field 1 is the weekly state: 0 can be claimed, 2 gets its own
        // caption, and an absent value counts as 1, which greys the button.
        const int week = first.size() > 1 ? award::intOr(first[1], 1) : 1;
        if (week == 0) look(*b, true, "rewardHall_btn2", "rewardHall_btnGray2", 12);
        else look(*b, false, "rewardHall_btn2", "rewardHall_btnGray2", week == 2 ? 1 : 12);
    }
}

void YunRewardHallDialog::onlineTick()
{
    // Computed from the reference instead of adding up per frame, so skipped frames cause no
    // drift: 1500 seconds at the payload and 65400 ms later give 1565.
    const int64_t shown = onlineSeconds_ + (nowMs() - onlineRef_) / 1000;
    if (auto l = getLabel(ONLINE_TIME)) l->setText(bits::text("system", 24) + timeText(shown));
}

bool YunRewardHallDialog::onlineClockRunning() const
{
    auto* e = StageEngine::current();
    return e && e->hasStageEnterFrameListener(StageListenerKey(this, kOnlineClock));
}

void YunRewardHallDialog::clearOnline()
{
    for (auto& c : onlineCells_) c->removeFromParent(true);
    onlineCells_.clear();
    // The claim button keeps its listener after a clear; -1 makes its taps do nothing until new
    // data comes.
    onlineClaim_ = -1;
    if (auto* e = StageEngine::current()) e->removeStageEnterFrameListener(StageListenerKey(this, kOnlineClock));
}

// ---------------------------------------------------------------- login

void YunRewardHallDialog::buildLogin()
{
    pictureIn(LOGIN_BG, loginBg_);
    wireOnce(LOGIN_CLAIM, [this] {
        // After clearLogin there is no selection, but the button keeps its listener, so the tap
        // has to be ignored.
        if (!loginSel_) return;
        send("leijidenglu_minbandakai," + std::to_string(loginSel_->getIndex()));
        askRedDots();
    });
    auto panel = getPanel(LOGIN_CELLS);
    auto tmpl = getComponent(LOGIN_CELL);
    for (int i = 0; i < MAX_LOGIN; ++i) {
        auto cell = std::make_shared<YunRewardHallLoginCell>(tmpl);
        cell->setInfo(i + 1);
        cell->setOnTouch([this](YunRewardHallLoginCell& c) { onLoginCell(c); });
        cell->setPosition(LOGIN_CELL_BEGIN_X + float(i) * LOGIN_CELL_WIDTH, 0);
        if (panel) panel->addChild(cell);
        loginCells_.push_back(cell);
    }
    send("leijidenglu_minbandakai,0");
}

void YunRewardHallDialog::onLogin(const Fields& f)
{
    const size_t begin = award::getAwardBegin(f);
    if (begin < f.size()) {
        s_loginDefs.clear();
        for (size_t i = begin; i < f.size(); ++i) {
            const auto parts = award::cut(f[i], '-');
            std::vector<std::string> items(parts.begin() + 1, parts.end());
            // Keyed by the text itself and looked up with std::to_string(day), so day 3 must be
            // written "3" and not "03".
            s_loginDefs[std::string(parts[0])] = std::move(items);
        }
    }
    const int selected = loginSel_ ? loginSel_->getIndex() : 0;
    int choice = 0;
    for (size_t i = 2; i < begin && i < f.size() && i - 2 < size_t(MAX_LOGIN); ++i) {
        // Field 2 is day 1, field 3 is day 2, and so on.
        const int day = int(i) - 1;
        const int state = award::intOr(f[i], YunRewardHallLoginCell::STATE_CANT);
        if (size_t(day - 1) < loginCells_.size()) loginCells_[size_t(day - 1)]->state(state);
        // Prefers the first claimable day from the selected one onward. With day 3 selected and
        // days 1 and 4 claimable it moves to 4; with only day 1 claimable it stays at 3.
        if (choice == 0 && state == YunRewardHallLoginCell::STATE_CAN && day >= selected) choice = day;
    }
    // With nothing selected yet, the number in field 1 decides, limited to the last cell; 0
    // selects nothing.
    if (choice == 0) choice = selected != 0 ? selected : std::min(MAX_LOGIN, f.size() > 1 ? award::intOr(f[1]) : 0);
    if (choice >= 1 && size_t(choice) <= loginCells_.size()) onLoginCell(*loginCells_[size_t(choice - 1)]);
}

void YunRewardHallDialog::onLoginCell(YunRewardHallLoginCell& c)
{
    c.isSelected(true);
    // Refreshed even if the cell is already selected, because onLogin comes back here after a
    // claim has changed the state.
    if (auto b = getButton(LOGIN_CLAIM)) {
        const int s = c.state();
        look(*b, s == YunRewardHallLoginCell::STATE_CAN, "rewardHall_btn1", "rewardHall_btnGray1",
             s == YunRewardHallLoginCell::STATE_GOT ? 1 : 12);
    }
    if (loginSel_.get() == &c) return;
    if (loginSel_) loginSel_->isSelected(false);
    // The selection is a shared pointer, so the cell is looked up by its address in the list that
    // owns it.
    for (auto& cell : loginCells_)
        if (cell.get() == &c) loginSel_ = cell;
    const std::string day = std::to_string(c.getIndex());
    loadPicture("loginBg_" + day, kLogin, pictureIn(LOGIN_BG, loginBg_));
    auto it = s_loginDefs.find(day);
    showAwardRow(LOGIN_AWARDS, loginAwards_, it == s_loginDefs.end() ? std::vector<std::string>{} : it->second, 6);
}

void YunRewardHallDialog::clearLogin()
{
    for (auto& c : loginCells_) c->removeFromParent(true);
    loginCells_.clear();
    loginSel_.reset();
    disposeAwardRow(loginAwards_);
    if (loginBg_) loginBg_->removeFromParent(true);
    loginBg_.reset();
}

// ---------------------------------------------------------------- supreme gifts

void YunRewardHallDialog::buildSupreme()
{
    loadPicture("rewardHall_op1", kSupreme, pictureIn(SUP_PIC, supPic_));
    for (int id : {SUP_COUNT1, SUP_COUNT2})
        if (auto l = getLabel(id)) {
            l->setHVAlign("topleft");
            l->setAutoSize(platform::TextAutoSize::Horizontal);
        }
    wireOnce(SUP_BTN1, [this] { onGift(1); });
    wireOnce(SUP_BTN2, [this] { onGift(2); });
    send("kqqd_zhizunhaoli_sys", std::string(NAME) + "`5,0");
}

void YunRewardHallDialog::onSupreme(const Fields& f)
{
    for (size_t n = 0; n < 2; ++n) {
        // Fields 2 and 3 hold the counts of the two gifts, fields 4 and 5 their states. The number
        // is the part after '=', and an absent field gives an empty text.
        const auto count = award::cut(f.size() > 2 + n ? std::string_view(f[2 + n]) : std::string_view(), '=');
        const std::string left = count.size() > 1 ? std::string(count[1]) : std::string();
        if (auto l = getLabel(n == 0 ? SUP_COUNT1 : SUP_COUNT2)) l->setText(left);
        const auto st = award::KeyedState::parse(f.size() > 4 + n ? std::string_view(f[4 + n]) : std::string_view());
        int state = st.state.value_or(2);
        // A gift with nothing left becomes state 3 whatever the server state says: "1=0" turns
        // even state 1 into 3. An absent or unreadable count is treated as 0 as well.
        if (award::intOr(left, 0) <= 0) state = 3;
        giftStates_[n] = state;
        if (auto p = getComponent(n == 0 ? SUP_GOT1 : SUP_GOT2)) p->setVisible(state == 1);
        if (auto b = getButton(n == 0 ? SUP_BTN1 : SUP_BTN2)) {
            b->setVisible(state != 1);
            // State 3 keeps the button usable, because onGift then leads to the top-up. The
            // caption set by look is a placeholder, so the setText below must follow it.
            look(*b, state == 0 || state == 3, "rewardHall_btn1", "rewardHall_btnGray1", 0);
            b->setText(bits::text("system", state == 3 ? 20 : 21));
        }
    }
}

void YunRewardHallDialog::onGift(int n)
{
    // State 0 claims the gift and 3 opens the top-up; other states ignore the tap.
    const int state = giftState(n);
    if (state == 0) {
        send("kqqd_zhizunhaoli_sys", std::string(NAME) + "`5," + std::to_string(n));
    } else if (state == 3) {
        control::getme().ClosethisDialog(this); // the hall is gone after this
        YunHubDialog::openTopUp();
    }
}

// ---------------------------------------------------------------- offline experience

void YunRewardHallDialog::buildOffline()
{
    loadPicture("rewardHall_op2", kOffline, pictureIn(OFF_PIC, offPic_));
    wireOnce(OFF_BTN, [this] {
        send("lixianjingyanlingqu");
        askRedDots();
    });
    if (auto l = getLabel(OFF_TIME)) {
        l->setHVAlign("left");
        l->setAutoSize(platform::TextAutoSize::Horizontal);
    }
    // The data may have arrived before this tab was first opened, so the stored values are shown
    // right away.
    refreshOffline();
}

void YunRewardHallDialog::refreshOffline()
{
    // Needs both the built panel and received data; whichever comes second triggers the drawing.
    if (!built_[kOffline] || !s_hasOutLineExp) return;
    const auto field = [](size_t i) { return i < s_outLineExp.size() ? s_outLineExp[i] : std::string(); };
    const int64_t seconds = award::number(field(0)).value_or(0);
    // timeText returns an empty string for 0, so zero seconds are written out here.
    if (auto l = getLabel(OFF_TIME)) l->setText(seconds == 0 ? "0" + bits::text("system", 25) : timeText(seconds));
    if (auto l = getLabel(OFF_EXP)) l->setText(field(1));
    const bool can = award::number(field(1)).value_or(0) > 0;
    if (auto b = getButton(OFF_BTN))
        yunhub::buttonLook(*b, can, std::string(kAtlas) + "rewardHall_btn1", std::string(kAtlas) + "rewardHall_hcant", COLOR_CAN);
    // The mark appears only when there is nothing to collect and the third stored field is exactly
    // "1".
    if (auto m = getComponent(OFF_MARK)) m->setVisible(!can && field(2) == "1");
}

// ---------------------------------------------------------------- redeem code

void YunRewardHallDialog::buildRedeem()
{
    loadPicture("rewardHall_op3", kRedeem, pictureIn(CODE_PIC, codePic_));
    if (auto e = getEdit(CODE_EDIT)) {
        e->setTextAlign("center");
        // The same limit that codeSendable checks again before sending.
        e->setMaxChar(CODE_MAX_CHARS);
        e->setFontName("msyh");
        e->setFontsize(22);
    }
    wireOnce(CODE_BTN, [this] { redeem(); });
}

void YunRewardHallDialog::redeem()
{
    auto e = getEdit(CODE_EDIT);
    const std::string code = e ? e->text() : std::string();
    // An empty field gets its own notice, so codeSendable's refusal below stands for a code that
    // is too long or holds a reserved character.
    if (code.empty()) {
        centreNotice(bits::text("system", 211));
        return;
    }
    if (!codeSendable(code)) {
        platform::logWarn(NAME, "a redeem code holding characters of the call text, or too long, is not sent");
        centreNotice(bits::text("rewardHall", 5));
        return;
    }
    send("xinshouka_other_shiyong", code);
}

void YunRewardHallDialog::clearPictureKind(int kind)
{
    // A reference to the member, so the reset below clears the hall's own pointer and pictureIn
    // creates a new image at the next build.
    auto& img = kind == kSupreme ? supPic_ : kind == kOffline ? offPic_ : codePic_;
    if (img) img->removeFromParent(true);
    img.reset();
    // 2 is a state that onGift ignores, so the buttons send nothing until new gift data arrives.
    if (kind == kSupreme) giftStates_ = {2, 2};
}

} // namespace client
