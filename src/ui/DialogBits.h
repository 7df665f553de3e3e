#pragma once
// Small helpers shared by the feature dialogs that read script payloads and
// cloned row panels: cutting a text at a separator, the leading whole number
// of a text, a control found at any depth of a panel, and a global string.
#include <charconv>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "component/VzButton.h"
#include "component/VzComponent.h"
#include "component/VzDialog.h"
#include "component/VzLabel.h"
#include "component/VzUIManager.h"
#include "engine/BdfManager.h"
#include "engine/VzFilter.h"
#include "platform/Log.h"

namespace client::bits {

inline std::vector<std::string> cut(std::string_view s, char sep)
{
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        const size_t p = s.find(sep, from);
        out.emplace_back(s.substr(from, p == std::string_view::npos ? std::string_view::npos : p - from));
        if (p == std::string_view::npos) return out;
        from = p + 1;
    }
}

// The leading whole number of a text ("12abc" gives 12, "" and "x" give 0).
inline int leadingInt(std::string_view s)
{
    int v = 0;
    const char* b = s.data();
    const char* e = b + s.size();
    while (b < e && *b == ' ') ++b;
    if (b < e && *b == '+') ++b;
    std::from_chars(b, e, v);
    return v;
}

// The whole text as a number; none when it is not exactly one.
inline bool exactInt(std::string_view s, int& out)
{
    if (s.empty()) return false;
    const char* e = s.data() + s.size();
    auto r = std::from_chars(s.data(), e, out);
    return r.ec == std::errc() && r.ptr == e;
}

template <class T = VzComponent> std::shared_ptr<T> find(const platform::DisplayObjectContainer& parent, int id)
{
    for (const auto& c : parent.children()) {
        auto k = std::dynamic_pointer_cast<VzComponent>(c);
        if (!k) continue;
        if (k->ID() == id)
            if (auto t = std::dynamic_pointer_cast<T>(k)) return t;
        if (auto deeper = find<T>(*k, id)) return deeper;
    }
    return nullptr;
}

// Every text label under the node gets the outline of names (a dialog's own
// labels, or a page's as it is built).
inline void nameFilterLabels(platform::DisplayObjectContainer& node)
{
    for (int i = 0; i < node.numChildren(); ++i) {
        auto child = node.getChildAt(i);
        if (auto l = std::dynamic_pointer_cast<VzLabel>(child)) l->setNativeFilter({VzFilter::nameNativeFilter});
        if (auto c = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(child)) nameFilterLabels(*c);
    }
}

// A row made from a template panel: the kit's clone, then the captions of
// the template's buttons (the kit's clone of a button takes its look and
// font, not its caption), matched child by child.
inline void copyCaptions(VzComponent& row, const VzComponent& tmpl)
{
    std::vector<VzComponent*> mine, theirs;
    for (const auto& c : row.children())
        if (auto* k = dynamic_cast<VzComponent*>(c.get())) mine.push_back(k);
    for (const auto& c : tmpl.children())
        if (auto* k = dynamic_cast<VzComponent*>(c.get())) theirs.push_back(k);
    for (size_t i = 0; i < mine.size() && i < theirs.size(); ++i) {
        if (mine[i]->ID() != theirs[i]->ID()) continue;
        auto* to = dynamic_cast<VzButton*>(mine[i]);
        auto* from = dynamic_cast<const VzButton*>(theirs[i]);
        if (to && from && !from->text().empty() && to->text().empty()) to->setText(from->text());
        copyCaptions(*mine[i], *theirs[i]);
    }
}

inline void cloneRow(VzComponent& row, VzComponent& tmpl)
{
    row.clone(tmpl);
    copyCaptions(row, tmpl);
}

// A payload's list cut short at `max` entries; the rest is logged, not read.
inline void capList(std::vector<std::string>& list, size_t max, std::string_view tag, std::string_view what)
{
    if (list.size() <= max) return;
    platform::logWarn(tag, std::string(what) + " of " + std::to_string(list.size()) + " entries; the entries past " +
                               std::to_string(max) + " are dropped");
    list.resize(max);
}

inline std::string text(std::string_view section, int index)
{
    const std::string* s = BdfManager::getGlobalString(section, index);
    return s ? *s : std::string();
}

// Builds a dialog from its layout; without one (a set without its file) from
// an empty box, so that it is still registered and works on its own controls.
inline void build(const std::string& layout, const std::shared_ptr<VzDialog>& dialog)
{
    if (VzUIManager::createdialog(layout, dialog)) return;
    const std::string name = dialog ? dialog->DialogName() : std::string();
    VzUIManager::createdialog(layout, dialog, std::string(R"({"dialog": {"rect": "383,184,600,400", "controls": []}})"));
    // The box is registered under the layout's name: the dialog stays
    // reachable under its own.
    if (!dialog || name.empty() || name == layout) return;
    if (VzUIManager::creategetmeDialog(layout) == dialog) VzUIManager::removegetmeDialog(layout);
    dialog->setDialogName(name);
    VzUIManager::registerBuiltDialog(dialog);
}

// Sends a request message at once and empties it for its next use.
template <class M> void sendNow(M& m)
{
    m.send();
    m.Clear();
}

// A button whose tap sends a request that gets no answer of its own: bound
// to the dialog's action `key`, a tap runs `send` only while the action is
// free, and the action is then held for the gate's no-reply hold.
inline void noReplyButton(VzDialog& d, const std::shared_ptr<VzButton>& b, const ActionGate::Key& key,
                          std::function<void()> send)
{
    d.requestButton(b, key, std::move(send), ActionGate::kNoReplyHoldMs, false);
}

// A feature dialog's single object, made on first use: bound to its class's
// slot (closing the dialog empties it), named and built from its layout.
// Nothing happens while the slot holds one.
template <class T> void makeSingle(std::shared_ptr<T>& slot, const std::string& name, const std::string& layout)
{
    if (slot) return;
    slot = std::make_shared<T>();
    std::shared_ptr<T>* where = &slot;
    slot->bindInstance([where] { where->reset(); });
    slot->setDialogName(name);
    build(layout, slot);
    slot->setDialogName(name);
}
} // namespace client::bits
