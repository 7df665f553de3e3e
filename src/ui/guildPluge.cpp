/*
 * Shows one shared arrow that points at a control and swings to and fro from a per-frame stage
 * listener. A caller takes it from Instance, turns it with setDegree, places it with setLocal or
 * setPoint, and starts the swing with show. The direction decides the pivot, the pictures and the
 * axis of the swing. The pictures come from an atlas loaded on demand, so a new arrow may stay
 * blank until the load callback applies them.
 */
#include "ui/guildPluge.h"

#include <algorithm>

#include "component/VzLabel.h"
#include "engine/AssetManager.h"
#include "engine/BdfManager.h"
#include "engine/StageEngine.h"
#include "engine/SystemUtil.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {

namespace {

struct Placement {
    // Pivot, caption position and glow position, in the arrow's own coordinates.
    float px, py, tx, ty, mx, my;
};

std::optional<Placement> placementOf(const std::string& d)
{
    if (d == "top") return Placement{84, 88, 11, 16, -20, -20};
    if (d == "bottom") return Placement{84, 0, 11, 45, -21, -18};
    if (d == "left") return Placement{199, 29, 11, 16, -8, -10};
    if (d == "right") return Placement{0, 29, 42, 16, -6, -6};
    return std::nullopt;
}

std::shared_ptr<platform::Texture> arrowPicture(const std::string& name)
{
    auto* am = AssetManager::current();
    return am ? am->getTextureInAtlas(guildPluge::ATLAS, name) : nullptr;
}

} // namespace

guildPluge::guildPluge()
{
    bg_ = platform::Image::create();
    txt_ = std::make_shared<VzLabel>();
    txt_->setSize(148, 28);
    txt_->setFontsize(24);
    txt_->setTouchable(false);
    mv_ = platform::Image::create();
    mv_->setTouchable(false);
    addChild(bg_);
    addChild(txt_);
    addChild(mv_);
}

guildPluge::~guildPluge()
{
    // The listener added by show captures a raw this, so it must not outlive the arrow.
    if (auto* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
}

guildPluge& guildPluge::Instance()
{
    if (!self_) {
        self_ = std::make_shared<guildPluge>();
        self_->degree_ = DEGREE_TOP;
        // Done here and not in the constructor: applyTextures may call sharedFromThis, which needs
        // an object already owned by a shared_ptr.
        self_->applyTextures();
        self_->setDegree(DEGREE_RIGHT);
    }
    return *self_;
}

void guildPluge::reset()
{
    if (self_) self_->removeFromParent();
    self_.reset();
}

void guildPluge::setDegree(const std::string& d)
{
    degree_ = d;
    const auto p = placementOf(d);
    // An unknown direction is still stored in degree_, but pivot, caption, glow and pictures keep
    // their former state.
    if (!p) return;
    setPivot(p->px, p->py);
    txt_->setPosition(p->tx, p->ty);
    mv_->setPosition(p->mx, p->my);
    applyTextures();
}

void guildPluge::applyTextures()
{
    // The guide's pack, loaded on first need; the pictures follow when it is there.
    auto* am = AssetManager::current();
    if (am && !am->getTextureAtlas(ATLAS) && !loadTried_) {
        if (!loading_) {
            loading_ = true;
            const std::string dir = SystemUtil::current() ? SystemUtil::current()->platDir() : "res_and";
            am->enqueue("assets/" + dir + "/textures/" + std::string(ATLAS) + ".vmpk");
            std::weak_ptr<guildPluge> weak = std::static_pointer_cast<guildPluge>(sharedFromThis());
            am->loadQueue(nullptr, [weak] {
                if (auto me = weak.lock()) {
                    me->loadTried_ = true;
                    // Reads degree_ afresh, so the direction set last during the load wins.
                    // loadTried_ is already set, so a pack without the atlas leads to the message
                    // below and not to another load.
                    me->applyTextures();
                }
            });
        }
        return;
    }
    auto body = arrowPicture("guild_" + degree_ + "_arrow_1");
    if (!body) {
        const std::string* t = BdfManager::getGlobalString("system", 152);
        setServerGlobalStringMsg(t ? *t : std::string(), 6);
    }
    bg_->setTexture(body);
    bg_->readjustSize();
    mv_->setTexture(arrowPicture("guild_" + degree_ + "_arrowmc_1"));
    mv_->readjustSize();
}

void guildPluge::setText(const std::string& text)
{
    if (text == caption_) return;
    caption_ = text;
    txt_->setText(text);
}

void guildPluge::setLocal(int w, int h, int gx, int gy)
{
    // Puts the pivot on the middle of the named edge. With w=100, h=40, gx=10, gy=20: top gives
    // (60,20), bottom (60,60), left (10,40), right (110,40).
    float x = float(gx), y = float(gy);
    if (degree_ == DEGREE_TOP) x += float(w / 2);
    else if (degree_ == DEGREE_BOTTOM) x += float(w / 2), y += float(h);
    else if (degree_ == DEGREE_LEFT) y += float(h / 2);
    else if (degree_ == DEGREE_RIGHT) x += float(w), y += float(h / 2);
    baseX_ = x, baseY_ = y;
    setPosition(x, y);
}

void guildPluge::setPoint(int px, int py, int x, int y, int w, int h)
{
    baseX_ = float(px), baseY_ = float(py);
    setPosition(float(px), float(py));
    // An empty size leaves the previous visibleRect in place.
    if (w > 0 && h > 0) visibleRect = Rect{float(x), float(y), float(w), float(h)};
}

void guildPluge::show()
{
    if (bobbing_) return;
    bobbing_ = true;
    if (auto* e = StageEngine::current()) e->addStageEnterFrameListener(StageListenerKey(this, 0), [this] { step(); });
}

void guildPluge::step()
{
    if (!parent()) return;
    if (countdown_ < 0) {
        countdown_ = 2;
        const bool vertical = degree_ == DEGREE_TOP || degree_ == DEGREE_BOTTOM;
        const float d = outward_ ? 1.f : -1.f;
        if (vertical) setY(y() + d);
        else setX(x() + d);
        // The first run outward is 7 moves; the way back is 8, until moves_ reaches -1. From then
        // on both ways take 8, so the arrow swings between -1 and +7 units.
        if (outward_) {
            if (++moves_ > 6) outward_ = false;
        } else if (--moves_ < 0) {
            outward_ = true;
        }
        mv_->setAlpha(std::clamp(mv_->alpha() + (outward_ ? -0.08f : 0.08f), 0.f, 1.f));
    }
    --countdown_;
}

void guildPluge::Close()
{
    if (!parent()) return;
    // Keeps the shared arrow alive to the end of this method, since detaching it and resetting
    // self_ may drop the last other owners.
    auto keep = self_;
    removeFromParent();
    visibleRect.reset();
    if (auto* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
    bobbing_ = false;
    if (self_.get() == this) self_.reset();
}

} // namespace client
