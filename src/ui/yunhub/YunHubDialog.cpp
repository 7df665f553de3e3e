/*
 * Runs a tabbed dialog whose tabs, pages and timers follow the server's replies. OnScriptMsg
 * splits each payload and routes it by its leading number: 0 rebuilds the tabs, 98 sets the
 * countdown, 99 lights the dots, and the rest goes to the derived hub for the selected kind.
 * Selecting a tab ends in onCell, which shows the page, lets the hub send its opening query and
 * asks for the remaining time. When the countdown runs out the list is requested again, which
 * leads back to a rebuild. m_cells owns the tabs by kind id, and m_cCurCell decides whose replies
 * and pictures are shown.
 */
#include "ui/yunhub/YunHubDialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "component/VzLabel.h"
#include "component/VzListBox.h"
#include "engine/StageEngine.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/display/Image.h"
#include "ui/DialogBits.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "engine/BaseFunctions.h"

namespace client {

namespace {

constexpr int kCountdownSlot = 1;
// The longest time a countdown shows (the server's times are 32-bit
// seconds): a larger number from the server counts down from here, so the
// whole seconds always fit the clock's 64-bit arithmetic.
constexpr double kLongestCountdown = 2147483647;

// Falls back to the runtime's clock when no stage exists, and to 0 when neither is there.
int64_t nowMs()
{
    if (auto* e = StageEngine::current()) return e->clock().nowMs();
    return platform::Runtime::installed() ? platform::Runtime::get().nowMs() : 0;
}

} // namespace

// The spec is moved into spec_ first, so pictures_ must read spec_ and not the parameter. This
// works because spec_ is declared before pictures_ in the class.
YunHubDialog::YunHubDialog(HubSpec spec)
    : spec_(std::move(spec)),
      pictures_(spec_.className, spec_.pictures == HubSpec::Pictures::Atlases ? yunhub::KindPictures::Source::Atlases
                                                                             : yunhub::KindPictures::Source::Files)
{
    m_sHour = bits::text("system", 27);
    m_sMinute = bits::text("system", 26);
    m_sSecond = bits::text("system", 25);
}

// The frame listeners capture this, so any still registered must go with the object, or the stage
// would call into freed memory.
YunHubDialog::~YunHubDialog()
{
    if (auto* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
}

// For example, 3600 gives "1h0m0s" with the units h, m and s, and 59 gives "59s". Zero and
// negative values give an empty string.
std::string YunHubDialog::formatTime(int64_t seconds, const std::string& h, const std::string& m, const std::string& s)
{
    if (seconds < 0) seconds = 0;
    const int64_t hours = seconds / 3600, minutes = seconds % 3600 / 60, secs = seconds % 60;
    std::string out;
    if (hours != 0) out += std::to_string(hours) + h;
    if (minutes != 0 || hours != 0) out += std::to_string(minutes) + m;
    if (secs != 0 || minutes != 0 || hours != 0) out += std::to_string(secs) + s;
    return out;
}

std::string YunHubDialog::formatClock(int64_t seconds)
{
    return BaseFunctions::secondtofulltime(seconds);
}

void YunHubDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    list_ = getListBox(spec_.listId);
    if (list_) {
        VzListBox::RowClass rows;
        // The spec picks the one cell class used for every tab; initCells later casts each new
        // cell back to these classes to fill it.
        if (spec_.tabs == HubSpec::Tabs::Celebration) {
            rows = VzListBox::rowClass<YunCelebrationCell>();
        } else if (spec_.festivalFamily) {
            rows = VzListBox::rowClass<YunActTabCell>();
            // The factory is copied before it is replaced, because the new one calls it; reading
            // it through rows would make it call itself.
            const auto made = rows.withTemplate;
            rows.withTemplate = [made](const std::shared_ptr<VzComponent>& t) -> std::shared_ptr<VzComponent> {
                auto c = made(t);
                if (auto tab = std::dynamic_pointer_cast<YunActTabCell>(c)) tab->setComTbl({{{"btnId", 8}, {"tipId", 9}}, "", ""});
                return c;
            };
        } else {
            rows = VzListBox::rowClass<YunMergeSerCell>();
        }
        rows.empty = nullptr; // a tab is always a copy of the template
        list_->setTemplateClass(std::move(rows), getComponent(spec_.templateId));
        list_->setRowHeight(ROW_HEIGHT);
    }
    if (spec_.pictureImage) {
        m_cActiveOp = platform::Image::create();
        if (auto p = getPanel(PICTURE_PANEL)) {
            p->addChild(m_cActiveOp);
            // Stays hidden until onCell selects a kind whose row has an "op" text.
            if (spec_.festivalFamily) p->setVisible(false);
        }
    }
    if (!spec_.timeFn.empty()) {
        if (auto l = getLabel(COUNTDOWN_LABEL)) {
            l->setHVAlign("left");
            l->setAutoSize(platform::TextAutoSize::Horizontal);
        }
        if (auto l = getLabel(BESIDE_LABEL)) l->setHVAlign("left");
        // Stays hidden until a 98 reply brings a usable time.
        if (auto p = getPanel(COUNTDOWN_PANEL)) p->setVisible(false);
    }
    if (spec_.festivalFamily) {
        if (auto l = getLabel(DES_LABEL)) {
            l->setHVAlign("topleft");
            l->setWordWrap(true);
            l->setAutoSize(platform::TextAutoSize::Vertical);
        }
        if (auto p = getPanel(DES_PANEL)) p->setVisible(false);
    }
    for (int id : spec_.outlinedLabels)
        if (auto l = getLabel(id)) yunhub::outline(*l);
    needSpaceClose = spec_.closesOnCover;
    // Every kind's page waits for its tab.
    if (spec_.table)
        for (const BdfRow& r : spec_.table->values())
            if (auto p = getPanel(int(r.getInt("panelId")))) p->setVisible(false);
}

// Outside an opening, a call must pass hubSendOnce before it is sent. OnScriptMsg releases the
// gate on the next reply with a numeric sub-command, so until then a repeated tap may return false
// and send nothing.
bool YunHubDialog::call(const std::string& fn, const std::string& subText) const
{
    if (opening_) {
        // A kind's opening asks for its page each time it is selected.
        ask(fn, subText);
        return true;
    }
    auto& self = const_cast<YunHubDialog&>(*this);
    if (!YunHubCell::hubSendOnce(self, fn, arg(subText))) return false;
    LuaScript::sendLuaPack(fn, arg(subText));
    return true;
}

void YunHubDialog::ask(const std::string& fn, const std::string& subText) const
{
    LuaScript::sendLuaPack(fn, arg(subText));
}

void YunHubDialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    // Shared, so that a kind's definition cache keeps the fields without a copy.
    const auto shared = std::make_shared<const award::Fields>(award::splitPayload(fields[0]));
    // The local pointer keeps f valid for the whole dispatch, even if a handler closes the hub and
    // with it this member.
    m_payload = shared;
    const award::Fields& f = *shared;
    const auto sub = award::int32(f[0]);
    if (!sub) {
        platform::logWarn(spec_.className, "a payload whose sub-command is not a number is dropped");
        return;
    }
    // Any answer of the hub answers its calls.
    actionGate()->releaseMatching(YunHubCell::kActionPrefix);
    // Each branch returns at once and touches no member afterwards, since initCells may have
    // closed the hub.
    switch (*sub) {
    case 0: initCells(f); return;
    case 99: showRedTip(f); return;
    default: break;
    }
    // Without a time function, 98 is not reserved for the frame and falls through to the hub's own
    // sub-commands.
    if (*sub == 98 && !spec_.timeFn.empty()) {
        showCountDown(f);
        return;
    }
    if (!isKindSub(*sub)) return;
    // Tested before the selection, so these replies are also taken while no tab is selected.
    if (takesUnselected(*sub)) {
        onKindMsg(*sub, f);
        return;
    }
    if (!m_cCurCell) return;
    const int kind = currentKindNumber();
    if (!kindTakes(kind, *sub)) {
        // A late answer to a kind the player has left: it is not this kind's.
        platform::logInfo(spec_.className, "a reply of sub-command " + std::to_string(*sub) + " for kind " +
                                               std::to_string(kind) + " is dropped");
        return;
    }
    onKindMsg(*sub, f);
}

const award::Fields* YunHubDialog::payloadOf(const award::Fields& f) const
{
    // Compares addresses, not contents: only the very object held by m_payload can be shared with
    // the cache. Any other fields give null, and setActData then stores from the reference.
    return m_payload && m_payload.get() == &f ? m_payload.get() : nullptr;
}

// ---------------------------------------------------------------- tabs

std::shared_ptr<YunHubTabCell> YunHubDialog::cell(const std::string& kind) const
{
    const auto* c = m_cells.find(HashKey(kind));
    return c ? *c : nullptr;
}

std::vector<std::shared_ptr<YunHubTabCell>> YunHubDialog::cellsInOrder() const { return m_cells.values(); }

std::string YunHubDialog::currentKind() const { return m_cCurCell ? m_cCurCell->getId() : std::string(); }

// Gives -1 when nothing is selected, so callers can pass the result on without a check of their
// own.
int YunHubDialog::currentKindNumber() const { return award::intOr(currentKind(), -1); }

void YunHubDialog::clearCells()
{
    if (list_) list_->Clear(true);
    // Clearing the list may already have disposed some cells, hence the test before each dispose.
    for (auto& c : m_cells.values())
        if (c && !c->isDisposed()) c->dispose();
    m_cells.clear();
}

// The fields are "0" followed by the ids of the running kinds. With no ids there is nothing to
// show and the hub closes.
void YunHubDialog::initCells(const award::Fields& f)
{
    if (f.size() < 2) {
        closeHub(); // the hub is gone after this
        return;
    }
    // Read before the reset below, which empties the selection. It lets the player stay on the
    // same kind across a rebuild: with "3" selected and a new list of 1, 3, 5, tab 3 is selected
    // again.
    const std::string remembered = currentKind();
    if (m_cCurCell) resetCurCell();
    clearCells();
    for (size_t i = 1; i < f.size(); ++i) {
        const std::string& id = f[i];
        // Skips blank ids and repeats; a second cell for an id would replace the first in m_cells
        // while both stood in the list.
        if (id.empty() || m_cells.containsKey(HashKey(id)) || !spec_.row) continue;
        const BdfRow row = spec_.row(HashKey(id));
        if (!row || !list_) continue;
        auto c = list_->AddcomAs<YunHubTabCell>();
        if (!c) continue;
        auto touch = [this](YunHubTabCell& t) { onCell(t); };
        if (auto m = std::dynamic_pointer_cast<YunMergeSerCell>(c)) m->setInfo(row, touch);
        else if (auto a = std::dynamic_pointer_cast<YunActTabCell>(c)) a->setInfo(row, touch, spec_.cellButton);
        else if (auto b = std::dynamic_pointer_cast<YunCelebrationCell>(c)) b->setInfo(row, touch);
        m_cells.put(HashKey(id), c);
    }
    // The old selection was reset above, so onCell runs its full opening even for the same kind.
    // If the remembered kind is gone, only the first listed id is tried; when that one got no
    // cell, no tab is selected.
    if (auto again = remembered.empty() ? nullptr : cell(remembered)) onCell(*again);
    else if (auto first = cell(f[1])) onCell(*first);
    // Needs the finished m_cells, since every kind without a cell counts as no longer running. The
    // dots are asked for last so that tabs exist when the answer comes.
    removeUnusedActs();
    callRedDots();
}

void YunHubDialog::onCell(YunHubTabCell& c)
{
    // Set before the early return, so tapping the selected tab leaves it marked as selected.
    c.setSelected(true);
    if (m_cCurCell.get() == &c) return;
    // Turns the reference into the owning pointer. A cell that m_cells no longer holds under its
    // id cannot become the selection.
    auto held = cell(c.getId());
    if (held.get() != &c) return;
    resetCurCell();
    // Must be set before the page opens and the picture loads: initCurCell may look at
    // currentCell, and the picture's filter compares against currentKind.
    m_cCurCell = held;
    const BdfRow& row = c.getData();
    if (auto p = getPanel(c.getPanelId())) p->setVisible(true);
    const std::string id = c.getId();
    const std::string op = row ? row.getText("op") : std::string();
    if (spec_.festivalFamily) {
        if (auto p = getPanel(PICTURE_PANEL)) p->setVisible(!op.empty());
        if (!op.empty()) loadPicture(op, id);
        if (auto p = getPanel(DES_PANEL)) p->setVisible(row && row.getText("hasDes") == "1");
    }
    openKind(award::intOr(id, -1));
    if (!spec_.timeFn.empty()) ask(spec_.timeFn, "98," + id);
    if (!spec_.festivalFamily) loadPicture(op, id);
}

// While the flag is set, call() skips the gate, so opening the same kind twice sends its query
// twice. Button handlers that initCurCell registers run later, with the flag off, and do go
// through the gate.
void YunHubDialog::openKind(int kind)
{
    opening_ = true;
    initCurCell(kind);
    opening_ = false;
}

void YunHubDialog::resetCurCell()
{
    if (!m_cCurCell) return;
    // The member is emptied before the cell is told, so nothing that runs from here on sees the
    // old kind as selected.
    auto was = std::move(m_cCurCell);
    m_cCurCell.reset();
    was->setSelected(false);
    if (auto p = getPanel(was->getPanelId())) p->setVisible(false);
}

void YunHubDialog::refreshCurAct()
{
    if (!m_cCurCell) return;
    // Repeats only the requests of onCell; the page and picture stay as they are.
    openKind(currentKindNumber());
    if (!spec_.timeFn.empty()) ask(spec_.timeFn, "98," + currentKind());
}

void YunHubDialog::removeUnusedActs()
{
    if (!spec_.table) return;
    // Walks the whole table and not just the previous tabs, so removeUnusedActByKey is also called
    // for kinds that were never opened and must cope with that.
    for (const BdfRow& r : spec_.table->values()) {
        const std::string id = r.getText("id");
        if (m_cells.containsKey(HashKey(id))) continue;
        removeUnusedActByKey(award::intOr(id, -1));
        pictures_.remove(id);
    }
}

// ---------------------------------------------------------------- countdown

void YunHubDialog::showCountDown(const award::Fields& f)
{
    // Stops the old countdown before the value is read, so a missing or malformed time leaves none
    // running.
    removeCountDown();
    auto panel = getPanel(COUNTDOWN_PANEL);
    const auto v = f.size() >= 2 ? award::real(f[1]) : std::nullopt;
    // Flooring makes -0.5 count as negative and hides the panel. Zero passes: the panel shows and
    // the countdown expires on its first tick.
    if (!v || std::floor(*v) < 0) {
        if (panel) panel->setVisible(false);
        return;
    }
    if (panel) panel->setVisible(true);
    startCountDown(*v);
}

void YunHubDialog::startCountDown(double seconds)
{
    removeCountDown();
    m_residueTime = std::min(seconds, kLongestCountdown);
    // Ticks measure from this moment instead of subtracting per frame, so skipped or slow frames
    // do not make the countdown drift.
    m_beginTime = double(nowMs());
    // Kept apart from the selection, because the player may change tabs before the time runs out
    // or the next time reply arrives.
    m_countdownKind = currentKind();
    m_countdownFromZero = m_residueTime <= 0;
    if (!m_countdownFromZero) m_expiredKind.clear(); // a new period of the event
    if (auto* e = StageEngine::current()) e->addStageEnterFrameListener(StageListenerKey(this, kCountdownSlot), [this] { countdownTick(); });
}

bool YunHubDialog::countdownRunning() const
{
    auto* e = StageEngine::current();
    return e && e->hasStageEnterFrameListener(StageListenerKey(this, kCountdownSlot));
}

void YunHubDialog::removeCountDown()
{
    m_residueTime = 0;
    m_beginTime = 0;
    if (auto* e = StageEngine::current()) e->removeStageEnterFrameListener(StageListenerKey(this, kCountdownSlot));
}

void YunHubDialog::countdownTick()
{
    // Only whole elapsed seconds count: with 10 seconds given and 3.4 passed, 7 are left.
    const double elapsed = std::floor((double(nowMs()) - m_beginTime) / 1000);
    const double left = m_residueTime - elapsed;
    if (left > 0) {
        if (auto l = getLabel(spec_.countdownLabel))
            l->setText(spec_.clockTime ? formatClock(int64_t(left)) : formatTime(int64_t(left)));
        return;
    }
    const std::string kind = m_countdownKind;
    const bool fromZero = m_countdownFromZero;
    // The listener goes first, so expiry is reported once and not on every following frame.
    removeCountDown();
    timeOver(kind, fromZero);
}

// Without the check below, a listed kind at 0 would loop: the new list selects its tab again, that
// asks for the time, and the answer 0 would ask for the list once more.
void YunHubDialog::timeOver(const std::string& kind, bool fromZero)
{
    // An event that stays listed with no time left answers 0 again after the
    // list: it asks for the list once per running out, not on every answer.
    if (fromZero && !kind.empty() && kind == m_expiredKind) return;
    m_expiredKind = kind;
    ask(spec_.listFn, "0");
}

// ---------------------------------------------------------------- red dots

void YunHubDialog::hideRedTip()
{
    for (auto& c : m_cells.values()) c->showTip(false);
}

void YunHubDialog::showRedTip(const award::Fields& fields)
{
    if (m_cells.isEmpty()) return;
    // Each reply is taken as the full set: all dots go off, then those flagged on are lit. An id
    // without a tab is skipped.
    hideRedTip();
    for (size_t i = 1; i < fields.size(); ++i) {
        const auto dot = award::RedDot::parse(fields[i]);
        if (!dot.on) continue;
        if (auto c = cell(dot.id)) c->showTip(true);
    }
}

// ---------------------------------------------------------------- pictures

void YunHubDialog::loadJpgOp(const std::shared_ptr<platform::Image>& image, const std::string& name, const std::string& kind)
{
    // Passes no show condition, unlike loadPicture, because this image is not shared between
    // kinds.
    pictures_.load(name, kind, image);
}

void YunHubDialog::loadPicture(const std::string& name, const std::string& kind)
{
    // The frame's one picture shows the selected kind's: a picture that
    // arrives after the player moved on is kept for its kind, not shown.
    pictures_.load(name, kind, m_cActiveOp, [this, kind] { return currentKind() == kind; });
}

// ---------------------------------------------------------------- definitions

void YunHubDialog::setActData(const award::Fields& fields, award::DefinitionCache& cache)
{
    const std::string kind = currentKind();
    if (kind.empty()) return;
    const size_t begin = award::getAwardBegin(fields);
    // Stored before showDes, which reads the definitions back from the cache.
    if (payloadOf(fields)) cache.store(kind, m_payload, begin);
    else cache.store(kind, fields, begin);
    showDes(cache);
}

void YunHubDialog::showDes(const award::DefinitionCache& cache)
{
    if (!m_cCurCell) return;
    const BdfRow& row = m_cCurCell->getData();
    if (!row || row.getText("hasDes") != "1") return;
    const auto defs = cache.get(currentKind());
    // The title is the last but one definition and the description the last: with 8 entries, 6 and
    // 7.
    if (defs.size() < 2) return;
    auto panel = getPanel(DES_PANEL);
    // onCell shows this panel only for kinds with a description, so a hidden one is left unfilled.
    if (!panel || !panel->visible()) return;
    if (auto l = getLabel(TITLE_LABEL)) l->setText(defs[defs.size() - 2]);
    if (auto l = getLabel(DES_LABEL)) l->setText(defs.back());
}

// ---------------------------------------------------------------- closing

void YunHubDialog::openTopUp()
{
    LuaScript::openOrAlert("opendialog`ChongZhiDialog");
}

void YunHubDialog::onClose()
{
    // Closing disposes the hub: what the call needs is copied first.
    const std::string fn = spec_.redFn;
    control::getme().ClosethisDialog(this);
    LuaScript::sendLuaPack(fn, "");
}

void YunHubDialog::dispose()
{
    if (isDisposed()) return;
    // Expires the weak flags before anything is torn down, so callbacks that check them see the
    // hub as gone.
    alive_.reset();
    removeCountDown();
    if (auto* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
    m_cCurCell.reset();
    clearCells();
    // Closed before the kinds and the shared image are removed, while the condition that
    // loadPicture handed over still refers to a live dialog.
    pictures_.close();
    clearAllKinds();
    if (m_cActiveOp) m_cActiveOp->removeFromParent(true);
    m_cActiveOp.reset();
    // Comes last, since clearing the kinds still looks up panels and labels of this dialog.
    VzDialog::dispose();
}

} // namespace client
