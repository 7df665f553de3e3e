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
//   lies under it shows through),
// - a text drawn partly over a picture that is not its own background (an
//   amount under a badge's corner),
// - an item slot drawn without its frame picture (a picture its atlases
//   lack, so the item floats on what lies under it),
// - a control's background picture drawn past the control's frame (a
//   picture larger than its panel),
// - an item slot's frame (its own or the one of the panel that holds it)
//   drawn over a neighbouring slot, and an item's icon off the centre of
//   its slot's frame,
// - a wrapped text taller than its box,
// - a count under a badge: a picture of the text's own control, none of its
//   plates, drawing over part of it (a tick over a slot's count; the
//   picture's clear pixels hide nothing),
// - a table's cell under none of the captions that head its columns,
// - a control or an item slot drawn off the plate it stands on (a button
//   as large as the picture it shows), and a slot
//   over its plate's border,
// - a running animation that draws no picture,
// - a screen partly under another: the HUD under the side panels a map's
//   mode opens over it, the login screen under the notice it opens.
// Every registered dialog is opened (one that does not open is a fault
// unless listed with its reason), filled (one that no road message and no
// fill reaches is a fault unless listed as reading none of its own), and
// checked again in its folded states and with a slot picked (its first
// filled slot tapped); so are the HUD as the player enters
// the world (also with each of its menus open), the screens before the map,
// the prompts and the tooltip. The
// launcher's screens are checked by the same rules in
// tests/launcher/launcher_layout_test.cpp.
#include "EveryDialogFixture.h"

#include "BarCover.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <tuple>
#include <filesystem>

#include "component/VzAnimation.h"
#include "component/VzCheckBox.h"
#include "component/VzEdit.h"
#include "component/VzPanel.h"
#include "component/VzTouchSheet.h"
#include "platform/display/Image.h"
#include "platform/gfx/TextureData.h"
#include "platform/display/TextField.h"
#include "questMsg/transfermanDialog.h"
#include "component/VzTab.h"
#include "component/VzTabButton.h"
#include "ui/active/ActRankInfoDialog.h"
#include "ui/treasure/treasuredialog.h"
#include "ui/copy/BossTreasureDialog.h"
#include "ui/control.h"
#include "ui/hud/HudDialogs.h"
#include "ui/guildManager.h"
#include "ui/guildPluge.h"
#include "ui/bag.h"
#include "ui/character/characterDialog.h"
#include "ui/item/itembox.h"
#include "ui/item/itemshowpanel.h"
#include "ui/login/NewselectserverDialog.h"
#include "ui/login/createhero.h"
#include "ui/login/loadmap.h"
#include "ui/login/selectrole.h"
#include "ui/notice/noticedialog.h"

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
    {"bag", "outside the frame (0,0 680x700): #1/21", "the portable shop opens as a side panel beside the bag"},
    {"bag", "text partly under a picture: #1/14/#0/#1/",
     "the grid's icons and count labels hang in layers of their own; a slot's count stands on its icon's corner"},
    {"characterDialog", "outside the frame (0,0 1040x720): #1/1/500/194 ",
     "the paper doll's art is a whole frame with clear margins, centred on the doll"},
    {"characterDialog", "controls overlap: #1/1/6 \"转生\" and #1/276",
     "a locked page's lock plate lies on its tab; a tap on it names the level that opens the page"},
    {"characterDialog", "controls overlap: #1/1/281 \"轮回\" and #1/338", "the lock plate on its tab, as above"},
    {"characterDialog", "controls overlap: #1/1/373 \"武魂\" and #1/424", "the lock plate on its tab, as above"},
    {"characterDialog", "text partly under a picture: #1/1/500/194/", "the paper doll's clear margins, as above"},
    {"guildDialog_page2", "background leaves its frame uncovered: #1/88/903/121/133 ",
     "a filter switch: its picture is the tick box, its caption stands beside it"},
    {"guildDialog_page2", "background leaves its frame uncovered: #1/88/903/121/135 ", "the other filter switch, as above"},
    {"shenyiDialog", "text partly under a picture: #1/43/#0 [gf_effect_",
     "the upgrade's burst plays once over the wing and fades as it spreads; its last faint frames pass over the "
     "description before it hides"},
    {"PracticeBodyDialog", "text partly under a picture: #1/21/49/#0 [lianti_eff2_",
     "a training's success burst plays once over the figures and fades as it spreads; its last faint frame passes "
     "over the attribute text before it hides"},
    {"tongtianinfoDailog", "outside the frame (0,0 300x300): #0/13", "the tower's start banner stands over the middle of the screen, beyond its side panel"},
    {"control", "outside the frame (0,0 1366x768): #0/274 [control_chatbg]",
     "the chat strip stands on the bottom edge; in its short size only its top 110 units are on the screen"},
    {"GMDialog", "outside the frame (0,0 900x680): #3 [periph_edit_scale9] at (0,-30 ",
     "the free-command line stands 30 above the panel's top, across its width"},
    {"GMDialog", "outside the frame (0,0 900x680): #4 \"发送\" at (780,-58 ",
     "the free line's send button stands 58 above the panel's top, 120 in from its right edge"},
    {"GMDialog", "controls overlap: #3 [periph_edit_scale9] and #4 \"发送\"",
     "the 44-high send button reaches 16 units into the free line below it; the button lies above the line and takes the tap"},
    {"GMDialog", "text partly under a picture: #3/", "the send button's caption over the free line's frame, as above"},
    // The screens.
    {"login", "outside the frame (0,0 1366x768): #0/14", "the staff panel waits above the screen until its gesture slides it in"},
    {"server list", "outside the frame (0,0 1366x768): #0/14", "the staff panel, as on the login"},
    {"item tooltip", "outside the frame (0,0 1x1): ", "the tooltip has no frame of its own: its panel stands where the slot was tapped"},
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

    // A slot's frame pictures: its own background and the background of the
    // panel that holds it alone (a dialog's slot plate).
    static std::vector<const platform::Image*> framePictures(const VzDialog& d, const itembox& box) {
        std::vector<const platform::Image*> out;
        if (const auto* bg = box.backgroundImage(); bg && bg->texture() && shown(bg)) out.push_back(bg);
        const auto* holder = dynamic_cast<const VzComponent*>(box.parent());
        if (!holder || holder == &d) return out;
        int boxes = 0;
        walk(*holder, [&](const Obj& o, const std::string&) { boxes += dynamic_cast<const itembox*>(o.get()) ? 1 : 0; });
        if (boxes != 1) return out;
        // A row that holds a slot beside its texts is no frame of the slot.
        if (holder->width() > 1.5f * box.width() || holder->height() > 1.5f * box.height()) return out;
        for (const auto& piece : holder->bgImages())
            if (piece && piece->texture() && piece->parent() && shown(piece.get())) out.push_back(piece.get());
        return out;
    }
    static std::vector<std::string> slotFaults(VzDialog& d, const std::vector<std::pair<std::string, itembox*>>& slots) {
        std::vector<std::string> out;
        std::vector<std::pair<std::string, itembox*>> seen;
        for (const auto& s : slots)
            if (shown(s.second)) seen.push_back(s);
        auto name = [](const platform::Image* i) { return i->texture() ? i->texture()->name() : std::string(); };
        for (const auto& [ka, a] : seen) {
            const auto frames = framePictures(d, *a);
            // Over a neighbour: a frame picture reaches into another slot.
            for (const auto& [kb, b] : seen) {
                if (a == b || b->isInside(a) || a->isInside(b)) continue;
                // The slot's own square, not what it draws past it (a god
                // item's larger frame, its count).
                const auto p0 = d.globalToLocal(b->localToGlobal({0, 0}));
                const auto p1 = d.globalToLocal(b->localToGlobal({b->width(), b->height()}));
                const platform::Rectangle bb{p0.x, p0.y, p1.x - p0.x, p1.y - p0.y};
                for (const auto* f : frames) {
                    const auto r = f->getBounds(&d).intersection(bb);
                    if (r.width > 3 && r.height > 3)
                        out.push_back("slot frame over a neighbouring slot: " + ka + " [" + name(f) + "] over " + kb + " at " + rect(r));
                }
            }
            // The icon stands in the middle of the frame it is drawn in.
            const auto* icon = a->image().get();
            if (!icon || !icon->texture() || !shown(icon) || a->iconName() == "itemicon_0") continue;
            const auto ib = icon->getBounds(&d);
            for (const auto* f : frames) {
                const auto fb = f->getBounds(&d);
                const float dx = (ib.x + ib.width / 2) - (fb.x + fb.width / 2), dy = (ib.y + ib.height / 2) - (fb.y + fb.height / 2);
                if (std::abs(dx) > 3 || std::abs(dy) > 3)
                    out.push_back("icon off the centre of its slot frame: " + ka + " [" + a->iconName() + "] in [" + name(f) + "] " +
                                  rect(fb) + ", off by (" + std::to_string(int(std::lround(dx))) + "," +
                                  std::to_string(int(std::lround(dy))) + ")");
            }
        }
        return out;
    }

    // A text's drawn glyphs in the dialog's coordinates.
    static platform::Rectangle glyphsOf(const VzDialog& d, const platform::TextField& t) {
        const auto tb = t.textBounds();
        const auto a = d.globalToLocal(t.localToGlobal({tb.x, tb.y}));
        const auto b = d.globalToLocal(t.localToGlobal({tb.x + tb.width, tb.y + tb.height}));
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    // Whether a picture draws anything (alpha over a quarter) inside a box
    // of the dialog: a badge's clear corner hides nothing under it. A
    // stretched nine-grid, or a picture without pixels, counts as drawn.
    static bool inksIn(const VzDialog& d, const platform::Image& img, const platform::Rectangle& r) {
        const auto& t = img.texture();
        if (!t || !t->data() || !t->data()->surface || img.scale9Grid() || img.naturalWidth() <= 0 || img.naturalHeight() <= 0)
            return true;
        const SDL_Surface* s = t->data()->surface;
        const auto& reg = t->region();
        const auto& f = t->frame();
        for (float y = r.y + 0.5f; y < r.y + r.height; y += 1)
            for (float x = r.x + 0.5f; x < r.x + r.width; x += 1) {
                const auto l = img.globalToLocal(d.localToGlobal({x, y}));
                // The untrimmed picture's pixel, then the stored region's.
                const float ux = l.x * t->width() / img.naturalWidth(), uy = l.y * t->height() / img.naturalHeight();
                const float rx = ux + (f.w > 0 ? f.x : 0), ry = uy + (f.h > 0 ? f.y : 0);
                if (rx < 0 || ry < 0 || rx >= reg.w || ry >= reg.h) continue;
                const int px = int(reg.x + rx), py = int(reg.y + ry);
                if (px < 0 || py < 0 || px >= s->w || py >= s->h) continue;
                const auto* row = static_cast<const uint8_t*>(s->pixels) + size_t(py) * size_t(s->pitch);
                uint32_t argb;
                std::memcpy(&argb, row + size_t(px) * 4, 4);
                if ((argb >> 24) > 64) return true;
            }
        return false;
    }
    // The picture is a plate the text stands on: a background piece of a
    // control the text is inside (a button's face, a row's plate), or the
    // item icon of the slot that holds the text (a count on its corner).
    static bool plateOf(const platform::DisplayObject& text, const platform::DisplayObject& picture) {
        for (auto* p = text.parent(); p; p = p->parent()) {
            if (const auto* k = dynamic_cast<const VzComponent*>(p))
                for (const auto& piece : k->bgImages())
                    if (piece.get() == &picture) return true;
            if (const auto* box = dynamic_cast<const itembox*>(p); box && box->image().get() == &picture) return true;
        }
        return false;
    }

    // A table's columns: the texts of a table's rows (a container that holds
    // two rows or more, each with texts side by side) stand each under one
    // of the captions that head the table (two or more texts on one line
    // just above its first row, outside it). A cell under no caption reads
    // as the wrong column's.
    // A text not cut away by a clipping area around it.
    static bool cellShown(const VzDialog& d, const platform::DisplayObject& t) {
        const auto g = glyphsOf(d, static_cast<const platform::TextField&>(t));
        for (auto* p = t.parent(); p && p != &d; p = p->parent())
            if (p->clipRect() || (dynamic_cast<const VzComponent*>(p) && static_cast<const VzComponent*>(p)->isTouchSheet()))
                if (g.intersection(p->getBounds(&d)).height < g.height / 2) return false;
        return true;
    }
    static std::vector<std::string> columnFaults(VzDialog& d, const std::vector<std::pair<std::string, Obj>>& texts) {
        std::vector<std::string> out;
        struct Text {
            std::string key;
            const platform::DisplayObject* o;
            platform::Rectangle glyphs;
        };
        std::vector<Text> loose;
        // The texts of each container's child (a row), by container.
        std::map<const platform::DisplayObject*, std::map<const platform::DisplayObject*, std::vector<Text>>> rowsOf;
        for (const auto& [key, o] : texts) {
            const auto g = glyphsOf(d, static_cast<const platform::TextField&>(*o));
            if (g.width <= 0 || g.height <= 0) continue;
            loose.push_back({key, o.get(), g});
            for (const platform::DisplayObject* row = o->parent(); row && row != &d && row->parent(); row = row->parent())
                rowsOf[row->parent()][row].push_back(loose.back());
        }
        auto sideBySide = [](const std::vector<Text>& ts) {
            for (size_t i = 0; i < ts.size(); ++i)
                for (size_t j = i + 1; j < ts.size(); ++j)
                    if (std::abs(ts[i].glyphs.y - ts[j].glyphs.y) <= 6 && ts[i].glyphs.intersection(ts[j].glyphs).width <= 0) return true;
            return false;
        };
        std::map<const platform::DisplayObject*, std::vector<Text>> lists;
        std::map<const platform::DisplayObject*, platform::Rectangle> tops;
        for (const auto& [holder, rows] : rowsOf) {
            std::vector<Text> cells;
            int tableRows = 0;
            platform::Rectangle box{};
            for (const auto& [row, ts] : rows) {
                if (!sideBySide(ts)) continue;
                ++tableRows;
                const auto rb = row->getBounds(&d);
                if (tableRows == 1) box = rb;
                else {
                    const float x0 = std::min(box.x, rb.x), y0 = std::min(box.y, rb.y);
                    const float x1 = std::max(box.x + box.width, rb.x + rb.width), y1 = std::max(box.y + box.height, rb.y + rb.height);
                    box = {x0, y0, x1 - x0, y1 - y0};
                }
                cells.insert(cells.end(), ts.begin(), ts.end());
            }
            if (tableRows < 2) continue;
            lists[holder] = cells;
            tops[holder] = box;
        }
        for (const auto& [list, cells] : lists) {
            const auto lb = tops[list];
            // The captions: free texts on one line ending at most 64 px
            // above the list (or a little inside its top), within its width
            // (an own-info line may stand between them and the rows).
            std::vector<Text> heads;
            for (const Text& t : loose) {
                if (t.o->isInside(list)) continue;
                // A caption names a column: not a button's, not a value (a
                // number) nor the name of one ("我的排名：").
                const std::string& text = static_cast<const platform::TextField*>(t.o)->text();
                bool button = false;
                for (auto* p = t.o->parent(); p && p != &d; p = p->parent()) button |= dynamic_cast<const VzButton*>(p) != nullptr;
                if (button || text.find_first_not_of("0123456789/%+-. ") == std::string::npos ||
                    text.ends_with(":") || text.ends_with("："))
                    continue;
                const float mid = t.glyphs.x + t.glyphs.width / 2;
                if (t.glyphs.y + t.glyphs.height < lb.y - 64 || t.glyphs.y + t.glyphs.height > lb.y + 4 || mid < lb.x ||
                    mid > lb.x + lb.width)
                    continue;
                heads.push_back(t);
            }
            // Keep the line nearest the list that holds two captions or more.
            std::sort(heads.begin(), heads.end(), [](const Text& a, const Text& b) { return a.glyphs.y > b.glyphs.y; });
            std::vector<Text> line;
            for (const Text& h : heads) {
                std::vector<Text> same;
                for (const Text& o : heads)
                    if (std::abs(o.glyphs.y + o.glyphs.height / 2 - (h.glyphs.y + h.glyphs.height / 2)) <= 6) same.push_back(o);
                if (same.size() >= 2) {
                    line = same;
                    break;
                }
            }
            if (line.size() < 2) continue;
            auto below = [](const Text& c, const Text& h) {
                return c.glyphs.x <= h.glyphs.x + h.glyphs.width + 8 && c.glyphs.x + c.glyphs.width >= h.glyphs.x - 8;
            };
            // A header line: most of its captions stand over cells.
            size_t over = 0;
            for (const Text& h : line)
                over += std::any_of(cells.begin(), cells.end(), [&](const Text& c) { return below(c, h); }) ? 1 : 0;
            if (over * 2 < line.size() + 1) continue;
            // A cell the list shows (not scrolled out of it).
            for (const Text& c : cells) {
                // A row's button (its 申请) heads no column.
                bool button = false;
                for (auto* p = c.o->parent(); p && p != &d; p = p->parent()) button |= dynamic_cast<const VzButton*>(p) != nullptr;
                if (button || !cellShown(d, *c.o)) continue;
                if (std::any_of(line.begin(), line.end(), [&](const Text& h) { return below(c, h); })) continue;
                std::string caps;
                for (const Text& h : line)
                    caps += " " + static_cast<const platform::TextField*>(h.o)->text() + " " + std::to_string(int(h.glyphs.x)) + ".." +
                            std::to_string(int(h.glyphs.x + h.glyphs.width));
                out.push_back("cell under no caption of its column: " + what(*c.o, c.key) + " at x " + std::to_string(int(c.glyphs.x)) +
                              ".." + std::to_string(int(c.glyphs.x + c.glyphs.width)) + ", captions" + caps);
            }
        }
        return out;
    }

    // Two screens over each other: a picture or text of the screen below
    // (the HUD, the screen a dialog opens from) that a picture of the one
    // above covers in part, so that what shows of it reads wrong (a frame's
    // value cut by a glass, a button's edge under a notice's). Each is named
    // once, by the control it belongs to.
    static std::vector<std::string> partlyUnder(const VzDialog& below, const std::string& belowName, const VzDialog& above,
                                                const std::string& aboveName) {
        std::vector<std::pair<std::string, platform::Rectangle>> covers;
        walk(above, [&](const Obj& o, const std::string& key) {
            const auto* i = dynamic_cast<const platform::Image*>(o.get());
            if (!i || !i->texture() || !shown(o.get())) return;
            const auto b = o->getBounds(nullptr);
            // The modal cover spans the stage: it dims, it hides nothing.
            if (b.width >= VzUIManager::UIStageWidth && b.height >= VzUIManager::UIStageHeight) return;
            covers.emplace_back(key + " [" + i->texture()->name() + "]", b);
        });
        std::vector<std::string> out;
        std::set<const platform::DisplayObject*> named;
        walk(below, [&](const Obj& o, const std::string& key) {
            if (!shown(o.get())) return;
            // A faint picture (the joystick's ghost) reads no value.
            float alpha = 1;
            for (const platform::DisplayObject* p = o.get(); p; p = p->parent()) alpha *= p->alpha();
            if (alpha < 0.5f) return;
            platform::Rectangle b;
            if (const auto* t = dynamic_cast<const platform::TextField*>(o.get()); t && !t->text().empty()) {
                const auto tb = t->textBounds();
                const auto p0 = t->localToGlobal({tb.x, tb.y}), p1 = t->localToGlobal({tb.x + tb.width, tb.y + tb.height});
                b = {p0.x, p0.y, p1.x - p0.x, p1.y - p0.y};
            } else if (const auto* i = dynamic_cast<const platform::Image*>(o.get()); i && i->texture()) {
                b = o->getBounds(nullptr);
            } else {
                return;
            }
            if (b.width <= 0 || b.height <= 0 || (b.width >= VzUIManager::UIStageWidth && b.height >= VzUIManager::UIStageHeight))
                return;
            const platform::DisplayObject* owner = o.get();
            for (auto* p = o->parent(); p && p != &below; p = p->parent())
                if (dynamic_cast<const VzComponent*>(p)) {
                    owner = p;
                    break;
                }
            // Wholly under one of them: hidden, as it should be.
            if (std::any_of(covers.begin(), covers.end(), [&](const auto& c) {
                    return b.x >= c.second.x - 3 && b.y >= c.second.y - 3 && b.x + b.width <= c.second.x + c.second.width + 3 &&
                           b.y + b.height <= c.second.y + c.second.height + 3;
                }))
                return;
            for (const auto& [ck, c] : covers) {
                const auto r = b.intersection(c);
                if (r.width <= 3 || r.height <= 3 || !named.insert(owner).second) continue;
                out.push_back(belowName + "'s " + what(*o, key) + " " + rect(b) + " partly under " + aboveName + "'s " + ck + " " +
                              rect(c) + " at " + rect(r));
            }
        });
        return out;
    }

    // The slot of a dialog a pick is checked on: of the slots that show an
    // item and take a tap on the screen, the first that also shows a text
    // (a count, a "+N", where a mark would hide most), else the first.
    static itembox* firstItemSlot(VzDialog& d) {
        itembox* first = nullptr;
        itembox* texted = nullptr;
        walk(d, [&](const Obj& o, const std::string&) {
            auto* box = dynamic_cast<itembox*>(o.get());
            if (texted || !box || !box->hasItem() || !shown(box) || !reachable(box)) return;
            const platform::Point c = box->localToGlobal({box->width() / 2, box->height() / 2});
            if (c.x < 0 || c.y < 0 || c.x >= VzUIManager::UIStageWidth || c.y >= VzUIManager::UIStageHeight) return;
            if (!first) first = box;
            walk(*box, [&](const Obj& t, const std::string&) {
                const auto* f = dynamic_cast<const platform::TextField*>(t.get());
                if (!texted && f && !f->text().empty() && shown(f)) texted = box;
            });
        });
        return texted ? texted : first;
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
        std::vector<std::pair<std::string, Obj>> texts, pictures;
        std::vector<std::pair<std::string, itembox*>> slots;
        // The order things are drawn in (a later one over an earlier one).
        std::map<const platform::DisplayObject*, size_t> drawOrder;
        walk(d, [&](const Obj& o, const std::string& key) {
            keys[o.get()] = key;
            drawOrder[o.get()] = drawOrder.size();
            if (!shown(o.get())) return;
            const auto box = o->getBounds(&d);
            const auto onStage = o->getBounds(nullptr);
            // The modal cover under a dialog spans the stage: no fault.
            const bool cover = onStage.width >= VzUIManager::UIStageWidth && onStage.height >= VzUIManager::UIStageHeight;
            const bool drawn = !dynamic_cast<const platform::DisplayObjectContainer*>(o.get());
            // Slid wholly off the screen (a folded side panel): not seen.
            const bool offStage = onStage.x + onStage.width <= 0 || onStage.y + onStage.height <= 0 ||
                                  onStage.x >= VzUIManager::UIStageWidth || onStage.y >= VzUIManager::UIStageHeight;
            if (drawn && !cover && !offStage && box.width > 0 && box.height > 0 && !clipped(o.get(), &d) && !title(d, *o) &&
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
            if (control(*o) && reachable(o.get()) && !offStage) controls.emplace_back(key, o);
            // A text wider than its box.
            if (auto* t = dynamic_cast<platform::TextField*>(o.get())) {
                if (!t->text().empty() && !t->wordWrap() && t->autoSize() == platform::TextAutoSize::None &&
                    t->width() > 0 && t->textBounds().width > t->width() + 1)
                    out.push_back("text wider than its box: " + what(*o, key) + " " + std::to_string(int(t->textBounds().width)) +
                                  " > " + std::to_string(int(t->width())));
            }
            // A wrapped text taller than its box runs over what lies below.
            if (auto* t = dynamic_cast<platform::TextField*>(o.get())) {
                if (!t->text().empty() && t->wordWrap() && t->autoSize() == platform::TextAutoSize::None && t->height() > 0 &&
                    t->textBounds().height > t->height() + 2 && !clipped(o.get(), &d))
                    out.push_back("wrapped text taller than its box: " + what(*o, key) + " " +
                                  std::to_string(int(t->textBounds().height)) + " > " + std::to_string(int(t->height())));
            }
            if (auto* t = dynamic_cast<platform::TextField*>(o.get()); t && !t->text().empty()) texts.emplace_back(key, o);
            if (auto* i = dynamic_cast<platform::Image*>(o.get()); i && i->texture()) pictures.emplace_back(key, o);
            if (auto* box = dynamic_cast<itembox*>(o.get())) slots.emplace_back(key, box);
            // An item slot shows its frame picture.
            if (auto* box = dynamic_cast<itembox*>(o.get()); box && !box->bgName().empty() && box->backgroundImage() &&
                                                            !box->backgroundImage()->texture())
                out.push_back("item slot without its frame picture: " + key + " \"" + box->bgName() + "\"");
            // A control or a slot stays on the plate it stands on (the
            // picture of the nearest holder below the dialog that draws one
            // under most of it), clipped or not; a slot also inside the
            // plate's border (its nine-slice edge), which it would cover.
            if (auto* kid = dynamic_cast<VzComponent*>(o.get()); kid && (control(*o) || dynamic_cast<itembox*>(o.get()))) {
                const bool slot = dynamic_cast<itembox*>(o.get()) != nullptr;
                // What the child draws: a slot its frame picture, a control
                // its own background.
                std::vector<platform::Rectangle> drawnBoxes;
                if (auto* box = dynamic_cast<itembox*>(o.get())) {
                    if (const auto* bg = box->backgroundImage(); bg && bg->texture() && shown(bg)) drawnBoxes.push_back(bg->getBounds(&d));
                } else if (auto* button = dynamic_cast<VzButton*>(o.get())) {
                    // A button draws the picture of its state, at that picture's size.
                    if (const auto& body = button->body(); body && body->texture() && shown(body.get()))
                        drawnBoxes.push_back(body->getBounds(&d));
                } else {
                    for (const auto& piece : kid->bgImages())
                        if (piece && piece->texture() && piece->parent() && shown(piece.get())) drawnBoxes.push_back(piece->getBounds(&d));
                }
                const VzComponent* plate = nullptr;
                const platform::Image* platePicture = nullptr;
                for (auto* p = o->parent(); p && p != &d && !plate && !drawnBoxes.empty(); p = p->parent())
                    if (const auto* pk = dynamic_cast<const VzComponent*>(p); pk && pk->width() > 0 && pk->height() > 0)
                        for (const auto& piece : pk->bgImages())
                            if (piece && piece->texture() && piece->parent() && shown(piece.get())) {
                                const auto on = piece->getBounds(&d).intersection(drawnBoxes.front());
                                if (on.width * on.height * 2 < drawnBoxes.front().width * drawnBoxes.front().height) continue;
                                plate = pk;
                                platePicture = piece.get();
                                break;
                            }
                // What a scroll area or a clip between them cuts away is not drawn.
                if (plate)
                    for (auto* p = o->parent(); p && p != plate; p = p->parent())
                        if (const auto* k2 = dynamic_cast<const VzComponent*>(p); p->clipRect() || (k2 && k2->isTouchSheet())) {
                            const platform::Rectangle c = p->clipRect() ? *p->clipRect() : platform::Rectangle{0, 0, k2->width(), k2->height()};
                            const auto c0 = d.globalToLocal(p->localToGlobal({c.x, c.y}));
                            const auto c1 = d.globalToLocal(p->localToGlobal({c.x + c.width, c.y + c.height}));
                            for (auto& b : drawnBoxes) b = b.intersection({c0.x, c0.y, c1.x - c0.x, c1.y - c0.y});
                        }
                std::erase_if(drawnBoxes, [](const platform::Rectangle& b) { return b.width <= 3 || b.height <= 3; });
                if (plate) {
                    platform::Rectangle inner = platePicture->getBounds(&d);
                    // A panel that holds the slot alone and is hardly larger
                    // is the slot's own frame plate, drawn under it.
                    int boxes = 0;
                    walk(*plate, [&](const Obj& c, const std::string&) { boxes += dynamic_cast<const itembox*>(c.get()) ? 1 : 0; });
                    const bool framePlate = slot && boxes == 1 && plate->width() <= 1.5f * kid->width() && plate->height() <= 1.5f * kid->height();
                    if (framePlate) drawnBoxes.clear();
                    if (slot && plate->m_BgStar.rfind('#', 0) == 0) {
                        float g[4] = {0, 0, 0, 0};
                        std::sscanf(plate->m_BgStar.c_str() + 1, "%f,%f,%f,%f", &g[0], &g[1], &g[2], &g[3]);
                        const float tw = platePicture->texture()->width(), th = platePicture->texture()->height();
                        // The rim lies in the outer units of the slice's edge
                        // (its rounded corner and border line): at most 8.
                        const float bx = std::min({g[0], tw - g[0] - g[2], 8.0f}), by = std::min({g[1], th - g[1] - g[3], 8.0f});
                        inner = {inner.x + bx, inner.y + by, inner.width - 2 * bx, inner.height - 2 * by};
                    }
                    for (const auto& b : drawnBoxes)
                        if (b.x < inner.x - 2 || b.y < inner.y - 2 || b.x + b.width > inner.x + inner.width + 2 ||
                            b.y + b.height > inner.y + inner.height + 2) {
                            out.push_back(std::string(slot ? "slot over its plate's border: " : "outside the plate it stands on: ") +
                                          what(*o, key) + " " + rect(b) + " on " + keys[plate] + " " + rect(inner));
                            break;
                        }
                }
            }
            // A running animation shows a picture (a chosen job's ring, a
            // glow): one that plays nothing leaves its state unseen.
            if (auto* a = dynamic_cast<VzAnimation*>(o.get()); a && a->running() && (!a->frameImage() || !a->frameImage()->texture()))
                out.push_back("animation running without a picture: " + key + " [" + a->m_BgName + "]");
            auto* k = dynamic_cast<VzComponent*>(o.get());
            // A control's own background stays inside its frame.
            if (k && k->width() > 0 && k->height() > 0 && !clipped(o.get(), &d))
                for (const auto& piece : k->bgImages()) {
                    if (!piece || !piece->texture() || !piece->isInside(k) || !shown(piece.get())) continue;
                    const auto pb = piece->getBounds(k);
                    if (pb.x < -2 || pb.y < -2 || pb.x + pb.width > k->width() + 2 || pb.y + pb.height > k->height() + 2)
                        out.push_back("background drawn past its frame: " + what(*o, key) + " " + rect(pb) + " in " +
                                      std::to_string(int(k->width())) + "x" + std::to_string(int(k->height())));
                }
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
        // A text's drawn glyphs lie either wholly on a picture or off it: a
        // picture of another control (one the text is not inside: a badge, a
        // neighbour's plate) over part of them hides that part or is hidden.
        // Only what shares a clipping area is compared (a scrolled list's
        // rows are cut at its edge).
        auto clipOf = [&](const platform::DisplayObject* o) -> const platform::DisplayObject* {
            for (auto* p = o->parent(); p && p != &d; p = p->parent()) {
                if (p->clipRect()) return p;
                if (const auto* k = dynamic_cast<const VzComponent*>(p); k && k->isTouchSheet()) return p;
            }
            return &d;
        };
        auto ownerOf = [&](const platform::DisplayObject* pic) -> const platform::DisplayObject* {
            for (auto* p = pic->parent(); p && p != &d; p = p->parent())
                if (dynamic_cast<const VzComponent*>(p)) return p;
            return &d;
        };
        for (const auto& [tk, t] : texts) {
            const auto* field = static_cast<const platform::TextField*>(t.get());
            const auto tb = field->textBounds();
            const auto a = d.globalToLocal(t->localToGlobal({tb.x, tb.y}));
            const auto b = d.globalToLocal(t->localToGlobal({tb.x + tb.width, tb.y + tb.height}));
            const platform::Rectangle glyphs{a.x, a.y, b.x - a.x, b.y - a.y};
            if (glyphs.width <= 0 || glyphs.height <= 0) continue;
            for (const auto& [pk, p] : pictures) {
                const auto* owner = ownerOf(p.get());
                if (owner == &d || t->isInside(owner) || clipOf(p.get()) != clipOf(t.get())) continue;
                const auto pb = p->getBounds(&d);
                const auto r = glyphs.intersection(pb);
                if (r.width <= 3 || r.height <= 3) continue;
                const bool under = glyphs.x >= pb.x - 3 && glyphs.y >= pb.y - 3 && glyphs.x + glyphs.width <= pb.x + pb.width + 3 &&
                                   glyphs.y + glyphs.height <= pb.y + pb.height + 3;
                if (!under)
                    out.push_back("text partly under a picture: " + pk + " [" + static_cast<const platform::Image*>(p.get())->texture()->name() +
                                  "] over " + what(*t, tk) + " at " + rect(r));
            }
        }
        // A count and a badge inside the same control: a picture drawn over
        // part of a text's glyphs that is none of the text's own plates (the
        // backgrounds of the controls it stands in, a slot's item icon): a
        // tick or corner mark hides part of the count.
        for (const auto& [tk, t] : texts) {
            const auto glyphs = glyphsOf(d, static_cast<const platform::TextField&>(*t));
            if (glyphs.width <= 0 || glyphs.height <= 0) continue;
            for (const auto& [pk, p] : pictures) {
                const auto* owner = ownerOf(p.get());
                if (owner == &d || !t->isInside(owner) || clipOf(p.get()) != clipOf(t.get())) continue;
                if (plateOf(*t, *p) || drawOrder[p.get()] < drawOrder[t.get()]) continue;
                const auto pb = p->getBounds(&d);
                const auto r = glyphs.intersection(pb);
                // A text that stands wholly on the picture is written on it
                // (a button's caption on its face, a count on its icon).
                const bool on = glyphs.x >= pb.x - 3 && glyphs.y >= pb.y - 3 && glyphs.x + glyphs.width <= pb.x + pb.width + 3 &&
                                glyphs.y + glyphs.height <= pb.y + pb.height + 3;
                if (r.width > 3 && r.height > 3 && !on && inksIn(d, static_cast<const platform::Image&>(*p), r))
                    out.push_back("count under a badge: " + pk + " [" + static_cast<const platform::Image*>(p.get())->texture()->name() +
                                  "] and " + what(*t, tk) + " at " + rect(r));
            }
        }
        for (const std::string& f : columnFaults(d, texts)) out.push_back(f);
        for (const std::string& f : slotFaults(d, slots)) out.push_back(f);
        for (const auto& [key, o] : outside)
            out.push_back("outside the frame " + rect(frameBox) + ": " + what(*o, key) + " at " + rect(o->getBounds(&d)));
        // Touchable controls over each other (a control inside another is one control).
        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const auto& [ka, a] = controls[i];
                const auto& [kb, b] = controls[j];
                if (a->isInside(b.get()) || b->isInside(a.get())) continue;
                // A control is touched within its own frame (its bounds
                // also take in hidden children: a slot's count label).
                auto frameOf = [&](const Obj& o) {
                    const auto* k = dynamic_cast<const VzComponent*>(o.get());
                    if (!k || k->width() <= 0 || k->height() <= 0) return o->getBounds(&d);
                    const auto p0 = d.globalToLocal(o->localToGlobal({0, 0}));
                    const auto p1 = d.globalToLocal(o->localToGlobal({k->width(), k->height()}));
                    return platform::Rectangle{p0.x, p0.y, p1.x - p0.x, p1.y - p0.y};
                };
                const auto r = frameOf(a).intersection(frameOf(b));
                if (r.width > 2 && r.height > 2)
                    out.push_back("controls overlap: " + what(*a, ka) + " and " + what(*b, kb) + " over " + rect(r));
            }
        return out;
    }
};

// Dialogs that read no message of their own, so that neither a road nor a
// fill gives them one, with what fills them instead.
struct NoMessage {
    const char* dialog;
    const char* reason;
};
const NoMessage kNoMessage[] = {
    {"ActiveTipDialog", "the timed activity's tip: the HUD's tip icon hands it the row of the activity table it offers"},
    {"ActivityDetailDialog", "an activity's details: a tap on a row of the activity list hands it that row of the activity table"},
    {"CanghaiShopDialog", "the sea event's shop: its goods are the sample strings' list"},
    {"Dailydecision", "the daily dungeon's confirmation: the dungeon list's script call names the dungeon; its texts are the sample strings'"},
    {"GMDialog", "the game master's form: its fields are what the player types"},
    {"activenpcNormalDialog", "the guild activity NPC's panel: its texts are the NPC row's; the server only marks a guild that has entered"},
    {"auxiliaryDialog", "the auto-play settings: the player's own saved record"},
    {"bossChallengeDialog_private", "the personal boss page of the boss hall: built by the boss hall's tab, filled by its messages"},
    {"characterDialog", "the hero's equipment: the worn items the player's state brings (the roads' bag and equipment messages)"},
    {"comingsoondialog", "the next feature's preview: the sample table's row for the player's level"},
    {"expaddedialog", "the experience orb: the player's experience changes (the player's state)"},
    {"forgingDialog", "the forge: the item the player puts in from the bag (the player's state), then the answers to its calls"},
    {"godwingSp", "the wing's unlock splash: a bar that fills by itself, then opens the wing dialog"},
    {"guildDialog_page2", "the guild list page: built by the guild dialog's tab, filled by the guild list messages"},
    {"mainiconalertdialog", "the pending invitations: the HUD's invitation icons hand it their queue"},
    {"otherEqinfoDialog", "another player's equipment: opened only by the answer to the player's own request"},
    {"transfermanDialog", "the teleporter: its destinations are the sample table's list"},
    {"vvVipDialog", "the membership page: a web page in a web view (none on the desktop)"},
    {"zhuanshengsdialog", "the rebirth hall's side panel: three texts of its NPC row"},
    {"zqhchengzhu", "the castle lord's picture: the lord's look the castle panel hands it"},
    {"zqhmobaiexp", "the worship offer: its costs are the sample strings'"},
};

bool readsNoMessage(const std::string& name) {
    for (const NoMessage& u : kNoMessage)
        if (name == u.dialog) return true;
    return false;
}

// Dialogs that do not show when opened by name alone, with the reason.
struct Unopened {
    const char* dialog;
    const char* reason;
};
const Unopened kUnopened[] = {
    {"", ""},
};

bool unopenedWithReason(const std::string& name) {
    for (const Unopened& u : kUnopened)
        if (*u.dialog && name == u.dialog) return true;
    return false;
}

// The roads' messages that close a dialog as they should, so that it is
// checked as it stood before them: the dialog, the road ("" any), the
// message's number and its text's start, the reason. Any other message that
// closes a dialog is a fault.
struct Closer {
    const char* dialog;
    const char* road;
    int number;
    const char* text;
    const char* reason;
};
const Closer kClosers[] = {
    {"BossTreasureDialog", "refine", 2329, "opendialog`BossTreasureDialog`1+", "the dig's result shows what was found in its place"},
    {"KfyzMatching", "war", 2329, "opendialog`control`63+2+", "a match found ends the waiting"},
    {"businessDialog", "trade", 1031, "", "the trade completes"},
    {"guildDialog", "desktop", 10795, "", "a player with no guild gets the list of guilds to join instead"},
    {"guildDialog", "alliance", 10795, "", "as on the desktop road"},
    {"npcdialog", "", 2309, "", "an NPC with a feature of its own opens that feature's panel in the talk's place"},
    {"youlitaskdialog", "repeatables", 2329, "opendialog`youlitaskdialog`2", "the handed-in trip slides its panel out"},
    {"weektaskdialog", "repeatables", 2329, "opendialog`weektaskdialog`2", "the handed-in weekly task slides its panel out"},
};

const Closer* listedCloser(const std::string& dialog, const std::string& road, int number, const std::string& text) {
    for (const Closer& c : kClosers)
        if (dialog == c.dialog && (!*c.road || road == c.road) && number == c.number && text.rfind(c.text, 0) == 0)
            return &c;
    return nullptr;
}

// What the server sends before a dialog can show: the dialog, the reason and
// the state.
struct Before {
    const char* dialog;
    const char* reason;
    std::function<void(MainPlayer&)> state;
};
// The player's equipment strengthened once, as the forging road leaves it:
// its slots show "+1" where a picked slot's mark stands.
void strengthenedOnce(MainPlayer&) {
    for (const auto* items : {&bag::m_cAllItemMap, &client::characterDialog::getEquipArr()})
        for (const auto& it : items->values())
            if (it && it->baseType() == stItem::ITEM_TYPE_EQUIP && it->btStrengCount == 0) it->btStrengCount = 1;
}
const Before kBefore[] = {
    {"comingsoondialog", "the preview exists for the levels the sample table names (10 and 20); at others it closes",
     [](MainPlayer& p) { p.m_nLevel = 10; }},
    {"forgingDialog", "the forging road's strengthened equipment", strengthenedOnce},
    {"XilianDialog", "the refine road's equipment, strengthened on the forging road", strengthenedOnce},
    {"businessDialog", "the trade road's equipment, strengthened on the forging road", strengthenedOnce},
};

// The tab button of a dialog's tab control with that index.
Obj tabButton(const platform::DisplayObject& node, int index) {
    const auto* c = dynamic_cast<const platform::DisplayObjectContainer*>(&node);
    if (!c) return nullptr;
    for (const auto& child : c->children()) {
        if (const auto* b = dynamic_cast<const VzTabButton*>(child.get()); b && b->tabidx() == index) return child;
        if (auto found = tabButton(*child, index)) return found;
    }
    return nullptr;
}
Obj tabButton(VzDialog& d, int tab, int index) {
    auto t = d.getTab(tab);
    return t ? tabButton(*t, index) : nullptr;
}

// Other states a player reaches with a tap (a folded panel, another page):
// the dialog, the state's name and what is tapped.
struct Fold {
    const char* dialog;
    const char* state;
    std::function<Obj(VzDialog&)> target;
};
const Fold kFolds[] = {
    {"ActRankInfoDialog", "folded", [](VzDialog& d) -> Obj { return d.getButton(ActRankInfoDialog::SLIDE); }},
    {"treasuredialog", "warehouse", [](VzDialog& d) { return tabButton(d, client::treasuredialog::TAB, 1); }},
};

TEST_F(LayoutCheck, EveryDialogFilledAsOnTheRoadsShowsASaneLayout) {
    std::vector<std::string> faults;
    std::string all;
    auto report = [&](const std::string& name, VzDialog& d) {
        // A dialog's exceptions hold in each of its states ("bag (a slot picked)").
        const std::string dialog = name.substr(0, name.find(" ("));
        for (const std::string& f : check(d)) {
            const bool ok = excepted(dialog, f);
            all += (ok ? "  (excepted) " : "  ") + name + ": " + f + "\n";
            if (!ok) faults.push_back(name + ": " + f);
        }
    };
    const std::vector<std::string> names = dialogNames();
    // Every dialog gets the messages a server sends it (the roads' or the
    // test server's fills), unless it reads none of its own.
    {
        const auto filled = filledOnTheRoads();
        for (const std::string& n : names)
            if (!filled.count(n) && !readsNoMessage(n)) faults.push_back(n + ": no road message and no fill reaches it; its rows stay empty");
        for (const NoMessage& u : kNoMessage)
            if (filled.count(u.dialog)) faults.push_back(std::string(u.dialog) + ": listed as reading no message, but messages fill it");
    }
    std::set<const Closer*> used;
    for (const std::string& name : names) {
        const int level = me->m_nLevel;
        // What a state before the dialog changed in the bag goes back once
        // the dialog was checked.
        struct Strengths {
            std::vector<std::pair<std::shared_ptr<stItem>, int>> kept;
            Strengths() {
                for (const auto* items : {&bag::m_cAllItemMap, &client::characterDialog::getEquipArr()})
                    for (const auto& it : items->values())
                        if (it) kept.emplace_back(it, it->btStrengCount);
            }
            ~Strengths() {
                for (const auto& [it, n] : kept) it->btStrengCount = n;
            }
        } strengths;
        for (const Before& b : kBefore)
            if (name == b.dialog) b.state(*me);
        auto d = open(name);
        me->m_nLevel = level;
        for (const RoadMessage* m : closedBy) {
            all += "  " + name + ": closed by " + m->road + "'s " + std::to_string(m->number) + " " + m->text.substr(0, 40) + "\n";
            const Closer* listed = listedCloser(name, m->road, m->number, m->text);
            used.insert(listed);
            if (!listed)
                faults.push_back(name + ": closed by the " + m->road + " road's message " + std::to_string(m->number) + " " +
                                 m->text.substr(0, 60));
        }
        if (!d || !shown(d.get())) {
            if (!unopenedWithReason(name)) faults.push_back(name + ": does not show when opened with the roads' messages");
            closeAllBut(nullptr);
            continue;
        }
        report(name, *d);
        for (const Fold& f : kFolds) {
            if (name != f.dialog) continue;
            auto b = f.target(*d);
            if (!b || !shown(b.get())) {
                faults.push_back(name + ": nothing shown to tap for its " + f.state + " state");
                continue;
            }
            const platform::Point c = b->localToGlobal({b->width() / 2, b->height() / 2});
            tap(c.x, c.y);
            for (int i = 0; i < 60; ++i) frame();
            report(name + " (" + f.state + ")", *d);
        }
        // A slot the player picks: the first shown slot that holds an item,
        // tapped through the stage, and the dialog checked again with what
        // the pick shows in it (its selection mark).
        if (itembox* slot = firstItemSlot(*d)) {
            const platform::Point c = slot->localToGlobal({slot->width() / 2, slot->height() / 2});
            tap(c.x, c.y);
            for (int i = 0; i < 60; ++i) frame();
            all += "  " + name + ": a slot picked, item " + slot->getStitem().getItemId() + "\n";
            if (shown(d.get())) report(name + " (a slot picked)", *d);
        }
        closeAllBut(nullptr);
    }
    for (const Unopened& u : kUnopened)
        if (*u.dialog && std::find(names.begin(), names.end(), u.dialog) == names.end())
            faults.push_back(std::string(u.dialog) + ": listed as not opening but no longer registered");
    for (const Closer& c : kClosers)
        if (!used.count(&c))
            faults.push_back(std::string(c.dialog) + ": listed as closed by the " + (*c.road ? c.road : "any") + " road's " +
                             std::to_string(c.number) + " " + c.text + " but it was not");
    if (const char* path = std::getenv("LAYOUT_CHECK_OUT")) std::ofstream(path) << all;
    std::string text;
    for (const auto& f : faults) text += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " layout faults:" << text;
}

// The screens that are not in the dialog table, each shown with its sample
// atlas and filled with what the roads gave it: the login and its server
// list (the web service's list), role selection (the account's roles),
// creation, the loading screen, the notice, an alert box and the item
// tooltip (a tap on a filled bag slot).
TEST_F(LayoutCheck, TheScreensBeforeTheMapThePromptsAndTheTooltipShowASaneLayout) {
    auto showing = [&](const std::shared_ptr<VzDialog>& d) -> std::shared_ptr<VzDialog> {
        if (!d) return nullptr;
        showWithPictures(*d);
        for (int i = 0; i < 5; ++i) frame();
        return d;
    };
    auto serverList = [&] {
        auto& d = NewselectserverDialog::getme();
        for (const std::string& a : roadAnswers("NewselectserverDialog")) d.onServerListAnswer(a, true);
        return NewselectserverDialog::instance;
    };
    const std::vector<std::pair<std::string, std::function<std::shared_ptr<VzDialog>()>>> screens = {
        {"login", [&] { return showing(serverList()); }},
        {"server list",
         [&] {
             auto d = showing(serverList());
             if (d) NewselectserverDialog::getme().openServerList();
             for (int i = 0; i < 5; ++i) frame();
             return d;
         }},
        {"role selection",
         [&] {
             selectrole::getme();
             replayRoadMessages("selectrole");
             return showing(selectrole::instance);
         }},
        {"role creation", [&] { return showing((createhero::getme(), createhero::instance)); }},
        {"loading screen",
         [&] {
             auto d = showing((loadmap::getme(), loadmap::instance));
             loadmap::getme().startloading();
             loadmap::getme().setValue(40);
             frame();
             return d;
         }},
        {"notice",
         [&] {
             // Over the login screen it opens from.
             showing(serverList());
             for (const std::string& a : roadAnswers("noticedialog")) NewselectserverDialog::onNoticeAnswer(a);
             return showing((noticedialog::getme(), noticedialog::instance));
         }},
        {"alert box",
         [&] {
             alertdialogmanager::setAlertDialog(nullptr, "背包已满，请整理后再领取", "确 定");
             return showing(alertdialogmanager::dialog);
         }},
        {"item tooltip",
         [&]() -> std::shared_ptr<VzDialog> {
             auto b = open("bag");
             if (!b) return nullptr;
             std::shared_ptr<itembox> slot;
             walk(*b, [&](const Obj& o, const std::string&) {
                 if (auto box = std::dynamic_pointer_cast<itembox>(o); !slot && box && box->hasItem() && shown(box.get()))
                     slot = box;
             });
             if (!slot) return nullptr;
             const platform::Point c = slot->localToGlobal({slot->width() / 2, slot->height() / 2});
             tap(c.x, c.y);
             for (int i = 0; i < 5; ++i) frame();
             return itemshowpanel::instance ? showing(itemshowpanel::instance) : nullptr;
         }},
    };
    std::vector<std::string> faults;
    for (const auto& [name, make] : screens) {
        auto d = make();
        if (!d || !shown(d.get())) faults.push_back(name + ": does not show");
        else
            for (const std::string& f : check(*d))
                if (!excepted(name, f)) faults.push_back(name + ": " + f);
        // A screen over the one it opens from leaves none of it half covered.
        if (d && shown(d.get()) && d != NewselectserverDialog::instance && NewselectserverDialog::instance &&
            shown(NewselectserverDialog::instance.get()))
            for (const std::string& f : partlyUnder(*NewselectserverDialog::instance, "login", *d, name)) faults.push_back(f);
        closeAllBut(nullptr);
        for (auto* s : {static_cast<VzDialog*>(NewselectserverDialog::instance.get()), static_cast<VzDialog*>(selectrole::instance.get()),
                        static_cast<VzDialog*>(createhero::instance.get()), static_cast<VzDialog*>(loadmap::instance.get()),
                        static_cast<VzDialog*>(noticedialog::instance.get()), static_cast<VzDialog*>(itemshowpanel::instance.get())})
            if (s) s->Close();
    }
    std::string text;
    for (const auto& f : faults) text += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " layout faults:" << text;
}

// The HUD as the player sees it on the map: drawn with its pictures and
// filled with what the server sends it as the player enters the world (the
// top icons and their unlocks, the quest tracker's rows, the chat strip,
// the level and the frames' values), then checked by the same rules.
TEST_F(LayoutCheck, TheHudFilledAsOnTheRoadsShowsASaneLayout) {
    // The guide starts as in a client just started: an earlier case of the
    // same process may have chosen its task already.
    guildManager::reset();
    auto& h = hud();
    showWithPictures(h);
    replayRoadMessages("control");
    for (int i = 0; i < 60; ++i) frame();
    // Filled as on the road: the tracker holds the tasks in hand, the top
    // icon bar its icons, the chat strip its lines.
    EXPECT_GE(h.m_cQuestPanel.rows().size(), 2u);
    EXPECT_TRUE(h.hasIcon(6) && h.iconShown(6));
    size_t lines = 0;
    walk(*h.getComponent(411), [&](const Obj& o, const std::string&) {
        if (auto* t = dynamic_cast<platform::TextField*>(o.get()); t && !t->text().empty() && shown(o.get())) ++lines;
    });
    EXPECT_GE(lines, 2u) << "the chat strip's lines";
    // The hand-in's new main quest starts the sample guide's step: its
    // arrow hangs on the hang-up button and is checked with the HUD.
    EXPECT_TRUE(guildManager::isGuiding);
    EXPECT_TRUE(guildPluge::exists() && guildPluge::Instance().parent() == h.getButton(33).get() &&
                shown(&guildPluge::Instance()))
        << "the guide's arrow on the hang-up button";
    std::vector<std::string> faults;
    std::string all;
    auto report = [&](const std::string& state) {
        for (const std::string& f : check(h)) {
            const bool ok = excepted("control", f);
            all += (ok ? "  (excepted) " : "  ") + state + f + "\n";
            if (!ok) faults.push_back(state + f);
        }
    };
    report("");
    // The menus the column's buttons open (strengthen, social) stand over
    // the HUD: each is checked open, the road's alert answered first.
    alertdialogmanager::reset();
    frame();
    for (const auto& [id, menu, state] : {std::tuple{15, 186, "strengthen menu open: "}, std::tuple{16, 190, "social menu open: "}}) {
        ASSERT_TRUE(stageTap(h.getButton(id)));
        for (int i = 0; i < 10; ++i) frame();
        ASSERT_TRUE(shown(h.getComponent(menu).get())) << state;
        report(state);
        ASSERT_TRUE(stageTap(h.getButton(id)));
        frame();
    }
    if (const char* path = std::getenv("LAYOUT_CHECK_HUD_OUT")) std::ofstream(path) << all;
    std::string text;
    for (const auto& f : faults) text += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " layout faults on the HUD:" << text;
}

// The side panels a map's HUD mode opens (the fight display, the activity
// panels, the dungeon and rank panels) stand over the HUD while it stays in
// play: on every map of the sample mode table, the HUD filled as on the
// roads and holding a target, no picture or text of the HUD lies partly
// under a panel's picture.
TEST_F(LayoutCheck, TheSidePanelsOfEveryMapModeLieClearOfTheHud) {
    auto& h = hud();
    showWithPictures(h);
    replayRoadMessages("control");
    for (int i = 0; i < 60; ++i) frame();
    std::vector<int> maps;
    {
        std::ifstream in(std::filesystem::path(CLIENT_TEST_SOURCE_DIR) / "assets/src/config/tables/clientdb_mapui_config.tsv");
        std::string line;
        std::getline(in, line);
        while (std::getline(in, line)) {
            const auto a = line.find('\t'), b = line.find('\t', a + 1);
            if (a != std::string::npos && b != std::string::npos) maps.push_back(std::stoi(line.substr(a + 1, b - a - 1)));
        }
    }
    ASSERT_FALSE(maps.empty());
    closeAllBut(nullptr);
    const char* panels[] = {"active_duobaoinfo", "active_zhengfenginfo", "active_jianianhuainfo", "FBInfoDialog",
                            "ActRankInfoDialog", "CanghaiDialog", "KfyzFighting", "weizhibossinfoDialog"};
    std::vector<std::string> faults;
    size_t seen = 0;
    for (int map : maps) {
        const auto row = client::control::mapHudRow(map);
        if (!row || row->mapId == 0) continue;
        h.special_mapUI_Fun(row);
        // The event panels open a second after the mode.
        for (int i = 0; i < 90; ++i) frame();
        // A target chosen: its frame shows, as when the player taps one.
        h.getComponent(148)->setVisible(true);
        for (const char* name : panels) {
            auto d = client::hud::liveDialog(name);
            if (!d || !shown(d.get())) continue;
            for (int i = 0; i < 100 && d->isloading(); ++i) frame();
            ++seen;
            for (const std::string& f : partlyUnder(h, "HUD", *d, name)) faults.push_back(row->name + " (map " + std::to_string(map) + "): " + f);
        }
        h.getComponent(148)->setVisible(false);
        closeAllBut(nullptr);
    }
    EXPECT_GT(seen, 0u) << "no mode of the table opened a side panel";
    std::string text;
    for (const auto& f : faults) text += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " side panels over the HUD:" << text;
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
