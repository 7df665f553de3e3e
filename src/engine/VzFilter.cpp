/*
 * Builds the shared text filters once, during static initialisation, from two helpers that fill in
 * a platform filter.
 */
#include "engine/VzFilter.h"

namespace client {

namespace {
// The offsets dx and dy keep the defaults of TextFilter, as strength does in shadow().
platform::TextFilter outline(uint32_t rgb, float strength, float alpha = 1) {
    platform::TextFilter f;
    f.kind = platform::TextFilter::Kind::Outline;
    f.color = rgb;
    f.strength = strength;
    f.alpha = alpha;
    return f;
}
platform::TextFilter shadow(uint32_t rgb, float dx, float dy, float alpha) {
    platform::TextFilter f;
    f.kind = platform::TextFilter::Kind::Shadow;
    f.color = rgb;
    f.dx = dx;
    f.dy = dy;
    f.alpha = alpha;
    return f;
}
} // namespace

const VzFilter::Filter VzFilter::nameNativeFilter = outline(0x000000, 1, 0.9f);
// Another file's static initialiser may run earlier and find this list still empty.
const std::vector<VzFilter::Filter> VzFilter::showBtnFilterArr = {outline(0x3a1a00, 2), shadow(0x000000, 1, 1, 0.6f)};
const std::vector<VzFilter::Filter> VzFilter::VzbuttonFilterARR = {outline(0x2b1200, 1.5f)};
const VzFilter::Filter VzFilter::ExploitNativeFilter = outline(0x5a0000, 2);

} // namespace client
