/*
 * Runs a dialog from atlas load to disposal. setAtlas decides whether the pictures are ready;
 * while they load, setVisible(true) on most routes just records the wish, and stopLoadTime carries
 * it out once the atlas arrives or its load ends. Title, background and close button names are
 * remembered so that addtexture can dress the dialog again after a load or a texture restore.
 * LoadokInit links the table's controls into a tree, and Close unregisters the dialog before
 * disposing it. Steps that may run hooks hold a shared pointer, since a hook can drop the dialog.
 */
#include "component/VzDialog.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "component/IVzTabControl.h"
#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzCheckBox.h"
#include "component/VzLabel.h"
#include "component/VzUIManager.h"
#include "engine/AssetManager.h"
#include "engine/VzXmlParse.h"
#include "platform/Log.h"

namespace client {

using platform::DisplayObjectContainer;
using platform::Image;
using platform::Rectangle;

namespace {
constexpr const char* kTag = "dialog";
constexpr const char* kBaseAtlas = "ui_base";

// Picks the root a dialog is shown on. Control, UiTop and Ordinary share UIRoot, Over uses OverUI
// and TopUi uses TopUIRoot. Control, UiTop and Over also skip the atlas wait in setVisible.
enum class Route { Control, UiTop, Over, TopUi, Ordinary };

// The match is exact and case-sensitive; an unlisted or empty name is Ordinary.
Route routeOf(const std::string& name) {
    if (name == "control") return Route::Control;
    static const char* uiTop[] = {"selectrole", "chatDialog", "selectserverDialog", "createhero",
                                  "itemshowpanel", "welcomedialog", "auxiliaryDialog"};
    for (const char* n : uiTop)
        if (name == n) return Route::UiTop;
    if (name == "reviveDialog") return Route::Over;
    if (name == "loadmap" || name == "noticedialog" || name == "AdvertisementDialog") return Route::TopUi;
    return Route::Ordinary;
}

// Halves go up for negative values too: 2.5 gives 3, -2.5 gives -2.
float roundHalfUp(float v) { return std::floor(v + 0.5f); }

// Empty fields are kept: "a,,b" gives three parts and "" gives one empty part, so the result has
// at least one element.
std::vector<std::string> splitCommas(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t c = s.find(',', start);
        out.push_back(s.substr(start, c == std::string::npos ? std::string::npos : c - start));
        if (c == std::string::npos) break;
        start = c + 1;
    }
    return out;
}
} // namespace

// Names of dialogs shown with needSpaceClose set; key and value are the same. setVisible adds and
// removes them, Close removes them, and spaceCloseDialogs drops stale ones.
std::map<std::string, std::string> VzDialog::SpaceCloseOpenLst;
// May be empty, so setVisible tests it before the call.
std::function<void()> VzDialog::hideModalCover;
const std::vector<std::string> VzDialog::NPC_DIALOG = {
    "npcdialog",         "activenpcNormalDialog", "randomStarDialog", "randomStarOver", "youlitaskdialog",
    "EquipRecoveryDialog", "transfermanDialog",   "expFbDialog",      "warehouseDialog", "miningDialog",
    "zhuanshengsdialog", "tongtianTarDialog",     "weektaskdialog",   "lymg_npcDialog",  "jlsdDialog"};

namespace {

// The atlas load each dialog waits on, by dialog: a load that ends after its
// dialog is gone (or after a newer load) finds no ticket of its own.
uint64_t nextLoadTicket = 0;
// The key is a bare address that a later dialog may reuse. The erase in the destructor and the
// growing ticket numbers keep an old load from matching the newcomer.
std::unordered_map<const VzDialog*, uint64_t>& loadTickets() {
    static std::unordered_map<const VzDialog*, uint64_t> tickets;
    return tickets;
}

} // namespace

VzDialog::VzDialog() {
    _contentpanel = std::make_shared<VzContentPanel>();
    addSuperChild(_contentpanel);
    // The base setter is called directly because this class's setVisible needs sharedFromThis,
    // which cannot work inside a constructor.
    DisplayObject::setVisible(false);
    if (AssetManager* am = AssetManager::current())
        restoredListener_ = am->addEventListener(AssetManager::kTexturesRestored, [this](const std::string&) { addtexture(); });
}

VzDialog::~VzDialog() {
    loadTickets().erase(this);
    stopListening();
}

// The listeners capture a bare this, so they must be gone before the object is. Both dispose and
// the destructor call this; the ids are zeroed so that the second call removes nothing.
void VzDialog::stopListening() {
    AssetManager* am = AssetManager::current();
    if (am && restoredListener_) am->removeEventListener(restoredListener_);
    if (am && addedListener_) am->removeEventListener(addedListener_);
    restoredListener_ = addedListener_ = 0;
}

std::vector<std::shared_ptr<VzDialog>> VzDialog::spaceCloseDialogs() {
    std::vector<std::shared_ptr<VzDialog>> out;
    // Erasing yields the next iterator, so the loop steps by hand. Callers get shared pointers and
    // can close the dialogs, which edits the list, without walking the list themselves.
    for (auto it = SpaceCloseOpenLst.begin(); it != SpaceCloseOpenLst.end();) {
        auto d = VzUIManager::creategetmeDialog(it->first);
        if (!d || d->disposed()) {
            platform::logTrace(kTag, "space-close name without a dialog dropped: " + it->first);
            it = SpaceCloseOpenLst.erase(it);
            continue;
        }
        out.push_back(std::move(d));
        ++it;
    }
    return out;
}

// ---------------------------------------------------------------- lookup

std::shared_ptr<VzComponent> VzDialog::getComponent(int id) {
    // The panel is released by dispose, after which lookups give nullptr. Unlike the base version,
    // which looks at direct children, this finds controls at any depth through the table.
    if (!_contentpanel) return nullptr;
    auto it = _contentpanel->m_ALlChildren.find(id);
    return it == _contentpanel->m_ALlChildren.end() ? nullptr : it->second;
}

std::shared_ptr<VzButton> VzDialog::getButton(int id) { return getTyped<VzButton>(id); }
std::shared_ptr<VzLabel> VzDialog::getLabel(int id) { return getTyped<VzLabel>(id); }
std::shared_ptr<VzPanel> VzDialog::getPanel(int id) { return getTyped<VzPanel>(id); }
std::shared_ptr<VzCheckBox> VzDialog::getCheckbox(int id) { return getTyped<VzCheckBox>(id); }
std::shared_ptr<VzAnimation> VzDialog::getAnimation(int id) { return getTyped<VzAnimation>(id); }

// ---------------------------------------------------------------- atlas

void VzDialog::setAtlas(const std::string& name) {
    // An unchanged name skips just the base work; the load check below still runs, so calling
    // again can start another load for an atlas that failed.
    if (name != m_AtlasName) VzComponent::setAtlas(name);
    AssetManager* am = AssetManager::current();
    if (name.empty() || !am) {
        // Nothing to wait for: a show must not hang on an atlas that never comes.
        if (name.empty()) platform::logWarn(kTag, "dialog " + _name + " has no atlas; shown without its pictures");
        nComplete = true;
        return;
    }
    AssetManager::AddusingTextureAtlas(name);
    if (atlasLoaded(name)) {
        nComplete = true;
        return;
    }
    nComplete = false;
    const std::string folder = am->services().platformFolder + "/textures/";
    // The base atlas is queued as well because textureWithFallback turns to it for pictures the
    // dialog's own atlas lacks.
    am->enqueue({folder + kBaseAtlas + ".vmpk", folder + name + ".vmpk"});
    // One listener is enough for later atlases too, as onTextureAdded compares against the current
    // m_AtlasName.
    if (!addedListener_)
        addedListener_ = am->addEventListener(AssetManager::kTextureAdded, [this](const std::string& atlas) { onTextureAdded(atlas); });
    // A pack that is missing or refused never adds its atlas: once the load
    // is over the dialog goes on without its pictures rather than staying
    // hidden for good behind a tap that seemed to do nothing.
    const uint64_t ticket = ++nextLoadTicket;
    // A newer request overwrites the ticket. If load 5 is still running when load 6 starts, the
    // end of load 5 finds 6 here and returns.
    loadTickets()[this] = ticket;
    am->loadQueue(nullptr, [this, ticket, name] {
        // The dialog may be destroyed by now, so the ticket is checked using the address alone,
        // before a member is read.
        auto it = loadTickets().find(this);
        if (it == loadTickets().end() || it->second != ticket) return;
        loadTickets().erase(it);
        // The dialog still exists here, but it may have been disposed, given another atlas, or
        // already completed by onTextureAdded.
        if (disposed() || name != m_AtlasName || nComplete || atlasLoaded(name)) return;
        platform::logWarn(kTag, "dialog " + _name + ": the atlas " + name + " did not load; shown without its pictures");
        // stopLoadTime can show the dialog and so run code that closes it.
        auto keep = sharedFromThis();
        stopLoadTime();
    });
}

void VzDialog::onTextureAdded(const std::string& atlas) {
    // The event also arrives for atlases other than this dialog's, such as the base one queued
    // beside it.
    if (disposed() || atlas != m_AtlasName || !atlasLoaded(atlas)) return;
    auto keep = sharedFromThis();
    // Dressing comes before stopLoadTime so that a waiting dialog appears with its pictures in
    // place.
    addtexture();
    stopLoadTime();
    if (!disposed()) dispatchEventWith("atlasLoaded");
}

void VzDialog::stopLoadTime() {
    // Must be set before setVisible, which would otherwise find the atlas incomplete and put the
    // show back to waiting.
    nComplete = true;
    if (_waitVisible) {
        _waitVisible = false;
        setVisible(true);
    }
}

// ---------------------------------------------------------------- dressing

void VzDialog::addtexture() {
    if (disposed()) return;
    VzComponent::addtexture();
    // Passing the image's own y back in keeps the title where the first call put it.
    if (m_titleimage && !m_titleimagename.empty()) setTitleImage(m_titleimagename, m_titleimage->y());
    if (m_titlenameimage && !m_titlenameimagename.empty()) setTitleNameImage(m_titlenameimagename, m_titlenameimage->y());
    if (m_closebtn && !m_closeBg.empty() && !m_closeIdx.empty()) {
        m_closebtn->setBgImage(m_closeBg, m_closeIdx, true);
        placeCloseBtn();
    }
    if (m_topImage) {
        m_topImage->setTexture(textureWithFallback(m_AtlasName, m_BgName + "_top"));
        m_topImage->setScale(1);
        m_topImage->setTempSize(width(), height());
        addSuperChild(m_topImage);
    }
}

void VzDialog::setBgImage(const std::string& bgname, const std::string& star, bool boautosize) {
    VzComponent::setBgImage(bgname, star, boautosize);
    auto top = textureWithFallback(m_AtlasName, bgname + "_top");
    // Without a "_top" picture an existing top image is left as it is.
    if (!top) return;
    if (!m_topImage) {
        m_topImage = Image::create();
        // The picture covers the whole dialog, so it must let touches through to the controls
        // beneath.
        m_topImage->setTouchable(false);
    }
    // A star such as "#10,20,30,40" gives the nine-grid centre as x 10, y 20, width 30, height 40.
    // Missing or unreadable parts count as 0.
    if (!star.empty() && star[0] == '#') {
        float g[4] = {0, 0, 0, 0};
        auto parts = splitCommas(star.substr(1));
        for (size_t i = 0; i < 4 && i < parts.size(); ++i) g[i] = std::strtof(parts[i].c_str(), nullptr);
        m_topImage->setScale9Grid(Rectangle{g[0], g[1], g[2], g[3]});
    }
    m_topImage->setTexture(top);
    m_topImage->setScale(1);
    m_topImage->setTempSize(width(), height());
    addSuperChild(m_topImage);
}

void VzDialog::setNoCloseBtn(bool flag) {
    // Kept as well as applied, so a close button made later by setCloseBtn starts with the right
    // visibility.
    m_nocloebtn = flag;
    if (m_closebtn) m_closebtn->DisplayObject::setVisible(!flag);
}

void VzDialog::placeCloseBtn() {
    if (!m_closebtn) return;
    // Aligned to the right edge: with width 400, a 40 wide button and m_btnX -5 it lands at x 355.
    // m_btnY counts from the top.
    m_closebtn->setPosition(width() - m_closebtn->width() + float(m_btnX), float(m_btnY));
}

void VzDialog::setCloseBtn(const std::string& btnBg, const std::string& btnBgIdx, int btnX, int btnY) {
    // The button is made once, so its close listener is added once; later calls change just its
    // look and place.
    if (!m_closebtn) {
        m_closebtn = std::make_shared<VzButton>(std::nullopt, "", m_AtlasName);
        m_closebtn->DisplayObject::setVisible(!m_nocloebtn);
        m_closebtn->addActionListener([this](platform::Event&) { onClose(); });
    }
    m_closeBg = btnBg;
    m_closeIdx = btnBgIdx;
    m_btnX = btnX;
    m_btnY = btnY;
    addChild(m_closebtn);
    m_closebtn->setBgImage(btnBg, btnBgIdx, true);
    // Placed after the background is set, because autosizing can change the width the placement
    // reads.
    placeCloseBtn();
}

void VzDialog::CloseBtntoTop() {
    // The last child is drawn on top. The parent test keeps setChildIndex from being asked about a
    // button that is not a direct child.
    if (m_closebtn && m_closebtn->parent() == this) setChildIndex(m_closebtn.get(), numChildren() - 1);
}

void VzDialog::placeTitleImage() {
    if (!m_titleimage || !m_titleimage->texture()) return;
    const float W = width();
    const float fw = m_titleimage->texture()->width();
    float w = fw;
    if (m_closebtn) {
        const float bw = m_closebtn->width();
        // Leaves one button width free on both sides. With W 600, fw 560 and bw 30, the spare 40
        // is under 60, so the title is narrowed to 540 and starts at x 30.
        if (W - fw < 2 * bw) w = W - 2 * bw;
    }
    m_titleimage->setScale(1);
    // In a very narrow dialog W - 2 * bw can be negative; the width then stops at 0.
    m_titleimage->setTempSize(std::max(0.0f, w), m_titleimage->texture()->height());
    m_titleimage->setX(roundHalfUp((W - std::max(0.0f, w)) / 2));
}

void VzDialog::setTitleImage(const std::string& name, float y) {
    if (!m_titleimage) m_titleimage = Image::create();
    m_titleimagename = name;
    // The place is kept even while the atlas is still loading: dressing the
    // dialog later applies the title again at the image's own y.
    m_titleimage->setY(y);
    auto t = textureWithFallback(m_AtlasName, name);
    if (!t) return;
    m_titleimage->setTexture(t);
    m_titleimage->setScale9Grid(Rectangle{190, 0, 272, 68});
    addSuperChild(m_titleimage);
    placeTitleImage();
    m_titleimage->setY(y);
}

void VzDialog::placeTitleNameImage() {
    if (!m_titlenameimage || !m_titlenameimage->texture()) return;
    m_titlenameimage->setX(roundHalfUp((width() - m_titlenameimage->width()) / 2));
}

void VzDialog::setTitleNameImage(const std::string& name, float y) {
    if (!m_titlenameimage) m_titlenameimage = Image::create();
    m_titlenameimagename = name;
    m_titlenameimage->setY(y);
    // Unlike setTitleImage, this waits for the dialog's own atlas even if the base one could
    // supply the picture. The name and y are already stored, so addtexture can finish the job.
    if (!atlasLoaded(m_AtlasName)) return;
    auto t = textureWithFallback(m_AtlasName, name);
    if (!t) return;
    m_titlenameimage->setTexture(t);
    m_titlenameimage->setScale(1);
    // The size must be settled before placeTitleNameImage, which centres by the image's width.
    m_titlenameimage->readjustSize();
    addSuperChild(m_titlenameimage);
    placeTitleNameImage();
    countTitleCondition();
}

void VzDialog::countTitleCondition() {
    // titleFinish runs when the count reaches exactly 2, for instance once from setTitleNameImage
    // and once from LoadokInit. Higher counts do nothing, and Close sets it back to 0.
    if (++e_switch == 2) titleFinish();
}

void VzDialog::setWidth(float w) {
    VzComponent::setWidth(w);
    // Read back through width() because the base cuts fractions: 300.7 is handed on as 300.
    if (_contentpanel) _contentpanel->setWidth(width());
    if (m_topImage) m_topImage->setTempSize(width(), height());
    // The button hangs on the right edge, so a new width moves it. It is done before the titles
    // because placeTitleImage reads the button's width.
    if (m_closebtn && !m_closeBg.empty()) {
        m_closebtn->setBgImage(m_closeBg, m_closeIdx, true);
        placeCloseBtn();
    }
    placeTitleImage();
    placeTitleNameImage();
}

void VzDialog::setHeight(float h) {
    VzComponent::setHeight(h);
    if (_contentpanel) _contentpanel->setHeight(height());
    // The close button and titles are not placed again here: their x comes from the width and
    // their y is an offset from the top.
    if (m_topImage) m_topImage->setTempSize(width(), height());
}

void VzDialog::LoadokInit() {
    // Gathered first and selected after the loop, so the controls have been put under their
    // parents before a tab switches pages.
    std::vector<IVzTabControl*> tabs;
    if (_contentpanel) {
        const auto table = _contentpanel->m_ALlChildren; // a tab may build pages into it
        for (const auto& [id, control] : table) {
            if (!control || control->disposed()) continue;
            if (auto* tab = dynamic_cast<IVzTabControl*>(control.get())) tabs.push_back(tab);
            // A parentid of 0, or one that is not in the table, leaves the control where it is.
            if (control->parentid != 0) {
                auto it = table.find(control->parentid);
                if (it != table.end() && it->second && !it->second->disposed()) it->second->addChild(control);
            }
        }
    }
    for (IVzTabControl* tab : tabs) tab->setSelectIndex(0);
    isclosing = false;
    countTitleCondition();
}

// ---------------------------------------------------------------- show and hide

void VzDialog::setDialogName(const std::string& name) {
    // The name selects the route in setVisible and is the key for the registry and the space-close
    // list, so it should be set before the first show.
    _name = name;
    gate_->join(name);
}

void VzDialog::gateButton(const std::shared_ptr<VzButton>& b, const ActionGate::Key& key) {
    // A null button is ignored, so the result of getButton can be passed in unchecked.
    if (b) b->gateBy(gate_, key);
}

void VzDialog::requestButton(const std::shared_ptr<VzButton>& b, const ActionGate::Key& key, std::function<void()> send,
                             int minGapMs, bool awaitReply) {
    if (!b) return;
    // The button is tied to the same key that its listener enters below; send runs just when the
    // gate lets the tap in.
    b->gateBy(gate_, key);
    b->addActionListener([this, key, send = std::move(send), minGapMs, awaitReply](platform::Event&) {
        // The send may close this dialog.
        auto keep = sharedFromThis();
        if (gate_->enter(key, minGapMs, awaitReply)) send();
    });
}

void VzDialog::setVisible(bool v) {
    if (disposed()) return;
    auto keep = sharedFromThis();
    // Done before the atlas check, so a dialog still waiting for its pictures is already listed.
    if (needSpaceClose) {
        if (v) SpaceCloseOpenLst[_name] = _name;
        else SpaceCloseOpenLst.erase(_name);
    }
    if (v && _name != "vvVipDialog") {
        auto vip = VzUIManager::creategetmeDialog("vvVipDialog");
        // Showing another dialog closes the "vvVipDialog" one. For the names in NPC_DIALOG the
        // modal cover is hidden first, if a handler is set.
        if (vip && vip.get() != this) {
            if (std::find(NPC_DIALOG.begin(), NPC_DIALOG.end(), _name) != NPC_DIALOG.end() && hideModalCover)
                hideModalCover();
            vip->setVisible(false);
            vip->Close();
        }
    }

    const Route route = routeOf(_name);
    DisplayObjectContainer* root = nullptr;
    switch (route) {
    case Route::Control:
    case Route::UiTop:
    case Route::Ordinary: root = VzUIManager::UIRoot().get(); break;
    case Route::Over: root = VzUIManager::OverUI().get(); break;
    case Route::TopUi: root = VzUIManager::TopUIRoot().get(); break;
    }
    auto showAtOnce = [&] {
        // The flag is set even when there is no root, so the dialog then counts as visible without
        // being attached.
        DisplayObject::setVisible(true);
        if (!root) {
            platform::logWarn(kTag, "no UI root to show " + _name + " on");
            return;
        }
        // Index 0 puts "control" beneath whatever else is on the root; other dialogs go on top.
        if (route == Route::Control) root->addChildAt(keep, 0);
        else root->addChild(keep);
    };

    // These routes ignore nComplete and appear at once. Hiding detaches them from the root,
    // whereas the other routes stay attached and are just made invisible.
    if (route == Route::Control || route == Route::UiTop || route == Route::Over) {
        if (v) {
            showAtOnce();
            VzUIManager::openDialogFun(_name);
            broadcastEventWith(platform::EventType::AddedToStage);
        } else {
            DisplayObject::setVisible(false);
            removeFromParent();
            broadcastEventWith(platform::EventType::RemovedFromStage);
        }
        return;
    }

    if (!v) {
        // Cancels a show that is still waiting for its atlas, so a late load does not bring the
        // dialog back. Clearing openHooksRan_ lets the next show run its hooks.
        _waitVisible = false;
        openHooksRan_ = false;
        DisplayObject::setVisible(false);
        broadcastEventWith(platform::EventType::RemovedFromStage);
        return;
    }
    if (!nComplete) {
        _waitVisible = true;
        // Set before the hooks run, because a hook may hide the dialog again and that must be able
        // to clear the flag.
        openHooksRan_ = true;
        VzUIManager::openDialogFun(_name);
        if (!disposed()) broadcastEventWith(platform::EventType::AddedToStage);
        return;
    }
    showAtOnce();
    // The hooks run once per show: a show that waited for the atlas ran them
    // at its request.
    if (!std::exchange(openHooksRan_, false)) VzUIManager::openDialogFun(_name);
    // Ordinary dialogs set the "control" dialog's event rate to 1; TopUi ones leave it alone.
    if (route != Route::TopUi)
        if (auto hud = VzUIManager::creategetmeDialog("control")) hud->EventRate(1);
    // A hook may have closed the dialog in the meantime.
    if (!disposed()) broadcastEventWith(platform::EventType::AddedToStage);
}

void VzDialog::onClose() {
    // Tells runOwnClose that the base version was reached.
    baseCloseRan_ = true;
    setVisible(false);
}

// Returns true when onClose ended without passing through VzDialog::onClose, that is, when an
// override handled the closing by itself. The shared pointer keeps the flag readable if that
// override dropped the dialog.
bool VzDialog::runOwnClose() {
    auto keep = sharedFromThis();
    baseCloseRan_ = false;
    onClose();
    return !baseCloseRan_;
}

void VzDialog::Close() {
    // Clearing the instance slot and the registry may release the last outside owners, yet members
    // are used until the end of this method.
    auto keep = sharedFromThis();
    // Copied because dispose clears _name, and the later steps must use the name the dialog was
    // opened under.
    const std::string name = _name;
    VzUIManager::closeDialogFun(name);
    if (clearInstance_) {
        auto clear = std::move(clearInstance_);
        // A moved-from std::function has no specified content, so it is emptied explicitly. This
        // happens before the call so that re-entry or dispose cannot run it twice.
        clearInstance_ = nullptr;
        clear();
    }
    if (!xmlName.empty())
        if (AssetManager* am = AssetManager::current()) am->removeObject(xmlName);
    // A newer dialog may hold the name by now; comparing the objects keeps this one from
    // unregistering it.
    auto registered = VzUIManager::creategetmeDialog(name);
    if (registered.get() == this) VzUIManager::removegetmeDialog(name);
    // A closed dialog must not stay listed for the modal cover, or a later tap
    // looks up a missing dialog or closes a new one of the same name.
    if (!registered || registered.get() == this) SpaceCloseOpenLst.erase(name);
    removeFromParent();
    dispose();
    e_switch = 0;
}

void VzDialog::UppertoTop(const std::shared_ptr<VzComponent>& control) {
    // Lifts a direct child of the content panel to the dialog itself, above the panel. Null or
    // more deeply nested controls are ignored. The table entry stays, so getComponent still finds
    // the control.
    if (control && control->parent() == _contentpanel.get()) addSuperChild(control);
}

// ---------------------------------------------------------------- server commands

void VzDialog::OnMsgBefore(const std::vector<std::string>& fields) {
    // The first two fields are dropped: {a, b, c, d} reaches OnScriptMsg as {c, d}, and two fields
    // or fewer send nothing.
    if (fields.size() <= 2) return;
    OnScriptMsg(std::vector<std::string>(fields.begin() + 2, fields.end()));
}

void VzDialog::addComtoDialog(const std::vector<std::string>& fields) {
    // Field 2 is the id of the parent control, 3 the class, 4 the rectangle, 5 the look and 6 an
    // optional string for m_nLuastr.
    if (fields.size() < 6) {
        platform::logWarn(kTag, "addComtoDialog: " + std::to_string(fields.size()) + " fields, 6 needed; nothing added");
        return;
    }
    // Cleared up front so that a command without field 6 does not leave the previous command's
    // string behind.
    m_nLuastr.clear();
    if (fields.size() > 6 && !fields[6].empty()) {
        m_nLuastr = fields[6];
        // Turns "a$1^2" into "a`1,2".
        std::replace(m_nLuastr.begin(), m_nLuastr.end(), '$', '`');
        std::replace(m_nLuastr.begin(), m_nLuastr.end(), '^', ',');
    }
    const std::string& kind = fields[3];
    if (kind != "VzButton" && kind != "VzLabel") {
        platform::logWarn(kTag, "addComtoDialog: no control of class \"" + kind + "\"");
        return;
    }
    auto target = getComponent(VzXmlParse::getIntFromXmlString(fields[2]));
    if (!target) {
        platform::logWarn(kTag, "addComtoDialog: no control " + fields[2] + " in " + _name);
        return;
    }
    // Order is x, y, width, height; missing parts stay 0, so "10,20" gives a control of size 0.
    float r[4] = {0, 0, 0, 0};
    auto rect = splitCommas(fields[4]);
    for (size_t i = 0; i < 4 && i < rect.size(); ++i) r[i] = float(VzXmlParse::getIntFromXmlString(rect[i]));
    // Image, slice index list and text; the list may itself hold commas.
    auto parts = splitCommas(fields[5]);
    // "btn,0,1,2,OK" gives image btn, list "0,1,2" and text OK, while "btn,0" has no text. From
    // three parts on the last is the text, so a longer list without text needs a closing comma:
    // "btn,0,1,".
    std::string image = parts.empty() ? "" : parts.front(), text, indexes;
    if (parts.size() >= 3) {
        text = parts.back();
        for (size_t i = 1; i + 1 < parts.size(); ++i) indexes += (i > 1 ? "," : "") + parts[i];
    } else if (parts.size() == 2) {
        indexes = parts[1];
    }
    std::shared_ptr<VzComponent> made;
    if (kind == "VzButton") {
        auto b = std::make_shared<VzButton>(std::nullopt, "", m_AtlasName);
        // The picture needs both the image and the list; with one of them missing the control
        // stays bare.
        if (!image.empty() && !indexes.empty()) b->setFgImage(image, indexes);
        if (!text.empty()) b->setText(text);
        made = b;
    } else {
        auto l = std::make_shared<VzLabel>();
        if (!image.empty() && !indexes.empty()) l->setBgImage(image, indexes);
        if (!text.empty()) l->setText(text);
        made = l;
    }
    made->setPosition(r[0], r[1]);
    made->setSize(r[2], r[3]);
    // Its taps bubble to the dialog, where the script channel listens.
    made->addEventListener(VzEvent::Triggered, [](platform::Event&) {});
    // The new control joins the display tree but is not entered in the panel's table here, so
    // getComponent does not find it by id.
    target->addChild(made);
}

// ---------------------------------------------------------------- removal, disposal

DisplayObjectContainer::Ptr VzDialog::removeChild(platform::DisplayObject* child, bool dispose) {
    auto removed = VzComponent::removeChild(child, dispose);
    // A child that takes its atlas from its parent must forget this dialog's when it leaves, so a
    // new parent can supply its own. A null result fails the cast and is skipped, as is a child
    // disposed by the removal.
    if (auto* k = dynamic_cast<VzComponent*>(removed.get()); k && k->needSetSuperAltes && !k->disposed()) {
        k->m_AtlasName.clear();
        k->m_OldAtlasname.clear();
        k->removetexture();
    }
    return removed;
}

DisplayObjectContainer::Ptr VzDialog::removeChildAt(int index, bool dispose) {
    auto removed = VzComponent::removeChildAt(index, dispose);
    // The same atlas reset as in removeChild, for removal by index.
    if (auto* k = dynamic_cast<VzComponent*>(removed.get()); k && k->needSetSuperAltes && !k->disposed()) {
        k->m_AtlasName.clear();
        k->m_OldAtlasname.clear();
        k->removetexture();
    }
    return removed;
}

void VzDialog::dispose() {
    if (disposed()) return;
    // Taken before the base disposal so that the release below does not depend on what that leaves
    // in m_AtlasName.
    const std::string atlas = m_AtlasName;
    // Done first so that a texture event cannot reach a half-disposed dialog. A load still running
    // is turned away by the disposed() test in its callback.
    stopListening();
    VzComponent::dispose();
    nComplete = false;
    isclosing = false;
    // Released after the base disposal has run; from here on getComponent returns nullptr.
    _contentpanel.reset();
    _name.clear();
    m_topImage.reset();
    if (!atlas.empty() && AssetManager::current()) AssetManager::RemoveusingTextureAtlas(atlas, 15000);
    // A disposed dialog is gone: its class's slot must not hand it out again
    // (the next open builds a fresh one). Last, as it may drop this object.
    if (auto clear = std::move(clearInstance_)) {
        // When Close led here the function was already taken, so this branch serves dialogs
        // disposed directly.
        clearInstance_ = nullptr;
        clear();
    }
}

} // namespace client
