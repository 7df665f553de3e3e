#pragma once
// The castle-siege award page of the festival, merge-server and
// hundred-server hubs.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ui/yunhub/AwardDefs.h"

namespace client {

class VzComponent;
class VzDialog;

// Award items in a centred row, two server texts and one claim button. The
// reply's fields from 2 on are the kind's definitions (award items joined
// by "-", the first text, the second text), kept in the hub's store so that
// a reopened hub draws them before the server sends them again.
class YunSiegePanel {
public:
    struct Look {
        int awards = 0, text1 = 0, text2 = 0, button = 0; // layout ids
        std::string can, cant;                          // the claim button's pictures
        uint32_t colour = 0xFFFFCC;                     // its caption colour when usable
        int caption = 0;                                // "btnText" caption unless claimed (claimed: 1)
        float itemWidth = 83, gap = 16;                 // an award's width and the gap between two
    };
    using MakeAward = std::function<std::shared_ptr<VzComponent>(const award::AwardItem&)>;

    // The display-only item slot of an award (the festival and hundred-server pages).
    static std::shared_ptr<VzComponent> itemSlot(const award::AwardItem& a);

    YunSiegePanel(Look look, MakeAward make) : look_(std::move(look)), make_(std::move(make)) {}

    // A reply: with definitions they replace the store's entry for the kind
    // and the page is drawn from it, as it is when it was not drawn yet in
    // this hub; field 1 sets the claim button (0 claimable, 2 claimed, any
    // other value not claimable; missing or not a number counts as 0).
    void onReply(VzDialog& hub, const award::Fields& f, award::DefinitionCache& store, const std::string& kind);
    // The kind left the list or the hub closes: the awards go and the page
    // is unbuilt, so that its next reply draws it again.
    void clear(VzDialog& hub);
    const std::vector<std::shared_ptr<VzComponent>>& awards() const { return awards_; }

private:
    void draw(VzDialog& hub, std::span<const std::string> defs);
    void removeAwards();

    Look look_;
    MakeAward make_;
    std::vector<std::shared_ptr<VzComponent>> awards_;
    bool drawn_ = false;
};

} // namespace client
