/*
 * Gives kit components their touch handling, anchoring, sliced backgrounds, cloning and dragging
 * on top of Sprite. A background goes from setBgImage, which stores atlas, name and slice numbers,
 * to addtexture, which fetches the textures, and on to layoutPieces, which fits them to m_size.
 * addtexture can run again at any time before disposal, because it works from the stored names.
 * Size changes move anchored children, fire Resize and lay the pieces out again. The ids
 * touchListener_, parentListener_ and dragListener_ are 0 while nothing is subscribed, and the
 * code relies on that to avoid double subscriptions.
 */
#include "component/VzComponent.h"

#include <cmath>
#include <cstdlib>

#include "component/DataTJStaticFun.h"
#include "component/VzDialog.h"
#include "component/VzUIManager.h"
#include "component/stClickFunctions.h"
#include "engine/AssetManager.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/display/Stage.h"

namespace client {

using platform::DisplayObject;
using platform::DisplayObjectContainer;
using platform::Image;
using platform::Point;
using platform::Rectangle;
using platform::Sprite;
using platform::Texture;
using platform::TextureSmoothing;
using platform::Touch;
using platform::TouchEvent;
using platform::TouchPhase;

namespace {
constexpr const char* kTag = "kit";
constexpr const char* kBaseAtlas = "ui_base";

// Cuts toward zero, so 10.7 gives 10 and -10.7 gives -10. NaN and infinity become 0, as converting
// them to int is undefined.
int cut(float v) { return std::isfinite(v) ? static_cast<int>(std::trunc(v)) : 0; }
// Nearest whole number, halves going up (-10.5 gives -10).
float nearest(float v) { return std::floor(v + 0.5f); }

// The leading digits of the text after the last underscore, when they are 1..9.
bool endsInSliceNumber(const std::string& name) {
    // "box_3" and "box_3x" pass, "box_12" fails because 12 is above 9, and "box_" fails for want
    // of a digit.
    const size_t us = name.rfind('_');
    if (us == std::string::npos) return false;
    const int n = std::atoi(name.c_str() + us + 1);
    return name.size() > us + 1 && std::isdigit(static_cast<unsigned char>(name[us + 1])) && n >= 1 && n <= 9;
}
} // namespace

// The background sprite is created here but joins the children only in addtexture, so a component
// without a background has no extra child.
VzComponent::VzComponent() {
    m_bgImage = Sprite::create();
    m_bgImage->setName("bgimage");
}

VzComponent::~VzComponent() = default;

// ---------------------------------------------------------------- events

VzComponent::ListenerId VzComponent::addEventListener(const std::string& type, Listener fn) {
    ListenerId id = Sprite::addEventListener(type, std::move(fn));
    // Touch handling is switched on by the first "triggered" listener; until then a plain
    // component does not react to touches.
    if (type == VzEvent::Triggered) subscribeTouch(true);
    return id;
}

void VzComponent::removeEventListener(const std::string& type, ListenerId id) {
    Sprite::removeEventListener(type, id);
    if (type == VzEvent::Triggered && !hasEventListener(VzEvent::Triggered)) subscribeTouch(false);
}

void VzComponent::removeEventListeners(const std::string& type) {
    Sprite::removeEventListeners(type);
    // Removing all Touch listeners has already taken ours away, so only its id is cleared.
    // Removing the "triggered" ones leaves the Touch listener in place, and it has to be
    // unsubscribed.
    if (type == VzEvent::Triggered || type == platform::EventType::Touch) {
        if (type == platform::EventType::Touch) touchListener_ = 0;
        else subscribeTouch(false);
    }
    // The anchoring listener went with the rest; with the id at 0, setLocation can add a new one.
    if (type == VzEvent::ParentChanged) parentListener_ = 0;
}

void VzComponent::removeEventListeners() {
    Sprite::removeEventListeners();
    touchListener_ = 0;
    parentListener_ = 0;
}

// Repeated calls with the same value change nothing. The listener calls the virtual onTouch, so a
// subclass's handling runs without a subscription of its own.
void VzComponent::subscribeTouch(bool on) {
    if (on && touchListener_ == 0) {
        touchListener_ = Sprite::addEventListener(platform::EventType::Touch, [this](platform::Event& e) {
            if (auto* te = dynamic_cast<TouchEvent*>(&e)) onTouch(*te);
        });
    } else if (!on && touchListener_ != 0) {
        Sprite::removeEventListener(platform::EventType::Touch, touchListener_);
        touchListener_ = 0;
    }
}

// Decides whether a move ends the press. The order matters: without a parent it always does, and
// _AllowTouchWhenScroll then overrules both the touch sheet and the distance tests below.
bool VzComponent::moveCancelsPress(const Touch& touch, bool byDistance) const {
    if (!parent()) return true;
    if (_AllowTouchWhenScroll) return false;
    if (isInTouchSheet()) {
        // On the desktop a touch sheet scrolls only by dragging: any move is a scroll.
        if (!byDistance && platform::Runtime::get().edition() == platform::Edition::Desktop) return true;
        // The distance from where the press began, in any direction: a sheet
        // scrolled up or left by the finger cancels the press as surely as one
        // scrolled down or right.
        const Point start = parent()->globalToLocal({float(_SavedPreviousX), float(_SavedPreviousY)});
        // Measured in the parent's units: under a parent scaled by 2, a move of 10 on the stage
        // counts as 5.
        const Point now = parent()->globalToLocal({touch.globalX, touch.globalY});
        return std::fabs(now.x - start.x) > MAX_DRAG_DIST || std::fabs(now.y - start.y) > MAX_DRAG_DIST;
    }
    // Outside a touch sheet the path of the pointer does not matter, only whether it has left the
    // component's bounds widened by MAX_DRAG_DIST on each side.
    const Rectangle b = getBounds(nullptr);
    return touch.globalX < b.left() - MAX_DRAG_DIST || touch.globalY < b.top() - MAX_DRAG_DIST ||
           touch.globalX > b.right() + MAX_DRAG_DIST || touch.globalY > b.bottom() + MAX_DRAG_DIST;
}

// A press runs from Began to Ended with m_nState at 0 while it can still become a tap. Once a move
// sets it to 1, it stays there until the next Began, so coming back over the component does not
// revive the tap.
void VzComponent::onTouch(TouchEvent& e) {
    auto touch = e.getTouch(this);
    if (!touch) return;
    if (platform::Stage* st = stage()) st->setCursor(platform::Stage::Cursor::Button);
    switch (touch->phase) {
    case TouchPhase::Began:
        _SavedPreviousX = cut(touch->previousGlobalX);
        _SavedPreviousY = cut(touch->previousGlobalY);
        m_nState = 0;
        break;
    case TouchPhase::Moved:
        if (m_nState == 0 && moveCancelsPress(*touch)) m_nState = 1;
        break;
    case TouchPhase::Ended:
        if (m_nState == 0) {
            // A second, separate test: a move inside the bounds may leave the press alive, yet the
            // release must also lie within TAP_TOLERANCE of the start on both axes.
            if (std::fabs(touch->globalX - float(_SavedPreviousX)) < TAP_TOLERANCE &&
                std::fabs(touch->globalY - float(_SavedPreviousY)) < TAP_TOLERANCE)
                dispatchEventWith(VzEvent::Triggered, true, *touch);
            m_nState = 0;
        }
        break;
    default:
        break;
    }
}

void VzComponent::callclick(bool isforchild) {
    // A listener may drop the last outside reference to this component; this one keeps it alive
    // until the children are done.
    auto keep = sharedFromThis();
    Touch t;
    t.id = 999;
    t.phase = TouchPhase::Ended;
    const Point g = localToGlobal({x(), y()});
    t.globalX = t.previousGlobalX = g.x;
    t.globalY = t.previousGlobalY = g.y;
    t.target = keep;
    dispatchEventWith(VzEvent::Triggered, true, t);
    if (!isforchild) return;
    // A copy, because listeners may add or remove children during the loop. Children disposed
    // along the way are passed over.
    const auto snapshot = children();
    // The try surrounds the whole loop, so an exception from one child also skips the siblings
    // after it. One thrown by this component's own listeners, above, still reaches the caller.
    try {
        for (const auto& c : snapshot)
            if (auto* k = dynamic_cast<VzComponent*>(c.get()); k && !k->disposed()) k->callclick();
    } catch (const std::exception& ex) {
        platform::logTrace(kTag, std::string("callclick of a child stopped: ") + ex.what());
    }
}

void VzComponent::doClick() {
    // A record id of 0 means there is nothing to report. The handler below is optional and runs
    // after the report.
    if (m_nRecordID == 0) return;
    stClickFunctions::report(m_nRecordID);
    if (DataTJStaticFun::btnhandle) DataTJStaticFun::btnhandle(m_nRecordID);
}

// ---------------------------------------------------------------- tree

std::shared_ptr<VzComponent> VzComponent::getComponent(int id) {
    // Looks at direct children only and returns the first match, so a repeated id hides the later
    // ones.
    for (const auto& c : children())
        if (auto k = std::dynamic_pointer_cast<VzComponent>(c); k && k->ID() == id) return k;
    return nullptr;
}

VzDialog* VzComponent::getDialog() {
    // Starts at the component itself, so a dialog returns itself; isInTouchSheet starts at the
    // parent, so a sheet does not count as lying in itself.
    for (DisplayObject* o = this; o; o = o->parent())
        if (auto* d = dynamic_cast<VzDialog*>(o)) return d;
    return nullptr;
}

bool VzComponent::isInTouchSheet() const {
    for (const DisplayObject* o = parent(); o; o = o->parent())
        if (auto* k = dynamic_cast<const VzComponent*>(o); k && k->isTouchSheet()) return true;
    return false;
}

VzComponent::Ptr VzComponent::addChildAt(Ptr child, int index) {
    // The atlas is handed over before the child is inserted, so its background is already built
    // from the right atlas when its ParentChanged event fires.
    if (auto* k = dynamic_cast<VzComponent*>(child.get()); k && k->needSetSuperAltes && k != this) k->setAtlas(m_AtlasName);
    return Sprite::addChildAt(std::move(child), index);
}

// Appends through Sprite directly, past the atlas handover and any override of addChildAt.
// addtexture uses it for the background sprite.
VzComponent::Ptr VzComponent::addSuperChild(Ptr child) { return Sprite::addChildAt(std::move(child), numChildren()); }

void VzComponent::setParent(DisplayObjectContainer* p) {
    Sprite::setParent(p);
    // Setting the same parent again fires nothing. Removal, with p null, does fire, and
    // autolocation then returns at once.
    if (p != lastParent_) {
        lastParent_ = p;
        if (!disposed()) dispatchEventWith(VzEvent::ParentChanged);
    }
}

// ---------------------------------------------------------------- geometry

void VzComponent::setPosition(float px, float py) { DisplayObject::setPosition(float(cut(px)), float(cut(py))); }

// Drops fractions, so 100.9 becomes 100, whereas setWidth and setHeight keep them. When both
// values change, Resize fires twice, first with the new width and the old height.
void VzComponent::setSize(float w, float h) {
    setWidth(float(cut(w)));
    setHeight(float(cut(h)));
}

float VzComponent::width() const { return m_size.x; }
float VzComponent::height() const { return m_size.y; }

void VzComponent::setWidth(float w) {
    // The test for an equal width also ends the recursion when a Resize listener sets the same
    // width again. After dispose the size stays at zero.
    if (m_sizeDropped || w == m_size.x) return;
    m_size.x = w;
    for (const auto& c : std::vector<Ptr>(children()))
        if (auto* k = dynamic_cast<VzComponent*>(c.get())) k->autolocation();
    if (hasEventListener(VzEvent::Resize)) dispatchEventWith(VzEvent::Resize);
    // False, because an autosizing background would otherwise put its texture's size back over the
    // width just set.
    reAdjustSize(false);
}

void VzComponent::setHeight(float h) {
    if (m_sizeDropped || h == m_size.y) return;
    m_size.y = h;
    for (const auto& c : std::vector<Ptr>(children()))
        if (auto* k = dynamic_cast<VzComponent*>(c.get())) k->autolocation();
    if (hasEventListener(VzEvent::Resize)) dispatchEventWith(VzEvent::Resize);
    reAdjustSize(false);
}

Rectangle VzComponent::getBounds(const DisplayObject* targetSpace) const {
    Rectangle r = Sprite::getBounds(targetSpace);
    const Rectangle own = localRectIn({0, 0, m_size.x, m_size.y}, targetSpace);
    // With children, the own rectangle is a minimum: a component 100 wide with a child reaching to
    // 120 has bounds 120 wide, and one with a smaller child keeps 100.
    if (numChildren() == 0) return own;
    // The own rectangle counts whole: a pressed button's shrunk body must not
    // move its bounds.
    return r.unionWith(own);
}

// Numbers outside 0 to 9 are ignored. Any anchor other than 0 needs the listener, so that the
// component is placed again under a new parent; moving from one anchor to another keeps the same
// listener. 0 removes it and leaves the component where it is.
void VzComponent::setLocation(int n) {
    if (n < 0 || n > 9) return;
    m_location = n;
    if (n != 0 && parentListener_ == 0)
        parentListener_ = Sprite::addEventListener(VzEvent::ParentChanged, [this](platform::Event&) { autolocation(); });
    else if (n == 0 && parentListener_ != 0) {
        Sprite::removeEventListener(VzEvent::ParentChanged, parentListener_);
        parentListener_ = 0;
    }
    autolocation();
}

// Anchors run clockwise from 1 at the top left through 3, 5 and 7 at the other corners, with the
// edge centres between them and 9 in the middle. The background slices are numbered the same way.
void VzComponent::autolocation() {
    DisplayObjectContainer* p = parent();
    if (!p || m_location == 0) return;
    float pw, ph;
    // Under a UI root the stage size counts, not the root's own width and height.
    if (VzUIManager::isUIRoot(p)) {
        pw = float(VzUIManager::UIStageWidth);
        ph = float(VzUIManager::UIStageHeight);
    } else {
        pw = float(cut(p->width()));
        ph = float(cut(p->height()));
    }
    const float w = width(), h = height();
    float nx = x(), ny = y();
    switch (m_location) {
    case 1: nx = 0, ny = 0; break;
    // A parent 800 wide and a component 101 wide leave 699, so x is 349.5 rounded up to 350.
    case 2: nx = nearest((pw - w) / 2), ny = 0; break;
    case 3: nx = pw - w, ny = 0; break;
    case 4: nx = pw - w, ny = nearest((ph - h) / 2); break;
    case 5: nx = pw - w, ny = ph - h; break;
    case 6: nx = nearest((pw - w) / 2), ny = ph - h; break;
    case 7: nx = 0, ny = ph - h; break;
    // Cuts where case 4 rounds: a height of 81 in a parent of 100 gives 9 here and 10 there.
    case 8: nx = 0, ny = std::trunc((ph - h) / 2); break;
    case 9: nx = nearest((pw - w) / 2), ny = nearest((ph - h) / 2); break;
    default: break;
    }
    setPosition(nx, ny);
}

// ---------------------------------------------------------------- background

std::map<int, std::string> VzComponent::sliceNames(const std::string& bgname, const std::string& star) {
    // Maps slice numbers to texture names: "box" with "1,2,9" gives box_1, box_2 and box_9 under
    // 1, 2 and 9. Without a list the plain name becomes slice 1.
    std::map<int, std::string> names;
    if (bgname.empty()) return names;
    if (star.empty()) {
        names[1] = bgname;
        return names;
    }
    size_t start = 0;
    // The <= lets a trailing comma yield one last empty entry, which is skipped without a message.
    while (start <= star.size()) {
        size_t comma = star.find(',', start);
        if (comma == std::string::npos) comma = star.size();
        const std::string entry = star.substr(start, comma - start);
        char* end = nullptr;
        const long n = std::strtol(entry.c_str(), &end, 10);
        // The key is the parsed number, but the name keeps the entry as written: "01" is stored
        // under 1 as box_01. Zero, negative numbers and values from 1000 up are logged and
        // dropped.
        if (!entry.empty() && end != entry.c_str() && n > 0 && n < 1000) names[int(n)] = bgname + "_" + entry;
        else if (!entry.empty()) platform::logTrace(kTag, "slice index \"" + entry + "\" of " + bgname + " ignored");
        start = comma + 1;
    }
    return names;
}

void VzComponent::setBgImage(const std::string& bgnameIn, const std::string& star, bool boautosize) {
    std::string bgname = bgnameIn;
    // An "atlas:name" prefix borrows another atlas for this background. With atlas "a", setting
    // "b:box" switches to "b" and remembers "a"; a later "box" without a prefix goes back to "a".
    // Anything after a second colon is dropped.
    if (const size_t colon = bgname.find(':'); colon != std::string::npos) {
        m_OldAtlasname = m_AtlasName;
        m_AtlasName = bgname.substr(0, colon);
        const size_t next = bgname.find(':', colon + 1);
        bgname = bgname.substr(colon + 1, next == std::string::npos ? std::string::npos : next - colon - 1);
    } else if (m_OldAtlasname != m_AtlasName) {
        m_AtlasName = m_OldAtlasname;
    }
    m_BgName = bgname;
    m_BgStar = star;
    m_bosetImageAutosize = boautosize;
    m_BgNames.clear();
    if (bgname.empty()) {
        detachPieces(true);
        if (m_bgImage && m_bgImage->parent() == this) removeChild(m_bgImage.get());
        return;
    }
    // A list starting with '#' holds a stretch grid instead of slice numbers, so m_BgNames stays
    // empty and a single image is used.
    if (!star.empty() && star[0] == '#') {
        addtexture();
        return;
    }
    m_BgNames = sliceNames(bgname, star);
    // The old pieces go first: if the new atlas is not loaded yet, addtexture draws nothing, and
    // the former background must not stay on screen.
    detachPieces(true);
    if (m_bgImage && m_bgImage->parent() == this) removeChild(m_bgImage.get());
    addtexture();
}

// Type n stands for the slices numbered 10n to 10n+9. With "1,11", type 1 shows box_11. If a type
// has no slice 10n+1, type 0 is what is shown, and current is worked out the same way to tell
// whether a rebuild is needed.
void VzComponent::setShowBgType(int n) {
    int current = 0;
    if (m_BgNames.count(10 * m_nBgType + 1)) current = m_nBgType;
    const bool rebuild = n != current;
    m_nBgType = n;
    if (rebuild) addtexture();
}

void VzComponent::setBgImageTextures(std::shared_ptr<Texture> texture) {
    auto first = getChildAt(0);
    if (auto* img = dynamic_cast<Image*>(first.get())) img->setTexture(std::move(texture));
}

// The images stay in their slots to be used again; only their parent and, on request, their
// texture are let go.
void VzComponent::detachPieces(bool dropTextures) {
    for (auto& piece : m_bgImages) {
        if (!piece) continue;
        piece->removeFromParent();
        if (dropTextures) piece->setTexture(nullptr);
    }
}

bool VzComponent::atlasLoaded(const std::string& atlas) {
    AssetManager* am = AssetManager::current();
    return am && !atlas.empty() && am->getTextureAtlas(atlas) != nullptr;
}

std::shared_ptr<Texture> VzComponent::textureIn(const std::string& atlas, const std::string& name) {
    AssetManager* am = AssetManager::current();
    return am && !atlas.empty() ? am->getTextureInAtlas(atlas, name) : nullptr;
}

// Only a name missing from the component's own atlas, or an atlas that is not there, leads to the
// base atlas.
std::shared_ptr<Texture> VzComponent::textureWithFallback(const std::string& atlas, const std::string& name) {
    if (auto t = textureIn(atlas, name)) return t;
    return textureIn(kBaseAtlas, name);
}

void VzComponent::rebuildKitChildren() {
    // Each child's addtexture calls this again for its own children, so one call rebuilds the
    // whole subtree.
    for (const auto& c : std::vector<Ptr>(children()))
        if (auto* k = dynamic_cast<VzComponent*>(c.get()); k && !k->disposed()) k->addtexture();
}

void VzComponent::addtexture() {
    if (disposed()) return;
    // A disposed background sprite cannot be filled again. A new one starts with empty slots, so
    // no image of the old one is carried over.
    if (!m_bgImage || m_bgImage->disposed()) {
        m_bgImage = Sprite::create();
        m_bgImage->setName("bgimage");
        m_bgImages = {};
    }
    if (!m_BgStar.empty() && m_BgStar[0] == '#') {
        m_bgImage->removeChildren();
        // Appended first and then moved to index 0, so the background lies beneath all other
        // children.
        addSuperChild(m_bgImage);
        setChildIndex(m_bgImage.get(), 0);
        if (!m_bgImages[0]) m_bgImages[0] = Image::create();
        auto& piece = *m_bgImages[0];
        piece.setTexture(textureWithFallback(m_AtlasName, m_BgName));
        // "#10,10,20,20" gives a grid at 10,10 that is 20 by 20; numbers left out stay 0 and those
        // after the fourth are not read.
        float g[4] = {0, 0, 0, 0};
        const std::string nums = m_BgStar.substr(1);
        size_t start = 0;
        for (int i = 0; i < 4 && start <= nums.size(); ++i) {
            size_t comma = nums.find(',', start);
            if (comma == std::string::npos) comma = nums.size();
            g[i] = std::strtof(nums.substr(start, comma - start).c_str(), nullptr);
            start = comma + 1;
        }
        piece.setScale9Grid(Rectangle{g[0], g[1], g[2], g[3]});
        m_bgImage->addChild(m_bgImages[0]);
        reAdjustSize(false);
        rebuildKitChildren();
        return;
    }
    // These three names come from one shared atlas whatever the component's own is, so setAtlas
    // does not affect them.
    const std::string atlas =
        (m_BgName == "temppaopao" || m_BgName == "paopao" || m_BgName == "temptranspare") ? "ui_miniui" : m_AtlasName;
    if (atlasLoaded(atlas) && !m_BgNames.empty()) {
        // Several slices that meet are drawn unsmoothed, a single image smoothed. Names from every
        // type are counted, but only endings 1 to 9 qualify: "1,2" counts two, while "1,11" counts
        // one and stays bilinear.
        int numbered = 0;
        for (const auto& [idx, name] : m_BgNames)
            if (endsInSliceNumber(name)) ++numbered;
        const TextureSmoothing smoothing = numbered > 1 ? TextureSmoothing::None : TextureSmoothing::Bilinear;
        m_bgImage->removeChildren();
        addSuperChild(m_bgImage);
        setChildIndex(m_bgImage.get(), 0);
        // Slots that the new set does not fill must look empty to layoutPieces, or slices of the
        // previous type would be laid out with the new ones.
        for (auto& piece : m_bgImages)
            if (piece) piece->setTexture(nullptr);
        const int decade = m_BgNames.count(10 * m_nBgType + 1) ? m_nBgType : 0;
        for (int i = 10 * decade; i <= 10 * decade + 9; ++i) {
            auto it = m_BgNames.find(i);
            if (it == m_BgNames.end()) continue;
            // For type 2, slice 23 lands in slot 3. A name the atlas lacks leaves the slot without
            // a texture, and the loop below does not attach it.
            const int slot = i - 10 * decade;
            if (!m_bgImages[slot]) m_bgImages[slot] = Image::create();
            m_bgImages[slot]->setTexture(textureIn(atlas, it->second));
            m_bgImages[slot]->setSmoothing(smoothing);
        }
        for (int k = 1; k <= 9; ++k)
            if (m_bgImages[k] && m_bgImages[k]->texture()) m_bgImage->addChild(m_bgImages[k]);
        layoutPieces(true);
    }
    // Runs even when this component's own atlas is not loaded, since the children may use others.
    rebuildKitChildren();
}

void VzComponent::reAdjustSize(bool autoresizeSelf) { layoutPieces(autoresizeSelf); }

void VzComponent::layoutPieces(bool allowAutosize) {
    if (!m_BgStar.empty() && m_BgStar[0] == '#') {
        if (m_bgImages[0]) {
            m_bgImages[0]->setScale(1);
            m_bgImages[0]->setTempSize(m_size.x, m_size.y);
        }
        return;
    }
    // A slot counts only if it has both an image and a texture; fw and fh may be called only for
    // such slots.
    auto takes = [this](int k) { return m_bgImages[k] && m_bgImages[k]->texture(); };
    bool any = false;
    for (int k = 1; k <= 9; ++k) any = any || m_bgImages[k] != nullptr;
    if (!any) return;
    auto fw = [this](int k) { return m_bgImages[k]->texture()->width(); };
    auto fh = [this](int k) { return m_bgImages[k]->texture()->height(); };
    const float W = m_size.x, H = m_size.y;
    // The corners fix the margins and the middle takes the rest. At a size of 100 by 60 with
    // corners 10 by 8, L is 10, T is 8, CW is 80 and CH is 44. With slice 9 alone, L and T are 0
    // and it covers the whole component.
    const float L = takes(1) ? fw(1) : 0, T = takes(1) ? fh(1) : 0;
    const float CW = takes(3) ? W - fw(3) - L : W;
    const float CH = takes(5) ? H - fh(5) - T : H;
    auto place = [&](int k, float px, float py, std::optional<float> sw, std::optional<float> sh) {
        if (!takes(k)) return;
        Image& im = *m_bgImages[k];
        im.setScale(1);
        // A length that is not given keeps the texture's own. In a component narrower than its
        // corners the middle comes out negative and is held at 0.
        im.setTempSize(sw ? std::max(0.0f, *sw) : fw(k), sh ? std::max(0.0f, *sh) : fh(k));
        im.setPosition(px, py);
    };
    place(1, 0, 0, {}, {});
    place(2, L, 0, CW, {});
    place(3, L + CW, 0, {}, {});
    place(4, L + CW, T, {}, CH);
    // Checked here as well as in place, because fw(5) and fh(5) read the texture while the
    // arguments are being worked out.
    if (takes(5)) place(5, W - fw(5), H - fh(5), {}, {});
    if (takes(6)) place(6, L, H - fh(6), CW, {});
    if (takes(7)) place(7, 0, H - fh(7), {}, {});
    place(8, 0, T, {}, CH);
    place(9, L, T, CW, CH);
    // Slices 3 and 5 are moved to the front, so they lie on top wherever pieces overlap. The
    // parent test leaves out pieces not attached to the background.
    for (int k : {3, 5})
        if (takes(k) && m_bgImages[k]->parent() == m_bgImage.get())
            m_bgImage->setChildIndex(m_bgImages[k].get(), m_bgImage->numChildren() - 1);
    if (allowAutosize && m_bosetImageAutosize && takes(1)) {
        bool others = false;
        for (int k = 2; k <= 9; ++k) others = others || takes(k);
        // Only a lone slice 1 sets the component's size. setSize comes back here through setWidth
        // and setHeight with autosizing off, so this goes no further.
        if (!others) setSize(fw(1), fh(1));
    }
}

void VzComponent::setAtlas(const std::string& path) {
    m_AtlasName = path;
    // With both names equal, a later setBgImage without a prefix has no earlier atlas to go back
    // to and keeps this one.
    m_OldAtlasname = path;
    for (const auto& c : std::vector<Ptr>(children()))
        if (auto* k = dynamic_cast<VzComponent*>(c.get()); k && k->needSetSuperAltes && !k->disposed()) k->setAtlas(path);
    addtexture();
}

void VzComponent::removetexture() {
    // Only textures are released, through the whole subtree; the names stay, so addtexture can
    // bring the background back.
    detachPieces(true);
    for (const auto& c : std::vector<Ptr>(children()))
        if (auto* k = dynamic_cast<VzComponent*>(c.get())) k->removetexture();
}

// ---------------------------------------------------------------- masked words

std::vector<std::regex>& VzComponent::patterns() {
    // One list for all components, applied in the order in which the patterns were added.
    static std::vector<std::regex> list;
    return list;
}

void VzComponent::setFilterText(const std::string& pattern) {
    try {
        patterns().emplace_back(pattern, std::regex::ECMAScript | std::regex::icase);
    } catch (const std::regex_error& e) {
        platform::logWarn(kTag, std::string("masked-word pattern does not compile, skipped: ") + e.what());
    }
}

void VzComponent::clearFilterTexts() { patterns().clear(); }

std::string VzComponent::applyFilterText(const std::string& text) {
    std::string out = text;
    for (const auto& re : patterns()) {
        try {
            // Each match becomes a single "*" whatever its length, so "abc" turns "abcabc" into
            // "**". Later patterns see the result of earlier ones, and if one throws, out keeps
            // what was replaced before it.
            out = std::regex_replace(out, re, "*");
        } catch (const std::regex_error& e) {
            platform::logWarn(kTag, std::string("masked-word pattern failed on a text: ") + e.what());
        }
    }
    return out;
}

// ---------------------------------------------------------------- cloning

void VzComponent::clone(VzComponent& tmpl) {
    m_AtlasName = tmpl.m_AtlasName;
    m_OldAtlasname = tmpl.m_OldAtlasname;
    m_BgName = tmpl.m_BgName;
    m_BgStar = tmpl.m_BgStar;
    // The fields are copied directly instead of going through setBgImage, so the pair of atlas
    // names carries over as it is and the background is built once, below.
    m_BgNames = tmpl.m_BgNames;
    setPosition(tmpl.x(), tmpl.y());
    setSize(tmpl.width(), tmpl.height());
    m_nID = tmpl.m_nID;
    addtexture();
    for (const auto& c : std::vector<Ptr>(tmpl.children())) {
        auto* k = dynamic_cast<VzComponent*>(c.get());
        // The template's background sprite is no kit component and is skipped; addtexture has
        // already built one for the copy.
        if (!k) continue;
        auto copy = k->newInstance();
        copy->clone(*k);
        addChild(copy);
    }
    // The copy is shown even if the template is hidden.
    setVisible(true);
}

// ---------------------------------------------------------------- drag

void VzComponent::startDrag() {
    platform::Stage* st = stage();
    if (!st) return;
    stopDrag();
    // The offset of the pointer from the component, in the parent's space:
    // the first move keeps the component where it is relative to the pointer.
    if (auto p = st->pointerPosition()) {
        const Point mouse = parent() ? parent()->globalToLocal(*p) : *p;
        // With the pointer at 120 and the component at 100 the offset is 20, so a move to 150 puts
        // the component at 130.
        lastDragPos = mouse - Point{x(), y()};
    } else {
        lastDragPos.reset(); // set by the first touch
    }
    dragStage_ = st->sharedFromThis();
    // Listening on the stage keeps the drag going when the pointer leaves the component. A release
    // does not end it; only stopDrag does, which startDrag and dispose also call.
    dragListener_ = st->addEventListener(platform::EventType::Touch, [this](platform::Event& e) {
        auto* te = dynamic_cast<TouchEvent*>(&e);
        if (!te || te->touches().empty()) return;
        const Touch& t = te->touches().front();
        const Point m = parent() ? parent()->globalToLocal({t.globalX, t.globalY}) : Point{t.globalX, t.globalY};
        // A new press, or the first touch after a start without a pointer position, only takes the
        // offset, so the component does not jump.
        if (t.phase == TouchPhase::Began || !lastDragPos) {
            lastDragPos = m - Point{x(), y()};
            return;
        }
        setPosition(m.x - lastDragPos->x, m.y - lastDragPos->y);
        lastDragPos = m - Point{x(), y()};
        dispatchEventWith(VzEvent::OnDrag);
    });
}

void VzComponent::stopDrag() {
    // The stage may already be gone, in which case only the id is forgotten. Calling this without
    // a drag does no harm.
    if (auto st = dragStage_.lock(); st && dragListener_) st->removeEventListener(platform::EventType::Touch, dragListener_);
    dragListener_ = 0;
    dragStage_.reset();
}

// ---------------------------------------------------------------- dispose

void VzComponent::dispose() {
    if (disposed()) return;
    // The stage's listener captures this component, so it has to go before anything is torn down.
    stopDrag();
    m_BgNames.clear();
    m_BgName.clear();
    m_BgStar.clear();
    m_AtlasName.clear();
    m_OldAtlasname.clear();
    // Set directly rather than through setSize, so no Resize fires and no child is moved during
    // disposal. The flag below then blocks later size changes.
    m_size = {0, 0};
    m_sizeDropped = true;
    data().reset();
    m_cExtendData.reset();
    removetexture();
    // removetexture has just detached the pieces, so disposing the background sprite would not
    // reach them.
    for (auto& piece : m_bgImages)
        if (piece) piece->dispose();
    m_bgImages = {};
    if (m_bgImage) m_bgImage->dispose();
    Sprite::dispose();
}

} // namespace client
