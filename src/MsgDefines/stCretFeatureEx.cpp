/*
 * Reads a counted list of items behind a fixed part. The constructor's read() call runs this
 * class's own version, so the items are filled during construction too.
 */
#include "MsgDefines/stCretFeatureEx.h"

#include "network/WireReader.h"

namespace client {

namespace {
// The width of one item, from its own declaration.
size_t itemSize()
{
    // Measuring needs a built item, so the width is taken once and kept.
    static const size_t n = static_cast<size_t>(stCretFeatureEXItem().size());
    return n;
}
} // namespace

stCretFeatureEx::stCretFeatureEx(ReadData data)
{
    AddProperty("dwTmpId", TYPE_DWORD);
    AddProperty("dwCount", TYPE_DWORD);
    read(data);
}

int stCretFeatureEx::read(ReadData data)
{
    const int n = Struct::read(data);
    if (!data) return n;
    WireReader r(*data, static_cast<size_t>(n));
    dwTmpId = static_cast<uint32_t>(GetInt("dwTmpId"));
    // Drops the previous list, so reading again does not add to it.
    FeatureExArr.clear();
    const size_t count = r.checkCount(GetInt("dwCount"), itemSize(), "extra items");
    FeatureExArr.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        auto item = std::make_unique<stCretFeatureEXItem>();
        r.record(*item, "extra item");
        FeatureExArr.push_back(std::move(item));
    }
    return static_cast<int>(r.position());
}

void stCretFeatureEx::Clear()
{
    Struct::Clear();
    for (auto& item : FeatureExArr) item->Clear();
    FeatureExArr.clear();
    dwTmpId = 0;
}

} // namespace client
