/*
 * Turns pushed ranking text into the rows of a side panel that can slide off the map. A script
 * message goes through OnScriptMsg and setInfo to one of two update methods; each cuts the payload
 * into views, lets fitRows match the row count to the data and rewrites the rows in place. The
 * views point into the payload, so they are used up within the same call. LoadokInit has to set up
 * list_ first, because without it the updates draw no rows.
 */
#include "ui/active/ActRankInfoDialog.h"

#include <limits>

#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzListBox.h"
#include "engine/VzFilter.h"
#include "platform/display/TouchEvent.h"
#include "ui/DialogBits.h"
#include "ui/control.h"
#include "ui/hud/HudText.h"
#include "ui/lua/LuaScript.h"

namespace client {

namespace {

constexpr const char* kName = "ActRankInfoDialog";
constexpr int kLabelsWithFilter[] = {ActRankInfoDialog::OWN_SCORE, ActRankInfoDialog::OWN_RANK, 19, 20, 21, 22, 23, 24};

// A score as the row shows it: a whole number, 0 for anything else.
std::string scoreText(std::string_view s)
{
    int v = 0;
    return std::to_string(bits::exactInt(s, v) ? v : 0);
}

void outline(VzLabel& l)
{
    l.setHVAlign("left");
    l.setAutoSize(platform::TextAutoSize::Horizontal);
    l.setNativeFilter({VzFilter::nameNativeFilter});
}

// The pieces of a text between separators, without copies.
std::vector<std::string_view> pieces(std::string_view s, char sep)
{
    // There is always at least one piece: an empty text gives one empty piece, and "a::b" gives
    // "a", "" and "b". update0 relies on this when it subtracts 1 from the size.
    std::vector<std::string_view> out;
    size_t from = 0;
    for (;;) {
        const size_t at = s.find(sep, from);
        out.push_back(s.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return out;
        from = at + 1;
    }
}

// A row's name and score: the text up to the first separator and after it.
std::pair<std::string_view, std::string_view> nameAndScore(std::string_view row, char sep)
{
    // With ',' the row "ann,50,9" gives "ann" and "50"; a second separator ends the score. A row
    // without a separator is all name and its score is empty.
    const size_t at = row.find(sep);
    if (at == std::string_view::npos) return {row, {}};
    std::string_view score = row.substr(at + 1);
    return {row.substr(0, at), score.substr(0, score.find(sep))};
}

} // namespace

void ActRankInfoCell::prepare()
{
    name_ = getLabel(NAME);
    score_ = getLabel(SCORE);
    for (auto* l : {name_.get(), score_.get()})
        if (l) outline(*l);
}

void ActRankInfoCell::setInfo(std::string_view name, std::string_view score)
{
    // Rankings are pushed again and again with most rows as they were: a
    // label is set only when its text changes (a new text lays itself out).
    if (name_) {
        std::string shown = hud::stripZoneTags(name);
        if (name_->text() != shown) name_->setText(shown);
    }
    if (score_) {
        std::string shown = scoreText(score);
        if (score_->text() != shown) score_->setText(shown);
    }
}

std::string ActRankInfoCell::name() const { return name_ ? name_->text() : std::string(); }

std::string ActRankInfoCell::score() const { return score_ ? score_->text() : std::string(); }

ActRankInfoDialog& ActRankInfoDialog::getme()
{
    // instance is set before build runs, so code reached from build can already find the dialog
    // there. Once the bound callback has cleared it, the next getme() makes a new dialog.
    if (!instance) {
        instance = std::make_shared<ActRankInfoDialog>();
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName(kName);
        bits::build("actRankInfo", instance);
    }
    return *instance;
}

void ActRankInfoDialog::registerMaker()
{
    LuaScript::registerDialog(kName, [] {
        getme();
        return std::static_pointer_cast<VzDialog>(instance);
    });
}

void ActRankInfoDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    if (auto b = getButton(SLIDE)) b->addActionListener([this](platform::Event&) { slide(); });
    if (auto c = getComponent(COLLAPSED)) {
        c->setVisible(false);
        // The tab is captured as a raw pointer, since a shared one held by its own listener would
        // keep the component alive for good.
        c->addEventListener(platform::EventType::Touch, [this, tab = c.get()](platform::Event& e) {
            auto* t = dynamic_cast<platform::TouchEvent*>(&e);
            if (t && t->getTouch(tab, platform::TouchPhase::Ended)) slide();
        });
    }
    list_ = getListBox(LIST);
    if (list_) {
        auto rows = VzListBox::rowClass<ActRankInfoCell>();
        rows.withTemplate = [](const std::shared_ptr<VzComponent>& t) -> std::shared_ptr<VzComponent> {
            auto c = std::make_shared<ActRankInfoCell>();
            // The labels come with the cloned template, so prepare() has to follow the copy.
            // Without a template the cell has no labels and setInfo passes over them.
            if (t) bits::cloneRow(*c, *t);
            c->prepare();
            return c;
        };
        list_->setTemplateClass(std::move(rows), getComponent(TEMPLATE));
        if (auto t = getComponent(TEMPLATE)) list_->setRowHeight(t->height());
        // The list holds every row of a ranking: the kit's row cap would
        // drop its first rows.
        list_->setMaxComCount(std::numeric_limits<int>::max());
    }
    if (auto own = getComponent(OWN)) own->setVisible(false);
    for (int id : kLabelsWithFilter)
        if (auto l = getLabel(id)) l->setNativeFilter({VzFilter::nameNativeFilter});
    if (auto l = getLabel(OWN_RANK)) outline(*l);
}

void ActRankInfoDialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    int kind = -1;
    // A message with only a payload keeps kind -1, which setInfo records without drawing anything.
    if (fields.size() > 1) bits::exactInt(fields[1], kind);
    setInfo(fields[0], kind);
}

void ActRankInfoDialog::setInfo(const std::string& payload, int kind)
{
    m_nType = kind;
    if (kind == TYPE_YZBQ) update0(payload);
    else if (kind == TYEP_MZRQ) update1(payload);
}

int ActRankInfoDialog::rowCount() const { return list_ ? list_->comCount() : 0; }

ActRankInfoCell* ActRankInfoDialog::row(int i) const
{
    return list_ ? dynamic_cast<ActRankInfoCell*>(list_->getcom(i).get()) : nullptr;
}

void ActRankInfoDialog::fitRows(size_t n)
{
    if (!list_) return;
    // Existing rows are kept, which lets setInfo leave unchanged labels alone. A failed Addcom
    // ends the loop, as it would otherwise never finish; the updates therefore run to rowCount()
    // and not to n.
    while (size_t(list_->comCount()) < n)
        if (!list_->Addcom()) return;
    while (size_t(list_->comCount()) > n) {
        // The cell is held here before it leaves the list, so that it lives until it has been
        // detached and disposed of.
        auto last = list_->getcom(list_->comCount() - 1);
        list_->removeComAt(list_->comCount() - 1);
        if (last) {
            last->removeFromParent();
            last->dispose();
        }
    }
}

void ActRankInfoDialog::update0(const std::string& payload)
{
    // Counting from a gap of 5: update 1 takes the other branch, updates 2 to 5 lower the gap to
    // 4, 3, 2 and 1 and return, and update 6 reaches 0, is drawn and sets it back to 5.
    if (!first0_) {
        // The first update, then one in five, is drawn.
        if (--m_refreshGap > 0) return;
        m_refreshGap = 5;
    } else {
        first0_ = false;
        if (auto own = getComponent(OWN)) own->setVisible(false);
        if (list_) list_->setHeight(212);
    }
    const auto rows = pieces(payload, ':');
    // The piece before the first ':' is no row: "15+1:ann+50:bob+40" has three pieces and gives
    // two rows, from indices 1 and 2. An empty payload empties the list.
    fitRows(rows.size() - 1);
    for (int i = 0; i < rowCount(); ++i) {
        const auto [name, score] = nameAndScore(rows[size_t(i) + 1], '+');
        if (auto* r = row(i)) r->setInfo(name, score);
    }
    if (list_) list_->refresh();
}

void ActRankInfoDialog::update1(const std::string& payload)
{
    if (first1_) {
        first1_ = false;
        if (auto own = getComponent(OWN)) own->setVisible(true);
        if (list_) list_->setHeight(164);
    }
    const auto f = pieces(payload, '+');
    if (auto l = getLabel(OWN_SCORE)) l->setText(scoreText(f.size() > 1 ? f[1] : ""));
    if (auto l = getLabel(OWN_RANK)) l->setText(scoreText(f.size() > 2 ? f[2] : ""));
    // In "16+120+3+ann,50+bob,40" the own score is 120, the own rank is 3, and pieces 3 and 4
    // become rows. With three pieces or fewer the count is 0, since the unsigned subtraction could
    // wrap.
    fitRows(f.size() > 3 ? f.size() - 3 : 0);
    for (int i = 0; i < rowCount(); ++i) {
        const auto [name, score] = nameAndScore(f[size_t(i) + 3], ',');
        if (auto* r = row(i)) r->setInfo(name, score);
    }
    if (list_) list_->refresh();
}

void ActRankInfoDialog::slide()
{
    auto body = getPanel(BODY);
    auto button = getButton(SLIDE);
    auto tab = getComponent(COLLAPSED);
    if (!body || !button) return;
    // The move callbacks use a raw this, so they check through the weak pointer that the dialog
    // still exists when the move ends.
    std::weak_ptr<VzDialog> self = instance;
    // m_bShow changes when a move ends, so bodyShown() gives the old state until then. Button and
    // tab change at the end of the way out, but at the start of the way in.
    if (m_bShow) {
        body->moveTo(-body->width(), body->y(), 150, [this, self, body, button, tab] {
            if (self.expired()) return;
            button->setBgImage("main_rTaskBtn", "1");
            button->setPosition(body->width(), button->y());
            if (tab) tab->setVisible(true);
            m_bShow = false;
        });
    } else {
        body->moveTo(0, body->y(), 150, [this, self] {
            if (!self.expired()) m_bShow = true;
        });
        auto inner = getPanel(INNER);
        button->setBgImage("main_lTaskBtn", "1");
        button->setPosition((inner ? inner->width() : body->width()) + 1, button->y());
        if (tab) tab->setVisible(false);
    }
}

void ActRankInfoDialog::onClose() { control::getme().ClosethisDialog(this); }

} // namespace client
