/*
 * Builds dialogs from layout data and keeps them in a registry by name. createdialog takes a
 * layout from the asset cache, from JSON text or from an XML file, brings the flat control list
 * into a checked tree and hands each top node to createComponent, which guards buildComponent,
 * which in turn comes back to createComponent for the children. Which class a control gets is
 * decided by a table of types, filled on first use. The roots, registry, type table and timer live
 * in one State object; InitUI sets the roots and starts the timer, and reset undoes that but keeps
 * the type table.
 */
#include "component/VzUIManager.h"

#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <set>
#include <typeinfo>

#include <pugixml.hpp>

#include "component/ITextComponent.h"
#include "component/IVzTabControl.h"
#include "component/IVzTabableComponent.h"
#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzCheckBox.h"
#include "component/VzDialog.h"
#include "component/VzLabel.h"
#include "component/VzPanel.h"
#include "component/VzWidgetControls.h"
#include "engine/AssetManager.h"
#include "engine/SystemUtil.h"
#include "engine/VzXmlParse.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

namespace client {

using nlohmann::json;
using platform::DisplayObjectContainer;

namespace {
constexpr const char* kTag = "VzUIManager";
// Controls nest in real dialogs a handful of levels; a layout from outside
// may not nest deeper than this (each level is one call of buildComponent).
constexpr int kMaxControlDepth = 128;

// One instance for the whole process, made on the first call of state(). driftTimer is 0 while no
// timer runs; InitUI and reset both rely on that.
struct State {
    std::shared_ptr<DisplayObjectContainer> uiRoot, topRoot, overRoot;
    HashMap<std::shared_ptr<VzDialog>> registry;
    std::map<std::string, VzUIManager::ControlType> types;
    bool builtinsRegistered = false;
    platform::Timers::Id driftTimer = 0;
    int64_t lastDriftTick = -1;
};

State& state() {
    static State s;
    return s;
}

constexpr auto attr = &VzUIManager::layoutAttr;
constexpr auto intAttr = &VzUIManager::layoutInt;
constexpr auto textAttr = &VzUIManager::layoutText;

// The class's own name, without namespaces (what a dialog registers under).
std::string className(const VzDialog& d) {
    // __cxa_demangle returns a malloc'd buffer, so it is copied into name and released with
    // std::free, which also accepts null. For client::VzDialog the result is "VzDialog"; if
    // demangling fails, the mangled name is used.
    const char* mangled = typeid(d).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    std::free(plain);
    if (const size_t colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

// Attributes that layouts carry; any other is logged once per build.
const std::set<std::string>& knownControlAttributes() {
    // The set only decides what gets logged. An attribute that is not in it still reaches the
    // create and finish functions, because they receive the whole item.
    static const std::set<std::string> known = {
        "type", "id", "parentid", "rect", "title", "titlecolor", "fontsize", "bgimageurl", "bgimageidx", "visible",
        "location", "recid", "tabidx", "tip", "disabletip", "hotkey", "maxchars", "restrict", "tile", "key",
        "frontimage", "frontimageidx", "touchstyle", "labeltextloc", "delay", "joybtnimage", "joybtnimageidx",
        "scrollbtnurl", "scrollbtnidx", "sliderstyle", "barstyle", "hideshowtext", "maxvalue", "execfun",
        "filtermode", "selectcolor", "parentname", "bg9gindex", "imagescan", "havelrbtn", "nowvalue", "centery",
        "controls"};
    return known;
}
const std::set<std::string>& knownDialogAttributes() {
    static const std::set<std::string> known = {
        "rect", "atlas", "location", "bgimageurl", "bgimageidx", "noclosebtn", "closebtnimage", "closebtnx",
        "closebtny", "titleimage", "titleimagey", "titlenameimage", "titlenameimagey", "controls", "type", "title",
        "candrag", "cantofront", "exclusive", "titlecolor", "titleheight", "titleoffy", "titlesize", "tile",
        "noautoloc", "key", "id"};
    return known;
}

void registerBuiltins() {
    State& s = state();
    if (s.builtinsRegistered) return;
    // Set before the table is filled: registerControlType calls this function first, so a
    // registration made from within registerAll would otherwise start the filling again.
    s.builtinsRegistered = true;
    auto put = [&s](const std::string& type, VzUIManager::ControlType kind) {
        // An entry that is already there is kept, unlike in registerControlType, which replaces
        // it.
        if (!s.types.count(type)) s.types[type] = std::move(kind);
    };
    put("button", {[](const json& item) -> std::shared_ptr<VzComponent> {
                       auto b = std::make_shared<VzButton>();
                       const std::string title = textAttr(item, "title");
                       if (!title.empty()) b->setText(title);
                       // The front image needs both its name and its index; with one of them
                       // absent the button gets none.
                       const std::string front = textAttr(item, "frontimage"), idx = textAttr(item, "frontimageidx");
                       if (!front.empty() && !idx.empty()) b->setFgImage(front, idx);
                       return b;
                   },
                   nullptr});
    put("label", {[](const json& item) -> std::shared_ptr<VzComponent> {
                      auto l = std::make_shared<VzLabel>();
                      // Presence is tested first because an absent attribute would read as 0,
                      // which means "center" here. Values outside 0 to 4 leave the label's own
                      // alignment; 2 gives "left".
                      if (attr(item, "labeltextloc")) {
                          static const char* words[] = {"center", "top", "left", "bottom", "right"};
                          const int loc = intAttr(item, "labeltextloc");
                          if (loc >= 0 && loc <= 4) l->setHVAlign(words[loc]);
                      }
                      return l;
                  },
                  nullptr});
    auto panel = [](const json&) -> std::shared_ptr<VzComponent> { return std::make_shared<VzPanel>(); };
    put("panel", {panel, nullptr});
    put("imagebox", {panel, nullptr});
    put("checkbox", {[](const json& item) -> std::shared_ptr<VzComponent> {
                         auto c = std::make_shared<VzCheckBox>();
                         c->setText(textAttr(item, "title"));
                         return c;
                     },
                     nullptr});
    put("animation", {[](const json& item) -> std::shared_ptr<VzComponent> {
                          auto a = std::make_shared<VzAnimation>();
                          a->setDelay(intAttr(item, "delay"));
                          a->start();
                          return a;
                      },
                      nullptr});
    VzWidgetControls::registerAll();
}

// The kinds of the layout table that other parts of the kit provide.
bool isKitType(const std::string& t) {
    // Used only for the wording of the log line about a type without a create function; it has no
    // effect on what is built.
    static const std::set<std::string> kit = {"tabbutton", "touchsheet", "combobox", "edit", "tab", "joystick",
                                              "listbox", "sliderbar", "progressbar", "tree", "magicboxcontainerpanel"};
    return kit.count(t) != 0;
}
} // namespace

// The pointer leads into item, so it is valid only while item lives and is not changed. Null means
// the attribute is absent; an attribute whose value is JSON null still gives a pointer.
const json* VzUIManager::layoutAttr(const json& item, const char* name) {
    if (!item.is_object()) return nullptr;
    auto it = item.find(name);
    return it == item.end() ? nullptr : &*it;
}

// Absent and 0 look the same to the caller. Where the difference matters, as with tabidx on tab
// pages, ask layoutAttr first.
int VzUIManager::layoutInt(const json& item, const char* name) {
    const json* v = layoutAttr(item, name);
    return v ? getIntFromXmlString(*v) : 0;
}

std::string VzUIManager::layoutText(const json& item, const char* name) {
    const json* v = layoutAttr(item, name);
    return v ? getStringFromXml(*v) : std::string();
}

int VzUIManager::UIStageWidth = 0;
int VzUIManager::UIStageHeight = 0;
int64_t VzUIManager::m_nCt = 0;
std::vector<VzUIManager::DialogHook> VzUIManager::handleLst;
std::vector<VzUIManager::DialogHook> VzUIManager::closehandleLst;

HashMap<std::shared_ptr<VzDialog>>& VzUIManager::registry() { return state().registry; }

// ---------------------------------------------------------------- roots

void VzUIManager::InitUI(std::shared_ptr<DisplayObjectContainer> uiRoot, int stagewidth, int stageheight,
                         std::shared_ptr<DisplayObjectContainer> topui, std::shared_ptr<DisplayObjectContainer> overui) {
    State& s = state();
    s.uiRoot = std::move(uiRoot);
    s.topRoot = std::move(topui);
    s.overRoot = std::move(overui);
    UIStageWidth = stagewidth;
    UIStageHeight = stageheight;
    // A second InitUI replaces the roots and the stage size but keeps the running timer. Without
    // an installed runtime no timer starts, and a later call can still start it.
    if (s.driftTimer == 0 && platform::Runtime::installed()) {
        platform::Runtime& rt = platform::Runtime::get();
        s.lastDriftTick = rt.nowMs();
        // How late the timer fires: the move requests carry it as their check value.
        s.driftTimer = rt.timers().every(2000, [] {
            State& st = state();
            const int64_t now = platform::Runtime::get().nowMs();
            // The time since the last tick beyond the 2000 ms period, never below 0: last tick
            // 10000 and now 12150 give 150, now 11990 gives 0. The real tick time is stored, so
            // one late tick does not count again in the next.
            m_nCt = std::max<int64_t>(0, now - st.lastDriftTick - 2000);
            st.lastDriftTick = now;
        });
    }
}

const std::shared_ptr<DisplayObjectContainer>& VzUIManager::UIRoot() { return state().uiRoot; }
const std::shared_ptr<DisplayObjectContainer>& VzUIManager::TopUIRoot() { return state().topRoot; }
const std::shared_ptr<DisplayObjectContainer>& VzUIManager::OverUI() { return state().overRoot; }

bool VzUIManager::isUIRoot(const DisplayObjectContainer* c) {
    const State& s = state();
    // The null test comes first because unset roots are null too, and a null container would
    // otherwise match them.
    return c && (c == s.uiRoot.get() || c == s.topRoot.get() || c == s.overRoot.get());
}

// ---------------------------------------------------------------- conversions

int VzUIManager::getIntFromXmlString(const json& v) {
    // Held to the int range instead of wrapping: 3000000000 becomes 2147483647.
    if (v.is_number_integer()) return int(std::clamp<int64_t>(v.get<int64_t>(), INT32_MIN, INT32_MAX));
    if (v.is_number_unsigned()) return int(uint32_t(v.get<uint64_t>()));
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // Cut toward zero, so -2.7 gives -2. The limits are applied before the cast, since casting
        // a double outside the int range is undefined; NaN and infinity give 0.
        return std::isfinite(d) ? int(std::clamp(std::trunc(d), double(INT32_MIN), double(INT32_MAX))) : 0;
    }
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_string()) return VzXmlParse::getIntFromXmlString(v.get_ref<const std::string&>());
    // Null, arrays and objects read as 0.
    return 0;
}

// Only values above 0 are true; -1 counts as false.
bool VzUIManager::getBoolFromXmlString(const json& v) { return getIntFromXmlString(v) > 0; }

// Takes a list of values or one comma-separated string. Fields that are not given stay 0, and
// whatever follows the fourth is ignored.
std::array<int, 4> VzUIManager::getRectFromXmlString(const json& v) {
    std::array<int, 4> r{0, 0, 0, 0};
    if (v.is_array()) {
        for (size_t i = 0; i < 4 && i < v.size(); ++i) r[i] = getIntFromXmlString(v[i]);
        return r;
    }
    if (!v.is_string()) return r;
    const std::string& s = v.get_ref<const std::string&>();
    size_t start = 0;
    // start may equal the size, which lets a trailing comma produce one more empty field.
    // "10,20.7,,30" gives 10, 20, 0, 30: the fraction is cut and the empty field becomes 0.
    for (int i = 0; i < 4 && start <= s.size(); ++i) {
        size_t comma = s.find(',', start);
        if (comma == std::string::npos) comma = s.size();
        const std::string part = s.substr(start, comma - start);
        char* end = nullptr;
        const double d = std::strtod(part.c_str(), &end);
        // strtod reads the leading number and ignores what follows, so "12px" gives 12; end still
        // at the beginning means there was no number. The limit of 1e9 either way keeps the cast
        // within int.
        r[i] = (end != part.c_str() && std::isfinite(d)) ? int(std::clamp(std::trunc(d), -1e9, 1e9)) : 0;
        start = comma + 1;
    }
    return r;
}

// Layouts may give the same attribute as a number or as text, so numbers are written out: 7
// becomes "7" and 1.5 becomes "1.5". Null, arrays and objects give an empty string.
std::string VzUIManager::getStringFromXml(const json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
    if (v.is_number_unsigned()) return std::to_string(v.get<uint64_t>());
    if (v.is_number_float()) return json(v).dump();
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    return {};
}

// ---------------------------------------------------------------- layouts

std::optional<json> VzUIManager::layoutFromXml(std::string_view xml, const std::string& source) {
    // Yields the same shape as a JSON layout, one "dialog" object with a "controls" list, so
    // createdialog treats both alike. pugixml keeps what it parsed before an error, which is why a
    // failed result is only logged here.
    pugi::xml_document doc;
    const pugi::xml_parse_result r = doc.load_buffer(xml.data(), xml.size());
    if (!r)
        platform::logWarn(kTag, source + ": layout markup broken (" + r.description() + " at byte " +
                                    std::to_string(r.offset) + "); building what was read before");
    pugi::xml_node dlg = doc.document_element();
    // The dialog may be the root element or a direct child of the root. If it is neither, there is
    // no layout.
    if (dlg && std::string_view(dlg.name()) != "dialog") dlg = dlg.child("dialog");
    if (!dlg) return std::nullopt;
    auto attributes = [](const pugi::xml_node& n) {
        json o = json::object();
        // Values stay text here; layoutInt and getRectFromXmlString convert them when they are
        // read.
        for (const auto& a : n.attributes()) o[a.name()] = a.value();
        return o;
    };
    json dialog = attributes(dlg);
    json controls = json::array();
    // Controls may stand in a "controls" element or directly under the dialog; both go into one
    // list in document order. Elements nested inside a control are not read: nesting is expressed
    // by parentid alone.
    for (const auto& c : dlg.children()) {
        if (c.type() != pugi::node_element) continue;
        if (std::string_view(c.name()) == "controls") {
            for (const auto& cc : c.children())
                if (cc.type() == pugi::node_element) controls.push_back(attributes(cc));
        } else {
            controls.push_back(attributes(c));
        }
    }
    // Assigned last, so the list replaces an attribute of the same name on the dialog element.
    dialog["controls"] = std::move(controls);
    return json{{"dialog", std::move(dialog)}};
}

// ---------------------------------------------------------------- building

void VzUIManager::registerControlType(const std::string& type, ControlType kind) {
    // The built-in types go in first, so that a registration from outside replaces a built-in one
    // of the same name and is not replaced by it later.
    registerBuiltins();
    state().types[type] = std::move(kind);
}

bool VzUIManager::hasControlType(const std::string& type) {
    registerBuiltins();
    return state().types.count(type) != 0;
}

std::shared_ptr<VzDialog> VzUIManager::createdialog(const std::string& name, std::shared_ptr<VzDialog> clonecon,
                                                    const std::optional<std::string>& isluaXml,
                                                    const std::optional<VzForceFont>& forceFont, bool createTab) {
    // The first source that yields a layout wins: the asset cache, then the given text, then the
    // file. The text is not looked at when the cache has the name.
    std::optional<json> layout;
    AssetManager* am = AssetManager::current();
    if (am)
        if (auto cached = am->getObject(name)) layout = *cached;
    if (!layout && isluaXml) {
        std::string why;
        json parsed = platform::parseJson(*isluaXml, &why);
        if (parsed.is_discarded()) {
            platform::logInfo(kTag, "Could not parse JSON: " + why);
            platform::logInfo(kTag, "[VzUIManager]" + why);
        } else {
            layout = std::move(parsed);
        }
    }
    // The file is read only when no text was given, so text that fails to parse ends in a null
    // result and does not fall back to the file.
    if (!layout && !isluaXml && am)
        if (auto bytes = am->loadBinaryFile("assets/ui/" + name + ".Xml"))
            layout = layoutFromXml(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                                   "assets/ui/" + name + ".Xml");
    const json* dialogItem = layout ? attr(*layout, "dialog") : nullptr;
    // Leaves before anything is built or registered, so a dialog already registered under this
    // name stays.
    if (!dialogItem || !dialogItem->is_object()) {
        platform::logWarn(kTag, "VzUImanager找不到uidata: " + name);
        if (SystemUtil* util = SystemUtil::current()) util->filelog("error", {"createdialog find no xml", name});
        return nullptr;
    }
    // Entry::item points into this copy, so d must live unchanged until the nodes have taken their
    // own copies below.
    const json d = *dialogItem;
    for (const auto& [key, value] : d.items())
        if (!knownDialogAttributes().count(key)) platform::logInfo(kTag, name + ": unknown dialog attribute " + key + " ignored");

    // A dialog passed in is filled in place, and while it is being built it carries its class name
    // instead of the layout name.
    std::shared_ptr<VzDialog> dialog = clonecon;
    std::string dialogName = name;
    if (dialog) dialogName = className(*dialog);
    else dialog = std::make_shared<VzDialog>();

    const auto rect = attr(d, "rect") ? getRectFromXmlString(*attr(d, "rect")) : std::array<int, 4>{0, 0, 0, 0};
    dialog->setDialogName(dialogName);
    dialog->setAtlas(textAttr(d, "atlas"));
    dialog->setPosition(float(rect[0]), float(rect[1]));
    dialog->setSize(float(rect[2]), float(rect[3]));
    dialog->setLocation(intAttr(d, "location"));
    dialog->setBgImage(textAttr(d, "bgimageurl"), textAttr(d, "bgimageidx"));
    dialog->xmlName = name;
    dialog->setNoCloseBtn(intAttr(d, "noclosebtn") > 0);
    dialog->setCloseBtn(textAttr(d, "closebtnimage"), "1,11,21", intAttr(d, "closebtnx"), intAttr(d, "closebtny"));
    dialog->setTitleImage(textAttr(d, "titleimage"), float(intAttr(d, "titleimagey")));
    if (!textAttr(d, "titlenameimage").empty())
        dialog->setTitleNameImage(textAttr(d, "titlenameimage"), float(intAttr(d, "titlenameimagey")));

    // The flat list becomes a tree; a parent may come after its children.
    // Layouts come from files and from the server, so the tree is checked
    // before anything is built: a repeated id (the first control keeps it), a
    // parent chain that loops back on itself and a chain deeper than
    // kMaxControlDepth are logged and left out, and the rest is built. The
    // nodes then form a true tree, so building ends and nothing is kept alive
    // by a ring of nodes.
    struct Entry {
        int id = 0, pid = 0;
        const json* item = nullptr;
        int depth = 0; // -1: left out (in a loop, too deep or under such a control)
        std::shared_ptr<LayoutNode> node;
    };
    // byId maps an id to an index into entries; a pointer would break when the vector grows.
    std::vector<Entry> entries;
    std::map<int, size_t> byId;
    std::vector<std::shared_ptr<LayoutNode>> top;
    const json* controls = attr(d, "controls");
    if (controls && controls->is_array()) {
        for (const json& item : *controls) {
            if (!item.is_object()) {
                platform::logWarn(kTag, name + ": a control element that is not an object was skipped");
                continue;
            }
            // A control without an id reads as id 0, so just the first such control of a layout is
            // kept.
            const int id = intAttr(item, "id");
            if (byId.count(id)) {
                platform::logWarn(kTag, name + ": control id " + std::to_string(id) + " given twice; the later control is left out");
                continue;
            }
            byId[id] = entries.size();
            entries.push_back(Entry{id, intAttr(item, "parentid"), &item, 0, nullptr});
        }
    } else if (controls) {
        platform::logWarn(kTag, name + ": \"controls\" is not a list; no controls built");
    }
    // Depth of each control below the content panel, found by walking up its
    // parent chain once; 0 means not yet known.
    std::vector<int> known(entries.size(), 0);
    // Walks up from each control until it meets a known depth, a top-level control, a parent id
    // that names nothing, or itself again. The collected path is then gone through from the top
    // down to assign depths, so each control is put on a path once. For controls 3, 2, 1, each the
    // child of the next, the first walk collects all three and gives 1 depth 1, 2 depth 2 and 3
    // depth 3; the later walks stop at once.
    for (size_t i = 0; i < entries.size(); ++i) {
        std::vector<size_t> path;
        size_t at = i;
        int base = 0; // depth of the first control above the path whose depth is known
        bool bad = false;
        std::set<size_t> onPath;
        for (;;) {
            if (known[at] != 0) {
                base = known[at];
                bad = base < 0;
                break;
            }
            // A control met twice on one walk closes a loop. The whole path is then marked -1,
            // including controls that merely hang below the loop.
            if (!onPath.insert(at).second) {
                platform::logWarn(kTag, name + ": the parent chain of control " + std::to_string(entries[at].id) +
                                            " loops back on itself; those controls are left out");
                bad = true;
                break;
            }
            path.push_back(at);
            const int pid = entries[at].pid;
            auto parent = pid > 0 ? byId.find(pid) : byId.end();
            if (parent == byId.end()) break; // a top-level control or one whose parent is missing
            at = parent->second;
        }
        for (size_t k = path.size(); k-- > 0;) {
            const size_t e = path[k];
            if (!bad) {
                base += 1;
                // Once one control is too deep, bad stays set for the rest of the path, so
                // everything below it is left out too, with a single log line per walk.
                if (base > kMaxControlDepth) {
                    platform::logWarn(kTag, name + ": control " + std::to_string(entries[e].id) + " lies deeper than " +
                                                std::to_string(kMaxControlDepth) + " levels; it is left out");
                    bad = true;
                }
            }
            known[e] = bad ? -1 : base;
        }
    }
    // Each node owns a copy of its item, because a tab control can keep nodes through storeTabPage
    // after d is gone.
    for (auto& e : entries) {
        e.node = std::make_shared<LayoutNode>();
        e.node->item = *e.item;
        e.node->hasItem = true;
    }
    std::set<int> missingParents;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        // A control under a left-out one is marked -1 itself, so skipping here leaves no node
        // hanging from a skipped parent.
        if (known[i] < 0) continue;
        if (e.pid <= 0) {
            top.push_back(e.node);
        } else if (auto parent = byId.find(e.pid); parent != byId.end()) {
            entries[parent->second].node->childs.push_back(e.node);
        } else {
            // The node is linked nowhere. Its children still attach to it above, but since nothing
            // leads to it from top, the whole branch goes unbuilt. The set gives one log line per
            // absent parent id, however many children name it.
            missingParents.insert(e.pid);
        }
    }
    for (int id : missingParents)
        platform::logWarn(kTag, name + ": parent id " + std::to_string(id) + " names no control; its children are not built");

    // Top nodes are built in the order of the layout, each with its whole branch. LoadokInit runs
    // only after that, so it finds the controls in place.
    for (const auto& node : top) createComponent(*dialog, nullptr, *node, createTab, forceFont);
    dialog->LoadokInit();
    // With layout text given, the dialog goes back to the requested name even if it was passed in
    // and had its class name until now. This has to come before the registry entry, which is made
    // under the final name and replaces an earlier dialog of that name.
    if (isluaXml) dialog->setDialogName(name);
    registry().put(dialog->DialogName(), dialog);
    return dialog;
}

std::shared_ptr<VzComponent> VzUIManager::createComponent(VzDialog& dialog, VzComponent* parent, const LayoutNode& obj,
                                                          bool isCreateTab, const std::optional<VzForceFont>& forceFont) {
    // Children are built through this function too, so an exception costs only the control that
    // threw and what was still to be built below it; its parent and siblings go on.
    try {
        return buildComponent(dialog, parent, obj, isCreateTab, forceFont);
    } catch (const std::exception& e) {
        platform::logWarn(kTag, dialog.xmlName + ": control " + std::to_string(intAttr(obj.item, "id")) +
                                    " was not built: " + e.what());
        return nullptr;
    }
}

// Makes one control, applies the common attributes, attaches it and then builds its children. The
// order matters to the finish function: it sees size, position, atlas and id already set, but runs
// before the background image is set, before the control has a parent and before its children
// exist.
std::shared_ptr<VzComponent> VzUIManager::buildComponent(VzDialog& dialog, VzComponent* parent, const LayoutNode& obj,
                                                         bool isCreateTab, const std::optional<VzForceFont>& forceFont) {
    registerBuiltins();
    const json& item = obj.item;
    const std::string type = textAttr(item, "type");
    const int id = intAttr(item, "id");
    for (const auto& [key, value] : item.items())
        if (!knownControlAttributes().count(key))
            platform::logInfo(kTag, dialog.xmlName + ": unknown attribute " + key + " on control " + std::to_string(id) + " ignored");

    std::shared_ptr<VzComponent> control;
    const ControlType* kind = nullptr;
    // kind points into the type table and is used again for finish after create has run. Adding
    // other types meanwhile does not move the entry, because std::map keeps its elements in place.
    if (auto it = state().types.find(type); it != state().types.end()) kind = &it->second;
    if (kind && kind->create) control = kind->create(item);
    // Also reached when create returns null. The plain component keeps the place in the tree, so
    // the children of an unknown type are still built.
    if (!control) {
        if (!type.empty())
            platform::logInfo(kTag, dialog.xmlName + ": control " + std::to_string(id) + " of type \"" + type + "\"" +
                                        (isKitType(type) ? " has no class registered" : " is unknown") +
                                        "; built as a plain component");
        control = std::make_shared<VzComponent>();
    }

    if (auto* tabbable = dynamic_cast<IVzTabableComponent*>(control.get())) tabbable->setTabidx(intAttr(item, "tabidx"));
    if (auto* text = dynamic_cast<ITextComponent*>(control.get())) {
        text->setFontName(forceFont && !forceFont->fontName.empty() ? forceFont->fontName : "msyh");
        const int size = intAttr(item, "fontsize");
        // The forced size wins, then the layout's, then 12: fontsize 16 gives 16 without a forced
        // font and 14 with a forced size of 14, and an absent fontsize gives 12.
        text->setFontsize(forceFont && forceFont->fontsize > 0 ? forceFont->fontsize : size > 0 ? uint32_t(size) : 12u);
        // Only the low 24 bits count, so -1 gives 0xFFFFFF.
        text->setTextColor(uint32_t(intAttr(item, "titlecolor")) & 0xFFFFFF);
        text->setText(textAttr(item, "title"));
    }
    if (const int recid = intAttr(item, "recid"); recid > 0) control->setRecordID(recid);
    const auto rect = attr(item, "rect") ? getRectFromXmlString(*attr(item, "rect")) : std::array<int, 4>{0, 0, 0, 0};
    control->setSize(float(rect[2]), float(rect[3]));
    control->setPosition(float(rect[0]), float(rect[1]));
    control->setAtlas(dialog.m_AtlasName);
    // The attribute works against its name: 1 hides the control, while 0, any other number or no
    // attribute shows it.
    control->setVisible(intAttr(item, "visible") != 1);
    control->setID(id);
    control->setDToolTipText(textAttr(item, "disabletip"));
    control->setToolTipText(textAttr(item, "tip"));
    control->parentid = intAttr(item, "parentid");
    control->setLocation(intAttr(item, "location"));
    // Runs on the plain component as well if create returned null, so a finish function must check
    // the class before it casts.
    if (kind && kind->finish) kind->finish(*control, item);
    control->setBgImage(textAttr(item, "bgimageurl"), textAttr(item, "bgimageidx"));

    // The layout's parentid decides, not the parent argument: 0 goes to the content panel,
    // anything else to the control that is building it.
    if (control->parentid == 0) {
        if (dialog.ContentPanel()) dialog.ContentPanel()->addChild(control);
    } else if (parent) {
        parent->addChild(control);
    }
    // Every control is also listed flat by id, whatever its depth, so it can be found without
    // walking the tree.
    if (dialog.ContentPanel()) dialog.ContentPanel()->m_ALlChildren[id] = control;

    // Without isCreateTab, the pages of a tab control are put off. Of its children, panels with a
    // tabidx other than 0 are stored as nodes with the tab control; panels with tabidx 0 and
    // controls of other types that carry a tabidx are built now. A panel with tabidx 2 is
    // therefore stored, one with tabidx 0 built.
    auto* tab = dynamic_cast<IVzTabControl*>(control.get());
    for (const auto& child : obj.childs) {
        if (!child->hasItem) continue;
        if (!tab || isCreateTab) {
            createComponent(dialog, control.get(), *child, isCreateTab, forceFont);
            continue;
        }
        const json* tabidx = attr(child->item, "tabidx");
        if (!tabidx) continue; // a page without a tab index is never built
        if (textAttr(child->item, "type") != "panel" || getIntFromXmlString(*tabidx) == 0)
            createComponent(dialog, control.get(), *child, isCreateTab, forceFont);
        else
            tab->storeTabPage(getIntFromXmlString(*tabidx), child);
    }
    return control;
}

// ---------------------------------------------------------------- registry and hooks

std::shared_ptr<VzDialog> VzUIManager::creategetmeDialog(const std::string& n) {
    // Only looks the name up; nothing is created. An empty or unknown name gives null.
    if (n.empty()) return nullptr;
    return registry().get(n);
}

// Drops the registry's reference without disposing the dialog, which lives on while someone else
// holds it. False means there was no entry.
bool VzUIManager::removegetmeDialog(const std::string& n) {
    if (n.empty() || !registry().containsKey(n)) return false;
    registry().remove(n);
    return true;
}

void VzUIManager::registerBuiltDialog(const std::shared_ptr<VzDialog>& dialog) {
    // Replaces an earlier entry of the same name; a null dialog or one without a name is ignored.
    if (dialog && !dialog->DialogName().empty()) registry().put(dialog->DialogName(), dialog);
}

std::vector<std::string> VzUIManager::registeredNames() {
    std::vector<std::string> out;
    for (const auto& k : registry().keys()) out.push_back(k.text());
    return out;
}

void VzUIManager::openDialogFun(const std::string& d_name) {
    // Runs over a copy, so a hook may add or remove hooks; that takes effect with the next call.
    // Each hook has its own try block, so one that throws does not keep the others from running.
    const auto hooks = handleLst;
    for (const auto& fn : hooks) {
        if (!fn) continue;
        try {
            fn(d_name);
        } catch (const std::exception& e) {
            platform::logWarn(kTag, std::string("an open hook failed: ") + e.what());
        } catch (...) {
            platform::logWarn(kTag, "an open hook failed");
        }
    }
}

void VzUIManager::closeDialogFun(const std::string& d_name) {
    // Copied for the same reason as in openDialogFun, and with the same handling of empty and
    // throwing hooks.
    const auto hooks = closehandleLst;
    for (const auto& fn : hooks) {
        if (!fn) continue;
        try {
            fn(d_name);
        } catch (const std::exception& e) {
            platform::logWarn(kTag, std::string("a close hook failed: ") + e.what());
        } catch (...) {
            platform::logWarn(kTag, "a close hook failed");
        }
    }
}

void VzUIManager::reset() {
    State& s = state();
    // The id is cleared even when there is no runtime to cancel with, so that the next InitUI
    // starts a new timer.
    if (s.driftTimer && platform::Runtime::installed()) platform::Runtime::get().timers().cancel(s.driftTimer);
    s.driftTimer = 0;
    // The registry is emptied before the dialogs are disposed, so code that runs during dispose
    // and asks the registry finds none of them. The copied list keeps them alive until the
    // function ends.
    const auto dialogs = s.registry.values();
    s.registry.clear();
    for (const auto& d : dialogs)
        if (d && !d->disposed()) d->dispose();
    s.uiRoot.reset();
    s.topRoot.reset();
    s.overRoot.reset();
    UIStageWidth = UIStageHeight = 0;
    m_nCt = 0;
    // The hooks go after the dialogs, so they are still in place while dispose runs.
    handleLst.clear();
    closehandleLst.clear();
    VzDialog::SpaceCloseOpenLst.clear();
    VzDialog::hideModalCover = nullptr;
}

} // namespace client
