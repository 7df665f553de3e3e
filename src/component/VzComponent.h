#pragma once
#include <any>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/Texture.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/Touch.h"
#include "platform/display/TouchEvent.h"

namespace client {

class VzDialog;

// Event types of the kit.
namespace VzEvent {
inline constexpr const char* Triggered = "triggered";         // a tap; bubbles, data: platform::Touch
inline constexpr const char* ParentChanged = "parentchanged"; // the display parent changed
inline constexpr const char* Resize = "resize";               // the own width or height changed
inline constexpr const char* OnDrag = "ondrag";               // a drag move
} // namespace VzEvent

// The base of every control of the UI kit: a sprite with an own size that
// does not scale its content, a background built from atlas pictures named by
// a slice index list, anchoring in its parent, tap recognition reported as
// "triggered", the layout ids the UI manager gives it, cloning from a template
// and the masked-word list of text controls.
//
// Slots of a background, numbered like the anchors:
//    1 top-left   2 top     3 top-right
//    8 left       9 centre  4 right
//    7 bottom-left 6 bottom 5 bottom-right
// A slot index of a slice index list is 10 * decade + slot (decades 0..3: up,
// over, down, disabled).
//
// Make components with std::make_shared (they hand out shared pointers of
// themselves to the display tree).
class VzComponent : public platform::Sprite {
public:
    using Ptr = std::shared_ptr<platform::DisplayObject>;

    // How far a touch may stray before a press is cancelled, in pixels.
    static constexpr int MAX_DRAG_DIST = 10;
    // A press that ends this far or farther from where it began is no tap.
    static constexpr int TAP_TOLERANCE = 15;

    VzComponent();
    ~VzComponent() override;

    // ---- events: tap recognition is on while a "triggered" listener exists
    ListenerId addEventListener(const std::string& type, Listener fn) override;
    void removeEventListener(const std::string& type, ListenerId id) override;
    void removeEventListeners(const std::string& type) override;
    void removeEventListeners() override;

    // A tap made by code: a touch with id 999 at the component's position,
    // dispatched as "triggered" whether or not recognition is on; with
    // isforchild, each direct kit child is tapped after it.
    virtual void callclick(bool isforchild = false);
    // Click statistics of the record id (nothing for 0), then the click hook.
    void doClick();
    // Moves never cancel a tap.
    void AllowTouchWhenScroll(bool v) { _AllowTouchWhenScroll = v; }
    bool tapRecognitionOn() const { return touchListener_ != 0; }

    // ---- identity
    int ID() const { return m_nID; }
    void setID(int id) { m_nID = id; }
    int parentid = 0;
    void setRecordID(int id) { m_nRecordID = id; }
    int getRecordID() const { return m_nRecordID; }
    void setExtendData(std::any v) { m_cExtendData = std::move(v); }
    const std::any& getExtendData() const { return m_cExtendData; }
    bool needSetSuperAltes = true;

    // ---- tree
    // The first direct child that is a kit component with the layout id.
    virtual std::shared_ptr<VzComponent> getComponent(int id);
    // The nearest dialog among this component and its ancestors.
    VzDialog* getDialog();
    // A kit child that takes its parent's atlas gets this one's first.
    Ptr addChildAt(Ptr child, int index) override;
    // Adds without handing the atlas down.
    Ptr addSuperChild(Ptr child);
    // True for touch sheets (and the kinds built on them).
    virtual bool isTouchSheet() const { return false; }
    // One of the ancestors is a touch sheet.
    bool isInTouchSheet() const;

    // ---- geometry (whole numbers: fractions are cut toward zero)
    void setPosition(float x, float y);
    virtual void setSize(float w, float h);
    float width() const override;
    float height() const override;
    void setWidth(float w) override;
    void setHeight(float h) override;
    // The display tree's bounds, widened to at least the own size.
    platform::Rectangle getBounds(const platform::DisplayObject* targetSpace) const override;
    void setLocation(int n);
    int getLocation() const { return m_location; }
    bool isVisible() const { return visible(); }
    // Moves to the anchor place in the parent (nothing without a parent or anchor).
    virtual void autolocation();
    void setParent(platform::DisplayObjectContainer* parent) override;

    // ---- background
    virtual void setBgImage(const std::string& bgname, const std::string& star = "", bool boautosize = false);
    void setShowBgType(int n);
    int showBgType() const { return m_nBgType; }
    // The background name, without an atlas prefix.
    virtual std::string getImageURL() const { return m_BgName; }
    // Gives the first child, when it is an image, the texture.
    virtual void setBgImageTextures(std::shared_ptr<platform::Texture> texture);

    // ---- kit internals (the kit's own access level): atlas and background
    virtual void setAtlas(const std::string& path);
    virtual void addtexture();
    virtual void reAdjustSize(bool autoresizeSelf = false);
    virtual void removetexture();
    std::string m_AtlasName;
    std::string m_OldAtlasname;
    std::string m_BgName;
    std::string m_BgStar;
    std::map<int, std::string> m_BgNames;
    bool m_bosetImageAutosize = false;
    // The background pieces (slot 0 only for the one-texture nine-grid).
    const std::array<std::shared_ptr<platform::Image>, 10>& bgImages() const { return m_bgImages; }
    const std::shared_ptr<platform::Sprite>& bgContainer() const { return m_bgImage; }

    // ---- masked words
    // Compiles pattern (ECMAScript, case-insensitive) and adds it to the list
    // shared by every component; a pattern that does not compile is logged and skipped.
    static void setFilterText(const std::string& pattern);
    static void clearFilterTexts(); // tests
    static std::string applyFilterText(const std::string& text);
    void setFilter(bool on) { m_boFilter = on; }
    bool filterOn() const { return m_boFilter; }

    // ---- cloning
    // Copies atlas, background, position, size and id from the template, then
    // clones its kit children (each as a new object of its own class).
    virtual void clone(VzComponent& tmpl);
    // A new, empty object of this object's class (what clone makes of children).
    virtual std::shared_ptr<VzComponent> newInstance() const { return std::make_shared<VzComponent>(); }

    // ---- drag
    void startDrag();
    void stopDrag();
    bool dragable() const { return m_bDragable; }
    void setDragable(bool v) { m_bDragable = v; }

    // ---- hooks that show nothing here
    virtual void setToolTipText(const std::string&) {}
    virtual void setDToolTipText(const std::string&) {}
    virtual void setLayOut(int) {}
    virtual void set9gBG(const std::string&, int = 20, int = 20) {}

    void dispose() override;

    // The slot names a slice index list gives (exposed for tests and subclasses).
    static std::map<int, std::string> sliceNames(const std::string& bgname, const std::string& star);

protected:
    // Tap recognition; runs for every touch event while it is on.
    virtual void onTouch(platform::TouchEvent& e);
    // Whether a move of a press cancels it. Inside a touch sheet the press
    // ends once the touch is more than MAX_DRAG_DIST from where it began; for
    // the kit's own tap recognition on the desktop every move there cancels
    // (the sheet scrolls only by dragging), while buttons, tab buttons and
    // check boxes (byDistance) keep the distance rule there too, so a wobble
    // of the mouse does not lose their clicks.
    bool moveCancelsPress(const platform::Touch& touch, bool byDistance = false) const;
    // Turns the component's own touch handling on or off (tap recognition for
    // the base; buttons replace onTouch and so switch theirs).
    void subscribeTouch(bool on);
    // The named texture from the atlas, else from "ui_base"; nullptr when neither has it.
    static std::shared_ptr<platform::Texture> textureWithFallback(const std::string& atlas, const std::string& name);
    static std::shared_ptr<platform::Texture> textureIn(const std::string& atlas, const std::string& name);
    static bool atlasLoaded(const std::string& atlas);
    void rebuildKitChildren();
    void detachPieces(bool dropTextures);

    std::shared_ptr<platform::Sprite> m_bgImage;
    std::array<std::shared_ptr<platform::Image>, 10> m_bgImages{};
    int m_nBgType = 0;
    platform::Point m_size{0, 0};
    int m_location = 0;
    int m_nID = 0;
    int m_nRecordID = 0;
    std::any m_cExtendData;
    bool m_boFilter = false;
    int m_nState = 0; // 0 armed, 1 cancelled
    int _SavedPreviousX = 0, _SavedPreviousY = 0;
    bool _AllowTouchWhenScroll = false;
    bool m_bDragable = false;
    std::optional<platform::Point> lastDragPos;
    bool m_sizeDropped = false; // after dispose the size setters do nothing

private:
    void layoutPieces(bool allowAutosize);
    ListenerId touchListener_ = 0;
    ListenerId parentListener_ = 0;
    ListenerId dragListener_ = 0;
    std::weak_ptr<platform::DisplayObject> dragStage_;
    platform::DisplayObjectContainer* lastParent_ = nullptr;

    static std::vector<std::regex>& patterns();
};

} // namespace client
