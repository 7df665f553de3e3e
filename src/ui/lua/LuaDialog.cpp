/*
 * Runs a dialog whose controls are driven by text commands from scripts. OnScriptMsg cuts a
 * message into commands, and luaViewManager parses each one, finds its component and lets apply
 * carry it out. A panel grid feeds the commands of its cells back into luaViewManager, with other
 * separators so that the nested levels do not collide. Click commands store texts in handleLst,
 * and a tap sends those texts through LuaScript or closes the dialog. Every component keeps its
 * latest command as extend data, and onTap relies on it.
 */
#include "ui/lua/LuaDialog.h"

#include <charconv>

#include "component/SingleDialog.h"
#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzEdit.h"
#include "component/VzLabel.h"
#include "component/VzPanel.h"
#include "component/VzProgressBar.h"
#include "component/VzTabButton.h"
#include "component/VzTouchSheet.h"
#include "component/VzUIManager.h"
#include "platform/Log.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"

namespace client {

namespace {

constexpr const char* kTag = "LuaDialog";

// Empty fields are kept, so the result has one entry more than there are separators: "a**b" cut at
// '*' gives "a", "" and "b". Even an empty text gives one entry, which makes parts[0] valid for
// the callers, and the field counts they check include empty fields.
std::vector<std::string> cut(const std::string& s, char sep)
{
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        const size_t p = s.find(sep, from);
        out.push_back(s.substr(from, p == std::string::npos ? std::string::npos : p - from));
        if (p == std::string::npos) return out;
        from = p + 1;
    }
}

// A field that is absent or no number reads as 0.
int toInt(const std::string& s)
{
    const char* b = s.data();
    const char* e = b + s.size();
    while (b < e && *b == ' ') ++b;
    // from_chars accepts neither leading spaces nor a plus sign, so both are stepped over first.
    // The number is read as a double and then cut: "12.7" gives 12 and "-3.9" gives -3. Text after
    // the number is ignored.
    if (b < e && *b == '+') ++b;
    double d = 0;
    auto r = std::from_chars(b, e, d);
    if (r.ec != std::errc()) return 0;
    return static_cast<int>(d);
}

double toNumber(const std::string& s)
{
    const char* b = s.data();
    const char* e = b + s.size();
    if (b < e && *b == '+') ++b;
    // When from_chars fails it leaves d untouched, so text without a number gives 0. Unlike toInt
    // this keeps the fraction, which scales and bar values need.
    double d = 0;
    std::from_chars(b, e, d);
    return d;
}

// The first kit component with the layout id below `root`, itself excluded.
std::shared_ptr<VzComponent> findById(platform::DisplayObjectContainer& root, int id)
{
    for (int i = 0; i < root.numChildren(); ++i) {
        auto child = root.getChildAt(i);
        auto comp = std::dynamic_pointer_cast<VzComponent>(child);
        if (comp && comp->ID() == id) return comp;
        // The search also goes down through containers that are not kit components, so a control
        // wrapped in a plain container is still found.
        if (auto c = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(child))
            if (auto found = findById(*c, id)) return found;
    }
    return nullptr;
}

// The type in a command must match the real class of the component. The cast also accepts classes
// derived from the named one.
bool ofKind(int type, const std::shared_ptr<VzComponent>& c)
{
    switch (type) {
    case LuaDialog::BUTTON: return dynamic_cast<VzButton*>(c.get());
    case LuaDialog::LABEL: return dynamic_cast<VzLabel*>(c.get());
    case LuaDialog::ANIMATION: return dynamic_cast<VzAnimation*>(c.get());
    case LuaDialog::PANEL: return dynamic_cast<VzPanel*>(c.get());
    case LuaDialog::TABBUTTON: return dynamic_cast<VzTabButton*>(c.get());
    case LuaDialog::TOUCHSHEET: return dynamic_cast<VzTouchSheet*>(c.get());
    case LuaDialog::EDIT: return dynamic_cast<VzEdit*>(c.get());
    case LuaDialog::PROGRESSBAR: return dynamic_cast<VzProgressBar*>(c.get());
    default: return false; // no control kind
    }
}

} // namespace

LuaDialog* LuaDialog::getme(const std::string& name, const std::string& data, const std::string& localCXml)
{
    // The same name returns the open dialog as it is, and data and localCXml are then ignored.
    // Another name closes the open dialog first, so one script dialog is open at a time.
    if (instance && instance->curName == name) return instance.get();
    if (instance) instance->Close();
    auto d = std::make_shared<LuaDialog>();
    d->curName = name;
    // Registered under the class name, whatever the server calls it, so that
    // dialog script messages to "LuaDialog" find it.
    DialogLayout layout;
    if (!data.empty()) layout = DialogLayout{"LuaDialog", data};
    else layout = DialogLayout{.name = localCXml, .text = {}};
    return makeSingleDialog(instance, d, layout, "LuaDialog");
}

void LuaDialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    const std::vector<std::string> parts = cut(fields[0], '+');
    // Only the first field is read, and it must begin with "99". In "99+a+b" the commands are a
    // and b, run in that order.
    if (parts[0] != "99") return;
    // A command may close the dialog (a grid of a closed dialog is no use): keep it alive.
    auto keep = std::static_pointer_cast<LuaDialog>(shared_from_this());
    for (size_t i = 1; i < parts.size(); ++i) luaViewManager(parts[i]);
}

bool LuaDialog::parse(const std::string& text, bool inCell, ViewCommand& out)
{
    const std::vector<std::string> f = cut(text, inCell ? '&' : '$');
    // Exactly four fields are needed: component id, type, action and body. "3$1$2$10*20" gives id
    // 3, type 1, action 2 and the body "10*20". A body containing the separator makes a fifth
    // field and the command is refused.
    if (f.size() != 4) return false;
    out.comp_index = toInt(f[0]);
    out.comp_type = toInt(f[1]);
    out.comp_active = toInt(f[2]);
    out.comp_body = f[3];
    out.inCell = inCell;
    // Inside a grid the '*' already separates the cells, so a cell's command writes '#' in its
    // place: "10#20" becomes "10*20" and apply can treat both kinds alike.
    if (inCell)
        for (char& c : out.comp_body)
            if (c == '#') c = '*';
    return true;
}

std::shared_ptr<VzComponent> LuaDialog::find(const ViewCommand& c, VzComponent* cell)
{
    std::shared_ptr<VzComponent> comp;
    // Cells cloned from one template share their ids, so the search stays within the given cell.
    // It starts below the cell, so the cell panel itself cannot be addressed.
    if (cell) comp = findById(*cell, c.comp_index);
    else comp = getComponent(c.comp_index);
    if (!comp || !ofKind(c.comp_type, comp)) return nullptr;
    return comp;
}

void LuaDialog::luaViewManager(const std::string& text, VzComponent* cell)
{
    ViewCommand c;
    if (!parse(text, cell != nullptr, c)) {
        platform::logWarn(kTag, cell ? "【LuaDialog】:发生错误2！lua控制ui发生错误，发来的脚本无法编译"
                                     : "【LuaDialog】:发生错误1！lua控制ui发生错误，发来的脚本无法编译");
        return;
    }
    auto comp = find(c, cell);
    if (!comp) {
        platform::logWarn(kTag, "【LuaDialog】:发生错误！找不到相应的组件！(" + std::to_string(c.comp_index) + "," + std::to_string(c.comp_type) + ")");
        return;
    }
    // Stored before apply so that a click handler finds its id and body here. Each further command
    // for the component replaces it.
    comp->setExtendData(c);
    apply(c, comp);
}

void LuaDialog::apply(const ViewCommand& c, const std::shared_ptr<VzComponent>& comp)
{
    const std::string& body = c.comp_body;
    switch (c.comp_active) {
    case LABELADDTXT:
        if (auto l = std::dynamic_pointer_cast<VzLabel>(comp)) l->setText(body);
        return;
    case COMPPOS: {
        const auto p = cut(body, '*');
        if (p.size() == 2) comp->setPosition(float(toInt(p[0])), float(toInt(p[1])));
        return;
    }
    // "0" shows the component and any other body hides it.
    case COMPVISIBLE: comp->setVisible(body == "0"); return;
    case COMPSCALE: {
        const auto p = cut(body, '*');
        if (p.size() != 2) return;
        comp->setScaleX(float(toNumber(p[0])));
        comp->setScaleY(float(toNumber(p[1])));
        return;
    }
    case CMOPALPHA: comp->setAlpha(float(toInt(body))); return;
    case ANIMPLAY:
        if (auto a = std::dynamic_pointer_cast<VzAnimation>(comp)) a->start();
        return;
    case ANIMSTOP:
        if (auto a = std::dynamic_pointer_cast<VzAnimation>(comp)) a->stop();
        return;
    case COMPADDLUA: addClick(c, comp); return;
    case COMPTEXTURECHANGE: {
        const auto p = cut(body, '*');
        if (p.size() == 2) comp->setBgImage(p[0], p[1]);
        return;
    }
    case PROGRESSBARVALUE: {
        auto bar = std::dynamic_pointer_cast<VzProgressBar>(comp);
        const auto p = cut(body, '*');
        if (!bar || p.size() != 2) return;
        // The body is value*maximum: "30*120" sets a maximum of 120 and a value of 30.
        bar->setMaxValue(toNumber(p[1]));
        bar->setValue(toNumber(p[0]));
        return;
    }
    case ITEMBOXADD: itemGrid(c, *comp); return;
    case ANIMONCE:
        if (auto a = std::dynamic_pointer_cast<VzAnimation>(comp)) a->playOnce(true);
        return;
    case COMPADDLST: panelGrid(c, *comp); return;
    case EDITADDTXT:
        if (auto e = std::dynamic_pointer_cast<VzEdit>(comp)) e->setText(body);
        return;
    case BUTTONADDTXT:
        if (auto b = std::dynamic_pointer_cast<VzButton>(comp)) b->setText(body);
        return;
    default: return; // LSTADDCELL and unknown actions do nothing
    }
}

void LuaDialog::itemGrid(const ViewCommand& c, VzComponent& comp)
{
    const auto p = cut(c.comp_body, '*');
    if (p.size() < 2) return;
    const int cols = toInt(p[0]);
    const int rows = toInt(p[1]);
    // The signs are tested first, because a negative count cast to size_t would become a huge
    // number. Everything is checked before the old boxes are removed, so a malformed command
    // leaves the grid as it was.
    if (cols < 0 || rows < 0 || static_cast<size_t>(cols) * static_cast<size_t>(rows) != p.size() - 2) return;
    comp.removeChildren(0, -1, true);
    for (int r = 0; r < rows; ++r)
        for (int col = 0; col < cols; ++col) {
            auto box = std::make_shared<itembox>();
            box->init();
            // Items are listed row by row after the two counts. With 3 columns, row 1 and column 2
            // read p[7], and that box stands at x 172, y 86.
            box->setNonpareilByXml(p[2 + static_cast<size_t>(r * cols + col)]);
            box->setPosition(float(col * 86), float(r * 86));
            comp.addChild(box);
        }
}

void LuaDialog::panelGrid(const ViewCommand& c, VzComponent& comp)
{
    const auto p = cut(c.comp_body, '*');
    if (p.size() < 3) return;
    const int cols = toInt(p[0]);
    const int rows = toInt(p[1]);
    // The third field is the id of the panel to copy for each cell; without such a panel the grid
    // is left alone.
    auto tmpl = getPanel(toInt(p[2]));
    if (!tmpl || cols < 0 || rows < 0 || static_cast<size_t>(cols) * static_cast<size_t>(rows) != p.size() - 3) return;
    if (auto sheet = dynamic_cast<VzTouchSheet*>(&comp)) sheet->Clear();
    else comp.removeChildren(0, -1, true);
    for (int r = 0; r < rows; ++r)
        for (int col = 0; col < cols; ++col) {
            auto cell = std::make_shared<VzPanel>();
            cell->clone(*tmpl);
            cell->setVisible(true);
            // One cell's commands are separated by '@'. They run before the cell is added to the
            // grid, which works because find searches the cell and not the dialog.
            for (const std::string& cmd : cut(p[3 + static_cast<size_t>(r * cols + col)], '@')) luaViewManager(cmd, cell.get());
            // The cell is measured after its commands have run, and its own size sets the spacing.
            cell->setPosition(float(col) * cell->width(), float(r) * cell->height());
            comp.addChild(cell);
        }
}

void LuaDialog::addClick(const ViewCommand& c, const std::shared_ptr<VzComponent>& comp)
{
    // Cells repeat component ids, so their key includes the body: "buy1" and "buy2" on component 7
    // give "buy1_7" and "buy2_7". Outside a grid the id alone is enough.
    const std::string key = c.inCell ? c.comp_body + "_" + std::to_string(c.comp_index) : std::to_string(c.comp_index);
    handleLst[key].push_back(c.comp_body);
    std::erase_if(tapWired_, [](const std::weak_ptr<VzComponent>& w) { return w.expired(); });
    // A component gets one listener however many click commands it receives; with a second
    // listener, one tap would send all its texts twice. Expired entries were dropped just above.
    for (const auto& w : tapWired_)
        if (w.lock() == comp) return;
    tapWired_.push_back(comp);
    // The listener holds weak pointers only, since the component owns the listener and a strong
    // pointer back would keep both alive.
    std::weak_ptr<VzComponent> weakComp = comp;
    std::weak_ptr<LuaDialog> weakSelf = std::static_pointer_cast<LuaDialog>(shared_from_this());
    comp->addEventListener(VzEvent::Triggered, [weakComp, weakSelf](platform::Event&) {
        auto self = weakSelf.lock();
        auto target = weakComp.lock();
        if (self && target) self->onTap(*target);
    });
}

void LuaDialog::onTap(VzComponent& comp)
{
    const ViewCommand* c = std::any_cast<ViewCommand>(&comp.getExtendData());
    if (!c) return;
    // The key for cells is tried first, then the plain id. Without a match the tap does nothing.
    auto it = handleLst.find(c->comp_body + "_" + std::to_string(c->comp_index));
    if (it == handleLst.end()) it = handleLst.find(std::to_string(c->comp_index));
    if (it == handleLst.end()) return;
    // Closing disposes the dialog: work on copies.
    auto keep = std::static_pointer_cast<LuaDialog>(shared_from_this());
    const std::vector<std::string> texts = it->second;
    for (std::string t : texts) {
        if (t == "luacloseui") {
            Close();
            // Closing does not end the loop: texts after "luacloseui" are still sent, which is why
            // keep holds the dialog.
            continue;
        }
        // The scripts write '^' where the message needs a backquote. t is a copy, so the stored
        // text stays unchanged for the next tap.
        for (char& ch : t)
            if (ch == '^') ch = '`';
        LuaScript::sendLuaPack(t);
    }
}

} // namespace client
