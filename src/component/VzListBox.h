#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "component/VzPanel.h"
#include "component/VzTouchSheet.h"
#include "engine/HashKey.h"
#include "engine/HashMap.h"

namespace client {

// The kit's list: a touch sheet whose rows are made from a row class and a
// template, kept in order, laid out one after another along the sheet's axis
// and attached to the content only while they overlap the visible band.
// Changes are batched: each stamps the clock, and one relayout runs once
// 100 ms have passed since the latest stamp. Rows can be pooled for reuse,
// found by a key and capped in number.
//
// A scroll costs the rows of the visible band, not the whole list: after a
// relayout the rows' places are known, and the band is found by a binary
// search over them.
class VzListBox : public VzTouchSheet {
public:
    static constexpr const char* ContextSizeEvent = "listboxContextSize";
    static constexpr int kDefaultMaxCount = 60;
    static constexpr int64_t kRelayoutDelayMs = 100;

    // How the list makes a row: with the template object (a row class whose
    // constructor takes it), else empty and then a copy of the template
    // (clone); and which rows are of the class (those are pooled by Clear()).
    struct RowClass {
        std::function<std::shared_ptr<VzComponent>(const std::shared_ptr<VzComponent>& tmpl)> withTemplate;
        std::function<std::shared_ptr<VzComponent>()> empty;
        std::function<bool(const VzComponent&)> isInstance;
    };
    template <class T> static RowClass rowClass() {
        RowClass c;
        if constexpr (std::is_constructible_v<T, std::shared_ptr<VzComponent>>)
            c.withTemplate = [](const std::shared_ptr<VzComponent>& t) -> std::shared_ptr<VzComponent> {
                return std::make_shared<T>(t);
            };
        if constexpr (std::is_default_constructible_v<T>)
            c.empty = []() -> std::shared_ptr<VzComponent> { return std::make_shared<T>(); };
        c.isInstance = [](const VzComponent& k) { return dynamic_cast<const T*>(&k) != nullptr; };
        return c;
    }

    VzListBox();
    ~VzListBox() override;

    void setTemplateClass(RowClass cls, std::shared_ptr<VzComponent> templateObject = nullptr);
    template <class T> void setTemplateClass(std::shared_ptr<VzComponent> templateObject = nullptr) {
        setTemplateClass(rowClass<T>(), std::move(templateObject));
    }
    // The list holds at most n rows: an add to a full list first disposes the oldest.
    void setMaxComCount(int n = kDefaultMaxCount);
    int maxComCount() const { return m_nmaxComCount; }
    float rowHeight() const { return m_rowHeight; }
    void setRowHeight(float v) { m_rowHeight = v; }
    float rowWidth() const { return m_rowWidth; }
    void setRowWidth(float v) { m_rowWidth = v; }

    // A new row at the end (from the pool when it has one); on the content
    // only after the next relayout. nullptr when the row class builds nothing.
    std::shared_ptr<VzComponent> Addcom(std::optional<HashKey> key = std::nullopt);
    template <class T> std::shared_ptr<T> AddcomAs(std::optional<HashKey> key = std::nullopt) {
        return std::dynamic_pointer_cast<T>(Addcom(std::move(key)));
    }
    // A given component as a row: at idx (-1 or out of range: at the end);
    // a row of this list moves there.
    std::shared_ptr<VzComponent> Addcom2(std::shared_ptr<VzComponent> component, int idx = -1,
                                         std::optional<HashKey> key = std::nullopt);
    // The row under the key while it is a row of this list; nullptr otherwise.
    std::shared_ptr<VzComponent> getComponentByKey(const HashKey& key);
    std::shared_ptr<VzComponent> getcom(int i) const;
    const std::vector<std::shared_ptr<VzComponent>>& getAllChild() const { return m_allchild; }
    int comCount() const { return int(m_allchild.size()); }
    int getContentNumChild() const override { return comCount(); }
    size_t poolSize() const { return m_ChildPool.size(); }

    // Out of the row list (not detached, not disposed; the caller does that).
    void Removecom(VzComponent* component);
    void removeComAt(int i);
    // Out of the row list and, when asked, off the content and disposed.
    Ptr removeContentsChildAt(int index, bool dispose = false) override;
    Ptr removeContentsChild(platform::DisplayObject* child, bool dispose = false) override;
    // Does nothing: layout children of a list are row templates, never shown.
    Ptr addChild(Ptr child) override;
    // Rows of the row class go to the pool (unless disposed); every row leaves.
    void Clear(bool dispose = false) override;

    // The clock value of the latest change; 0 when no relayout is pending.
    int64_t refreshTime() const { return _refreshTime; }
    void setRefreshTime(int64_t t);
    // Relayout now, then the visible rows, then "listboxContextSize".
    void refresh();
    // Attaches the rows inside the visible band and detaches the others.
    void refreshview();
    // Brings the last row to the bottom of the band (or the right end) when
    // the rows are taller (wider) than the list; with glideMs > 0 the rows
    // glide there in that time and the visible rows are refreshed on arrival.
    void ScrollToEnd(int64_t glideMs = 0);
    // Scrolls a taller list so that `count` first-row heights lie above the band.
    void setchildnumberHeight(int count) override;

    bool selectRectEffect() const { return m_selectRect != nullptr; }
    void setSelectRectEffect(bool on);
    const std::shared_ptr<VzPanel>& selectRectPanel() const { return m_selectRect; }
    // The sizing backdrop at the bottom of the content.
    const std::shared_ptr<platform::Sprite>& backdrop() const { return m_bgSprite; }
    platform::Point backdropSize() const { return {m_bgW, m_bgH}; }
    // Relayouts run so far (tests and benchmarks).
    int relayoutCount() const { return m_relayouts; }

    std::shared_ptr<VzComponent> newInstance() const override { return std::make_shared<VzListBox>(); }
    void dispose() override;

protected:
    void onTouch(platform::TouchEvent& e) override;
    void onEnterFrame() override;

private:
    void stamp();
    void trimToCap();
    void adopt(const std::shared_ptr<VzComponent>& row);
    void release(VzComponent& row);
    void bindKey(const HashKey& key, const std::shared_ptr<VzComponent>& row);
    void unbindKeys(const VzComponent* row);
    std::shared_ptr<VzComponent> takeAt(size_t i);
    void pruneDisposed();
    bool rowVisible(size_t i, float offset, float band) const;
    void refreshBand(bool fullPass);
    void attach(const std::shared_ptr<VzComponent>& row);
    void ensureBackdrop();

    RowClass m_tempclass = rowClass<VzPanel>();
    std::shared_ptr<VzComponent> m_tempObject;
    std::vector<std::shared_ptr<VzComponent>> m_allchild;
    std::vector<std::shared_ptr<VzComponent>> m_ChildPool;
    std::unique_ptr<HashMap<std::shared_ptr<VzComponent>>> m_keychilds;
    std::unordered_map<const VzComponent*, std::vector<std::string>> m_rowKeys;
    std::unordered_map<const VzComponent*, ListenerId> m_resizeListeners;
    int m_nmaxComCount = kDefaultMaxCount;
    float m_rowHeight = -1;
    float m_rowWidth = -1;
    int64_t _refreshTime = 0;
    std::shared_ptr<VzPanel> m_selectRect;
    std::shared_ptr<platform::Sprite> m_bgSprite;
    std::shared_ptr<platform::Image> m_bgImage1;
    float m_bgW = 1, m_bgH = 1;

    // Places of the rows along the axis as the last relayout left them, valid
    // while no change was stamped since.
    bool m_layoutValid = false;
    std::vector<float> m_rowPos;
    std::vector<float> m_rowLen;
    float m_maxRowLen = 0;
    std::vector<std::weak_ptr<VzComponent>> m_shown; // rows attached by the last refresh of the band
    int m_relayouts = 0;
};

} // namespace client
