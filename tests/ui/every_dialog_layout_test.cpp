// What a player sees of every registered dialog makes sense: built from the
// sample set and filled with the messages the roads send it, its live display
// objects are checked for
// - a visible child outside the dialog's frame (unless inside a clipping list
//   or a scroll area),
// - two visible touchable controls over each other,
// - a text laid out wider than its box without wrapping,
// - a picture name the atlas lacks, or a control drawn 0 x 0 where its layout
//   names a picture,
// - a panel whose own background leaves part of its frame uncovered (what
//   lies under it shows through).
#include "EveryDialogFixture.h"

#include "BarCover.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>

#include "component/VzCheckBox.h"
#include "component/VzEdit.h"
#include "component/VzPanel.h"
#include "component/VzTouchSheet.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "questMsg/transfermanDialog.h"

namespace kit {
namespace {

// Findings that are the dialog's design: dialog, the finding's text as the
// check writes it (its start), reason.
struct Exception {
    const char* dialog;
    const char* finding;
    const char* reason;
};
const Exception kExceptions[] = {
    // The dialogs' design.
    {"bag", "outside the frame (0,0 680x700): 21", "the portable shop opens as a side panel beside the bag"},
    {"characterDialog", "outside the frame (0,0 1040x720): #1/1/500/194 ",
     "the paper doll's art is a whole frame with clear margins, centred on the doll"},
    {"characterDialog", "controls overlap: #1/1/6 \"转生\" and #1/276",
     "a locked page's lock plate lies on its tab; a tap on it names the level that opens the page"},
    {"characterDialog", "controls overlap: #1/1/281 \"轮回\" and #1/338", "the lock plate on its tab, as above"},
    {"characterDialog", "controls overlap: #1/1/373 \"武魂\" and #1/424", "the lock plate on its tab, as above"},
};

bool excepted(const std::string& dialog, const std::string& finding) {
    for (const Exception& e : kExceptions)
        if (*e.finding && dialog == e.dialog && finding.rfind(e.finding, 0) == 0) return true;
    return false;
}

using Obj = std::shared_ptr<platform::DisplayObject>;

class LayoutCheck : public EveryDialogTest {
protected:
    // Inside a clipping container or a scroll area below the dialog.
    static bool clipped(const platform::DisplayObject* o, const platform::DisplayObject* dialog) {
        for (auto* p = o->parent(); p && p != dialog; p = p->parent()) {
            if (p->clipRect()) return true;
            if (const auto* k = dynamic_cast<const VzComponent*>(p); k && k->isTouchSheet()) return true;
        }
        return false;
    }
    static std::string rect(const platform::Rectangle& r) {
        return "(" + std::to_string(int(std::lround(r.x))) + "," + std::to_string(int(std::lround(r.y))) + " " +
               std::to_string(int(std::lround(r.width))) + "x" + std::to_string(int(std::lround(r.height))) + ")";
    }
    static std::string what(const platform::DisplayObject& o, const std::string& key) {
        std::string s = key;
        if (const auto* t = dynamic_cast<const platform::TextField*>(&o)) s += " text \"" + t->text() + "\"";
        else if (const auto* b = dynamic_cast<const VzButton*>(&o); b && !b->text().empty()) s += " \"" + b->text() + "\"";
        else if (const auto* k = dynamic_cast<const VzComponent*>(&o); k && !k->m_BgName.empty()) s += " [" + k->m_BgName + "]";
        return s;
    }
    // The dialog's title plates ride over its top edge.
    static bool title(VzDialog& d, const platform::DisplayObject& o) {
        for (const auto* t : {d.titleImage().get(), d.titleNameImage().get(), d.topImage().get()})
            if (t && o.isInside(t)) return true;
        return false;
    }
    static bool control(const platform::DisplayObject& o) {
        return dynamic_cast<const VzButton*>(&o) || dynamic_cast<const VzCheckBox*>(&o) || dynamic_cast<const VzEdit*>(&o);
    }

    std::vector<std::string> check(VzDialog& d) {
        std::vector<std::string> out;
        const platform::Rectangle frameBox{0, 0, d.width(), d.height()};
        // Outside the frame: what is drawn (pictures, texts, fills), named by
        // the control it belongs to (a container's bounds also take in its
        // hidden children).
        std::vector<std::pair<std::string, Obj>> outside;
        std::map<const platform::DisplayObject*, std::string> keys;
        std::vector<std::pair<std::string, Obj>> controls;
        walk(d, [&](const Obj& o, const std::string& key) {
            keys[o.get()] = key;
            if (!shown(o.get())) return;
            const auto box = o->getBounds(&d);
            const auto onStage = o->getBounds(nullptr);
            // The modal cover under a dialog spans the stage: no fault.
            const bool cover = onStage.width >= VzUIManager::UIStageWidth && onStage.height >= VzUIManager::UIStageHeight;
            const bool drawn = !dynamic_cast<const platform::DisplayObjectContainer*>(o.get());
            if (drawn && !cover && box.width > 0 && box.height > 0 && !clipped(o.get(), &d) && !title(d, *o) &&
                (box.x < frameBox.x - 2 || box.y < frameBox.y - 2 || box.x + box.width > frameBox.width + 2 ||
                 box.y + box.height > frameBox.height + 2)) {
                Obj owner = o;
                for (auto* p = o->parent(); p && p != &d; p = p->parent())
                    if (dynamic_cast<VzComponent*>(p)) {
                        owner = p->sharedFromThis();
                        break;
                    }
                if (std::none_of(outside.begin(), outside.end(), [&](const auto& q) { return q.second == owner; }))
                    outside.emplace_back(keys.count(owner.get()) ? keys[owner.get()] : key, owner);
            }
            if (control(*o) && reachable(o.get())) controls.emplace_back(key, o);
            // A text wider than its box.
            if (auto* t = dynamic_cast<platform::TextField*>(o.get())) {
                if (!t->text().empty() && !t->wordWrap() && t->autoSize() == platform::TextAutoSize::None &&
                    t->width() > 0 && t->textBounds().width > t->width() + 1)
                    out.push_back("text wider than its box: " + what(*o, key) + " " + std::to_string(int(t->textBounds().width)) +
                                  " > " + std::to_string(int(t->width())));
            }
            auto* k = dynamic_cast<VzComponent*>(o.get());
            if (!k || k->m_BgName.empty() || k->m_BgStar.rfind('#', 0) == 0) return;
            const bool atlasIn = !k->m_AtlasName.empty() && assets->getTextureAtlas(k->m_AtlasName);
            if (atlasIn) {
                const bool button = dynamic_cast<VzButton*>(k) != nullptr;
                for (const auto& [slot, pic] : k->m_BgNames) {
                    if (button ? slot != 1 : slot / 10 != k->showBgType()) continue;
                    if (!assets->getTextureInAtlas(k->m_AtlasName, pic) && !assets->getTextureInAtlas("ui_base", pic))
                        out.push_back("picture missing: " + what(*o, key) + " \"" + pic + "\" not in " + k->m_AtlasName);
                }
            }
            if (const auto drawnBox = k->getBounds(k); drawnBox.width <= 0 || drawnBox.height <= 0)
                out.push_back("drawn 0 x 0: " + what(*o, key));
            // A panel's own background covers its frame.
            if (dynamic_cast<VzPanel*>(k) && k->width() > 0 && k->height() > 0 && atlasIn) {
                int holes = 0;
                for (int gy = 0; gy < 6; ++gy)
                    for (int gx = 0; gx < 6; ++gx) {
                        const float px = (gx + 0.5f) * k->width() / 6, py = (gy + 0.5f) * k->height() / 6;
                        bool covered = false;
                        for (const auto& piece : k->bgImages()) {
                            if (!piece || !piece->texture() || !piece->parent() || !shown(piece.get())) continue;
                            const auto pb = piece->getBounds(k);
                            covered |= px >= pb.x && px <= pb.x + pb.width && py >= pb.y && py <= pb.y + pb.height;
                        }
                        holes += covered ? 0 : 1;
                    }
                if (holes > 0)
                    out.push_back("background leaves its frame uncovered: " + what(*o, key) + " " + rect(k->getBounds(&d)) + ", " +
                                  std::to_string(holes) + "/36 points bare");
            }
        });
        for (const auto& [key, o] : outside)
            out.push_back("outside the frame " + rect(frameBox) + ": " + what(*o, key) + " at " + rect(o->getBounds(&d)));
        // Touchable controls over each other (a control inside another is one control).
        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const auto& [ka, a] = controls[i];
                const auto& [kb, b] = controls[j];
                if (a->isInside(b.get()) || b->isInside(a.get())) continue;
                const auto r = a->getBounds(&d).intersection(b->getBounds(&d));
                if (r.width > 2 && r.height > 2)
                    out.push_back("controls overlap: " + what(*a, ka) + " and " + what(*b, kb) + " over " + rect(r));
            }
        return out;
    }
};

TEST_F(LayoutCheck, EveryDialogFilledAsOnTheRoadsShowsASaneLayout) {
    std::vector<std::string> faults;
    std::string all;
    for (const std::string& name : dialogNames()) {
        auto d = open(name);
        if (!d || !shown(d.get())) {
            closeAllBut(nullptr);
            continue;
        }
        for (const std::string& f : check(*d)) {
            const bool ok = excepted(name, f);
            all += (ok ? "  (excepted) " : "  ") + name + ": " + f + "\n";
            if (!ok) faults.push_back(name + ": " + f);
        }
        closeAllBut(nullptr);
    }
    if (const char* path = std::getenv("LAYOUT_CHECK_OUT")) std::ofstream(path) << all;
    std::string report;
    for (const auto& f : faults) report += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " layout faults:" << report;
}

// No trough drawn over a bar's fill.
TEST_F(LayoutCheck, NoPictureIsDrawnOverAProgressBar) {
    std::vector<std::string> faults;
    for (const std::string& name : dialogNames()) {
        auto d = open(name);
        if (!d || !shown(d.get())) {
            closeAllBut(nullptr);
            continue;
        }
        walk(*d, [&](const Obj& o, const std::string& key) {
            auto* bar = dynamic_cast<VzProgressBar*>(o.get());
            if (!bar || !shown(bar)) return;
            if (const std::string over = pictureOverBar(*bar); !over.empty())
                faults.push_back(name + ": the bar " + key + " lies under [" + over + "]");
        });
        closeAllBut(nullptr);
    }
    std::string report;
    for (const auto& f : faults) report += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << report;
}

// An empty destination keeps its place in the teleporter's grid; the sample
// set's list has none, so its grid shows no hole.
TEST_F(LayoutCheck, TheSampleTeleporterGridHasNoHole) {
    auto d = open("transfermanDialog");
    ASSERT_TRUE(d && shown(d.get()));
    const auto& buttons = client::transfermanDialog::getme().destinations();
    ASSERT_FALSE(buttons.empty());
    for (size_t i = 0; i < buttons.size(); ++i) EXPECT_TRUE(buttons[i]) << "no button at place " << i;
    closeAllBut(nullptr);
}

} // namespace
} // namespace kit
