#pragma once
// What the guild messages and dialogs share of the wire: reading a counted
// tail of records, and names kept and sent back as the bytes received.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "network/StructBase.h"
#include "network/WireReader.h"

namespace client::guildwire {

// Reads `count` records after the fixed fields (at `pos`) into `out`, in
// arrival order. A count of zero or less means no records; one that the bytes
// left cannot hold throws StructError before anything is allocated.
template <class P>
void readTail(ByteSpan data, size_t pos, int64_t count, std::vector<P>& out, std::string_view what)
{
    using R = typename P::element_type;
    if (count <= 0) return;
    WireReader r(data, pos);
    const size_t n = r.checkCount(count, size_t(R::SIZE), what);
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) out.push_back(P(new R(r.bytes(size_t(R::SIZE), what))));
}

// A text field's bytes up to its first zero byte (all of them without one).
inline Bytes rawText(StructBase& r, std::string_view field)
{
    Bytes b = r.GetBytes(field);
    for (size_t i = 0; i < b.size(); ++i)
        if (b[i] == 0) {
            b.resize(i);
            break;
        }
    return b;
}

} // namespace client::guildwire
