/*
 * Keeps an ordered vector of rows and turns a burst of changes into one delayed relayout. Adds,
 * removals and row resizes go through stamp(), which marks the stored places stale and restarts a
 * stage timer; when that fires, refresh() places the rows, records where they stand and has
 * refreshBand() attach those that overlap the visible band. Touches and frames then go through
 * refreshview(), which searches the recorded places instead of walking the list. The row vector,
 * the resize listeners and the two key maps must agree, so rows enter by adopt() and bindKey() and
 * leave by release().
 */
#include "component/VzListBox.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/StageEngine.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/display/Image.h"
#include "platform/display/TouchEvent.h"

namespace client {

using platform::DisplayObject;
using platform::Point;
using platform::TouchEvent;
using platform::TouchPhase;

namespace {
constexpr const char* kTag = "kit";
constexpr int kRelayoutSlot = 1;
int64_t nowMs() { return platform::Runtime::get().nowMs(); }
// Cuts toward zero, so 20.7 gives 20 and -3.7 gives -3; infinity and NaN become 0 and cannot
// spread into the places of later rows.
float cut(float v) { return std::isfinite(v) ? std::trunc(v) : 0.0f; }
} // namespace

// The backdrop holds a fully transparent image that refresh() stretches to the size of the
// laid-out rows. It takes no touches, so it does not compete with the rows for them.
VzListBox::VzListBox() {
    m_bgSprite = platform::Sprite::create();
    m_bgSprite->setName("listbackdrop");
    m_bgImage1 = platform::Image::create();
    m_bgImage1->setAlpha(0);
    m_bgImage1->setTempSize(1, 1);
    m_bgImage1->setTouchable(false);
    m_bgSprite->addChild(m_bgImage1);
    contents->addChildAt(m_bgSprite, 0);
}

// The timer callback captures a bare this, so the registrations under this owner have to go before
// the object does.
VzListBox::~VzListBox() {
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
}

void VzListBox::setTemplateClass(RowClass cls, std::shared_ptr<VzComponent> templateObject) {
    m_tempclass = std::move(cls);
    m_tempObject = std::move(templateObject);
}

// A lower cap trims nothing by itself; surplus rows go at the next add, through trimToCap().
void VzListBox::setMaxComCount(int n) { m_nmaxComCount = n; }

// ---------------------------------------------------------------- batching

void VzListBox::stamp() {
    // Without this check a late change on a disposed list would arm the timer again, with a
    // callback into a dead list.
    if (disposed()) return;
    m_layoutValid = false;
    // 0 means "nothing pending": a change stamped at the clock's very start
    // must still be laid out.
    setRefreshTime(std::max<int64_t>(nowMs(), 1));
}

void VzListBox::setRefreshTime(int64_t t) {
    _refreshTime = t;
    if (t != 0) {
        // Registering again restarts the 100 ms interval from this change.
        StageEngine::getme().addStageEnterFrameListener(
            StageListenerKey(this, kRelayoutSlot),
            [this](const StageTimerData&) {
                // The age is tested again here, so a tick that comes early does nothing: after a
                // stamp at 1000, refresh() runs at 1100 or later. refresh() sets the time to 0,
                // which takes this listener off from inside its own callback.
                if (_refreshTime != 0 && nowMs() - _refreshTime >= kRelayoutDelayMs) refresh();
            },
            int(kRelayoutDelayMs));
    } else if (StageEngine* e = StageEngine::current()) {
        e->removeStageEnterFrameListener(StageListenerKey(this, kRelayoutSlot));
    }
}

// ---------------------------------------------------------------- rows in and out

void VzListBox::trimToCap() {
    // Trimmed while it holds more than the cap: after the add a full list
    // holds the cap and the row just added.
    while (!m_allchild.empty() && int(m_allchild.size()) > m_nmaxComCount) removeContentsChildAt(0, true);
}

// Safe to repeat for a row already listed, as when Addcom2() moves one: the map entry stops a
// second listener from being added.
void VzListBox::adopt(const std::shared_ptr<VzComponent>& row) {
    if (m_resizeListeners.count(row.get())) return;
    m_resizeListeners[row.get()] = row->addEventListener(VzEvent::Resize, [this](platform::Event&) { stamp(); });
}

// The map is keyed by bare address, so the entry is erased even for a disposed row. A stale one
// would make adopt() skip a new row that happened to be allocated at the same address.
void VzListBox::release(VzComponent& row) {
    auto it = m_resizeListeners.find(&row);
    if (it != m_resizeListeners.end()) {
        if (!row.disposed()) row.removeEventListener(VzEvent::Resize, it->second);
        m_resizeListeners.erase(it);
    }
    unbindKeys(&row);
}

// Two maps are kept in step: key to row for lookups, and row to its key texts so that a leaving
// row can drop them without a search. A row may hold several keys, but a key leads to one row. If
// "a" moves from row 1 to row 2, "a" also leaves the texts of row 1.
void VzListBox::bindKey(const HashKey& key, const std::shared_ptr<VzComponent>& row) {
    if (!m_keychilds) m_keychilds = std::make_unique<HashMap<std::shared_ptr<VzComponent>>>();
    if (auto* old = m_keychilds->find(key); old && *old && *old != row) {
        platform::logInfo(kTag, "list key \"" + key.text() + "\" bound again: the earlier row loses it");
        auto& keys = m_rowKeys[old->get()];
        keys.erase(std::remove(keys.begin(), keys.end(), key.text()), keys.end());
        if (keys.empty()) m_rowKeys.erase(old->get());
    }
    // Comes after the old row's bookkeeping, because old points into this map and could show the
    // new row once the key is overwritten.
    m_keychilds->put(key, row);
    auto& keys = m_rowKeys[row.get()];
    if (std::find(keys.begin(), keys.end(), key.text()) == keys.end()) keys.push_back(key.text());
}

// A key is removed from the lookup map only while it still leads to this row, so a binding since
// taken over by another row survives.
void VzListBox::unbindKeys(const VzComponent* row) {
    auto it = m_rowKeys.find(row);
    if (it == m_rowKeys.end()) return;
    if (m_keychilds)
        for (const std::string& k : it->second)
            if (auto* v = m_keychilds->find(k); v && v->get() == row) m_keychilds->remove(k);
    m_rowKeys.erase(it);
}

// Tries its sources in order: a pooled row, the row class built with the template, an empty row
// that clones the template, and, when no template is set, a plain empty row. The result is listed
// at once but gets its place and parent at the relayout.
std::shared_ptr<VzComponent> VzListBox::Addcom(std::optional<HashKey> key) {
    trimToCap();
    std::shared_ptr<VzComponent> row;
    if (!m_ChildPool.empty()) {
        // The row pooled first is reused first. The template is not applied to it again, so the
        // caller must fill in whatever the row should show.
        row = m_ChildPool.front();
        m_ChildPool.erase(m_ChildPool.begin());
    } else if (m_tempObject) {
        try {
            // An exception here is not final: row stays null and the empty-then-clone way below is
            // tried.
            if (m_tempclass.withTemplate) row = m_tempclass.withTemplate(m_tempObject);
        } catch (const std::exception& e) {
            platform::logTrace(kTag, std::string("row class refused the template: ") + e.what());
            row = nullptr;
        }
        if (!row) {
            try {
                if (m_tempclass.empty) row = m_tempclass.empty();
                if (row) row->clone(*m_tempObject);
            } catch (const std::exception& e) {
                platform::logWarn(kTag, std::string("list row could not be made from its template: ") + e.what());
                // Drops a row whose clone() threw halfway, so that a partly copied one is not
                // listed.
                row = nullptr;
            }
        }
    } else if (m_tempclass.empty) {
        row = m_tempclass.empty();
    }
    if (!row) {
        platform::logWarn(kTag, "list row class builds no row; nothing added");
        return nullptr;
    }
    adopt(row);
    m_allchild.push_back(row);
    stamp();
    if (key) bindKey(*key, row);
    return row;
}

std::shared_ptr<VzComponent> VzListBox::Addcom2(std::shared_ptr<VzComponent> component, int idx, std::optional<HashKey> key) {
    if (!component) return nullptr;
    auto it = std::find(m_allchild.begin(), m_allchild.end(), component);
    // Moving a row already listed does not make the list longer, so it pushes no old row out.
    if (it == m_allchild.end()) trimToCap();
    adopt(component);
    // Searched again because trimToCap() may have erased rows, which invalidates the earlier
    // iterator.
    it = std::find(m_allchild.begin(), m_allchild.end(), component);
    if (it != m_allchild.end()) m_allchild.erase(it);
    // idx counts in the list after the row was taken out. Moving A in [A, B, C] to 1 gives [B, A,
    // C]; to 2, which is now past the last index, it is appended and gives [B, C, A].
    if (idx >= 0 && idx < int(m_allchild.size())) m_allchild.insert(m_allchild.begin() + idx, component);
    else m_allchild.push_back(component);
    stamp();
    if (key) bindKey(*key, component);
    return component;
}

std::shared_ptr<VzComponent> VzListBox::getComponentByKey(const HashKey& key) {
    if (!m_keychilds) return nullptr;
    auto* v = m_keychilds->find(key);
    if (!v) return nullptr;
    if (!*v || (*v)->disposed()) {
        // Disposed by its owner while still listed: the key goes with it.
        std::shared_ptr<VzComponent> dead = *v;
        // Removing the key may destroy what v points to, so the row was copied to dead first; its
        // address is then used to drop its other keys. The row itself stays listed until
        // pruneDisposed() runs.
        m_keychilds->remove(key);
        if (dead) unbindKeys(dead.get());
        return nullptr;
    }
    return *v;
}

std::shared_ptr<VzComponent> VzListBox::getcom(int i) const {
    if (i < 0 || i >= int(m_allchild.size())) return nullptr;
    return m_allchild[size_t(i)];
}

// The index must be in range; callers check it. The row's parent is left alone, and the returned
// pointer may be the last owner.
std::shared_ptr<VzComponent> VzListBox::takeAt(size_t i) {
    std::shared_ptr<VzComponent> row = m_allchild[i];
    m_allchild.erase(m_allchild.begin() + long(i));
    release(*row);
    return row;
}

void VzListBox::Removecom(VzComponent* component) {
    // Compares addresses and never reads through component, so null or a foreign pointer simply
    // matches nothing.
    auto it = std::find_if(m_allchild.begin(), m_allchild.end(), [component](const auto& r) { return r.get() == component; });
    if (it != m_allchild.end()) takeAt(size_t(it - m_allchild.begin()));
    stamp();
}

void VzListBox::removeComAt(int i) {
    if (i >= 0 && i < int(m_allchild.size())) takeAt(size_t(i));
    stamp();
}

VzComponent::Ptr VzListBox::removeContentsChildAt(int index, bool dispose) {
    std::shared_ptr<VzComponent> row;
    if (index >= 0 && index < int(m_allchild.size())) {
        row = takeAt(size_t(index));
        if (dispose) {
            // The selection frame is shared by the rows, so it is taken off first and kept out of
            // this row's disposal.
            if (m_selectRect && m_selectRect->parent() == row.get()) row->removeChild(m_selectRect.get());
            row->removeFromParent();
            row->dispose();
        }
    }
    stamp();
    return row;
}

VzComponent::Ptr VzListBox::removeContentsChild(DisplayObject* child, bool dispose) {
    auto it = std::find_if(m_allchild.begin(), m_allchild.end(), [child](const auto& r) { return r.get() == child; });
    if (it == m_allchild.end()) {
        stamp();
        return nullptr;
    }
    return removeContentsChildAt(int(it - m_allchild.begin()), dispose);
}

// Rows reach the content through attach(), which names the base class version of this method
// explicitly; calling this override there would drop them.
VzComponent::Ptr VzListBox::addChild(Ptr) { return nullptr; }

void VzListBox::Clear(bool dispose) {
    if (m_selectRect) m_selectRect->removeFromParent();
    std::vector<std::shared_ptr<VzComponent>> rows;
    // The list is emptied before the loop, so code called while rows are released or disposed
    // finds no half-cleared list.
    rows.swap(m_allchild);
    for (const auto& row : rows) {
        release(*row);
        // Only live rows of the current row class are pooled, since Addcom() hands them out as
        // such. Their keys and resize listeners are already gone.
        if (!dispose && !row->disposed() && m_tempclass.isInstance && m_tempclass.isInstance(*row)) m_ChildPool.push_back(row);
        if (row->parent() == contents.get()) row->removeFromParent();
        if (dispose) row->dispose();
    }
    m_shown.clear();
    contents->setPosition(0, 0);
    stamp();
    // The backdrop is never disposed by a clear.
    m_bgSprite->removeFromParent();
    // The backdrop is off the content by now, so the base clear does not meet it; ensureBackdrop()
    // puts it back at the next frame or relayout.
    VzTouchSheet::Clear(dispose);
}

void VzListBox::pruneDisposed() {
    // Goes from the back, so an erase does not shift the indexes still to be visited.
    for (size_t i = m_allchild.size(); i-- > 0;)
        if (m_allchild[i]->disposed()) takeAt(i);
}

// ---------------------------------------------------------------- layout

void VzListBox::ensureBackdrop() {
    if (m_bgSprite->parent() != contents.get()) contents->addChildAt(m_bgSprite, 0);
    else if (contents->getChildIndex(m_bgSprite.get()) != 0) contents->setChildIndex(m_bgSprite.get(), 0);
}

void VzListBox::refresh() {
    // Cleared first, so a change stamped later in this pass, for example by a listener of the size
    // event, stays pending for another relayout.
    setRefreshTime(0);
    pruneDisposed();
    ensureBackdrop();
    ++m_relayouts;
    m_rowPos.assign(m_allchild.size(), 0);
    m_rowLen.assign(m_allchild.size(), 0);
    m_maxRowLen = 0;
    if (m_Style == TOUCH_STYLE_VERTICAL || m_Style == TOUCH_STYLE_HORIZONTAL) {
        const bool vertical = m_Style == TOUCH_STYLE_VERTICAL;
        const float fixed = vertical ? m_rowHeight : m_rowWidth;
        float offset = 0;
        for (size_t i = 0; i < m_allchild.size(); ++i) {
            VzComponent& row = *m_allchild[i];
            if (vertical) row.setY(offset);
            else row.setX(offset);
            const float own = vertical ? row.height() : row.width();
            const float across = vertical ? row.width() : row.height();
            // A positive fixed size sets the distance between row starts; otherwise the row's own
            // length does. Ends are cut to whole units: rows 20.7 high stand at 0, 20 and 40.
            const float pitch = fixed > 0 ? fixed : own;
            const float end = cut(offset + pitch);
            m_rowPos[i] = offset;
            m_rowLen[i] = own;
            // Takes the real length, not the pitch: a row longer than its pitch reaches over later
            // ones, and the band search must step back far enough to find it.
            m_maxRowLen = std::max(m_maxRowLen, own);
            offset = end;
            if (vertical) {
                m_bgH = end;
                m_bgW = std::max(across, m_bgW);
            } else {
                m_bgW = end;
                m_bgH = std::max(across, m_bgH);
            }
        }
        m_bgImage1->setTempSize(m_bgW, m_bgH);
    }
    m_layoutValid = true;
    // One full pass after a relayout; scrolling then walks only the band.
    refreshBand(true);
    // Sent last, so listeners see the final places and the rows already attached.
    dispatchEventWith(ContextSizeEvent);
}

// Both edges count as visible. With offset -100 and band 50, a row at 80 of height 20 ends exactly
// at 0 and one at 150 starts exactly at 50; both are shown.
bool VzListBox::rowVisible(size_t i, float offset, float band) const {
    const VzComponent& row = *m_allchild[i];
    if (m_Style == TOUCH_STYLE_VERTICAL) return row.y() + offset + row.height() >= 0 && row.y() + offset <= band;
    return row.x() + offset + row.width() >= 0 && row.x() + offset <= band;
}

void VzListBox::attach(const std::shared_ptr<VzComponent>& row) {
    if (row->parent() != contents.get() && !row->disposed()) VzTouchSheet::addChild(row);
}

void VzListBox::refreshview() { refreshBand(false); }

void VzListBox::refreshBand(bool fullPass) {
    if (m_Style != TOUCH_STYLE_VERTICAL && m_Style != TOUCH_STYLE_HORIZONTAL) {
        for (const auto& row : m_allchild)
            if (row->parent() == contents.get()) row->removeFromParent();
        m_shown.clear();
        return;
    }
    const bool vertical = m_Style == TOUCH_STYLE_VERTICAL;
    const float offset = vertical ? contents->y() : contents->x();
    const float band = vertical ? height() : width();
    std::vector<std::shared_ptr<VzComponent>> shown;
    // The recorded places are used only while no change was stamped since the relayout and their
    // count matches the rows; otherwise the full pass below reads each row's own coordinates.
    if (!fullPass && m_layoutValid && m_rowPos.size() == m_allchild.size()) {
        // Rows stand in order: only those from the first that may reach the
        // band to the first that starts below it are looked at.
        const auto lo = std::lower_bound(m_rowPos.begin(), m_rowPos.end(), -offset - m_maxRowLen);
        // With rows 20 high at 0, 20, 40 and so on, offset -50 and band 40, lo is the first place
        // from 30 up (40) and hi the first above 90 (100), so the rows at 40, 60 and 80 are
        // tested.
        const auto hi = std::upper_bound(m_rowPos.begin(), m_rowPos.end(), band - offset);
        for (size_t i = size_t(lo - m_rowPos.begin()), b = size_t(hi - m_rowPos.begin()); i < b; ++i)
            if (rowVisible(i, offset, band)) shown.push_back(m_allchild[i]);
        std::unordered_set<const VzComponent*> keep;
        for (const auto& r : shown) keep.insert(r.get());
        // Only rows attached by the last pass can need detaching here. The pointers are weak, so a
        // row destroyed meanwhile is skipped.
        for (const auto& w : m_shown)
            if (auto row = w.lock(); row && row->parent() == contents.get() && !keep.count(row.get())) row->removeFromParent();
    } else {
        for (size_t i = 0; i < m_allchild.size(); ++i) {
            const auto& row = m_allchild[i];
            if (rowVisible(i, offset, band)) shown.push_back(row);
            else if (row->parent() == contents.get()) row->removeFromParent();
        }
    }
    m_shown.clear();
    for (const auto& row : shown) {
        attach(row);
        m_shown.push_back(row);
    }
}

void VzListBox::ScrollToEnd(int64_t glideMs) {
    // The end is where the rows will stand: a change still waiting for its
    // batched relayout is laid out now, or rows just added stay below the band.
    if (_refreshTime != 0) refresh();
    const auto e = extent();
    float x = contents->x(), y = contents->y();
    if (m_Style == TOUCH_STYLE_HORIZONTAL) {
        // Written as a negated comparison, so a NaN size also returns instead of becoming a
        // position.
        if (!(e.contentW > width())) return;
        x = width() - e.contentW;
    } else {
        if (!(e.contentH > height())) return;
        // With height 100 and rows 350 high the content goes to -250.
        y = std::min(0.0f, height() - e.contentH);
    }
    // A glide still under way would carry the rows past a place set now.
    contents->stopMove();
    if (glideMs <= 0) {
        // No band refresh is needed here: onEnterFrame() attaches the rows at the new place.
        contents->setPosition(x, y);
        return;
    }
    // Weak, so a running glide neither keeps the list alive nor calls into a destroyed one.
    std::weak_ptr<VzListBox> self = std::static_pointer_cast<VzListBox>(sharedFromThis());
    contents->moveTo(x, y, glideMs, [self] {
        if (auto list = self.lock(); list && !list->disposed()) list->refreshview();
    });
}

void VzListBox::setchildnumberHeight(int count) {
    // Three rows' worth at a first-row height of 20.5 is 61.5, cut to 61, so the content goes to
    // -61.
    if (count > 0 && !m_allchild.empty() && extent().contentH > height())
        contents->setY(-cut(m_allchild.front()->height() * float(count)));
    refreshview();
}

void VzListBox::setSelectRectEffect(bool on) {
    VzPanel::setSelectRect(m_selectRect, on, m_AtlasName);
}

// ---------------------------------------------------------------- touch and frames

void VzListBox::onTouch(TouchEvent& e) {
    // The base class may move the content during the touch; comparing places lets the band follow
    // within the same event.
    const Point before{contents->x(), contents->y()};
    VzTouchSheet::onTouch(e);
    if (contents->x() != before.x || contents->y() != before.y) refreshview();
    if (!m_selectRect || platform::Runtime::get().edition() != platform::Edition::Desktop) return;
    auto ended = e.getTouch(this, TouchPhase::Ended);
    if (!ended) return;
    for (const auto& row : m_allchild) {
        // Rows outside the band are not attached and cannot have been tapped. The first attached
        // row containing the point gets the frame.
        if (row->parent() != contents.get()) continue;
        if (!row->getBounds(nullptr).contains(ended->globalX, ended->globalY)) continue;
        m_selectRect->setSize(row->width(), row->height());
        row->addSuperChild(m_selectRect);
        break;
    }
}

// Also catches moves that pass through no touch, such as a glide, so rows appear while the content
// is under way.
void VzListBox::onEnterFrame() {
    ensureBackdrop();
    VzTouchSheet::onEnterFrame();
    refreshview();
}

void VzListBox::dispose() {
    if (disposed()) return;
    setRefreshTime(0);
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
    // Done before the rows go, since the frame may be sitting on one of them.
    setSelectRectEffect(false);
    std::vector<std::shared_ptr<VzComponent>> rows;
    rows.swap(m_allchild);
    for (auto& r : m_ChildPool) rows.push_back(r);
    m_ChildPool.clear();
    for (const auto& row : rows) {
        // The listener goes before the row is disposed, so a resize raised during disposal cannot
        // reach stamp(). Pooled rows were released by Clear(), so for them this finds nothing.
        release(*row);
        row->dispose();
    }
    m_keychilds.reset();
    m_rowKeys.clear();
    m_shown.clear();
    m_tempObject.reset();
    VzTouchSheet::dispose();
}

} // namespace client
