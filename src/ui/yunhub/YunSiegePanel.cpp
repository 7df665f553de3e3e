/*
 * Draws an award page from definitions kept in the hub's store and sets its claim button from each
 * reply. onReply offers the definitions to the store and redraws when the store reports a change
 * or drawn_ is false. clear resets drawn_ but leaves the store alone, so the next reply can redraw
 * from it.
 */
#include "ui/yunhub/YunSiegePanel.h"

#include "component/VzButton.h"
#include "component/VzDialog.h"
#include "component/VzLabel.h"
#include "component/VzPanel.h"
#include "ui/DialogBits.h"
#include "ui/item/itembox.h"
#include "ui/yunhub/YunHubCells.h"

namespace client {

std::shared_ptr<VzComponent> YunSiegePanel::itemSlot(const award::AwardItem& a) { return award::makeSlot(a); }

void YunSiegePanel::onReply(VzDialog& hub, const award::Fields& f, award::DefinitionCache& store, const std::string& kind)
{
    const bool fresh = f.size() > 2 && store.store(kind, f, 2);
    if (fresh || !drawn_) draw(hub, store.get(kind));
    const int state = f.size() > 1 ? award::intOr(f[1], 0) : 0;
    if (auto b = hub.getButton(look_.button)) {
        yunhub::buttonLook(*b, state == 0, look_.can, look_.cant, look_.colour);
        b->setText(bits::text("btnText", state == 2 ? 1 : look_.caption));
    }
}

void YunSiegePanel::draw(VzDialog& hub, std::span<const std::string> defs)
{
    if (defs.empty()) return; // nothing stored yet: the page stays as it is
    drawn_ = true;
    removeAwards();
    if (auto l = hub.getLabel(look_.text1)) l->setHtmlText(defs.size() > 1 ? defs[1] : std::string());
    if (auto l = hub.getLabel(look_.text2)) l->setHtmlText(defs.size() > 2 ? defs[2] : std::string());
    auto row = hub.getPanel(look_.awards);
    if (!row) return;
    award::forEachPart(defs[0], '-', [&](std::string_view p) {
        if (p.empty()) return;
        auto a = make_(award::AwardItem::parse(p));
        if (!a) return;
        // The position comes from the count placed so far, so empty parts and awards the maker
        // returns null for leave no hole.
        a->setPosition(float(awards_.size()) * (look_.itemWidth + look_.gap), 0);
        row->addChild(a);
        awards_.push_back(a);
    });
    const size_t n = awards_.size();
    // Without this return n - 1 would wrap around, as size_t is unsigned.
    if (n == 0) return;
    // Three awards at the default sizes take 3 * 83 + 2 * 16 = 281; in a parent 481 wide the row
    // then starts at x 100.
    const float w = float(n) * look_.itemWidth + float(n - 1) * look_.gap;
    row->setWidth(w);
    if (auto* p = dynamic_cast<VzComponent*>(row->parent())) row->setPosition((p->width() - w) / 2, row->y());
}

void YunSiegePanel::removeAwards()
{
    for (auto& a : awards_) a->removeFromParent(true);
    awards_.clear();
}

void YunSiegePanel::clear(VzDialog& hub)
{
    removeAwards();
    drawn_ = false;
    if (auto l = hub.getLabel(look_.text1)) l->setText("");
}

} // namespace client
