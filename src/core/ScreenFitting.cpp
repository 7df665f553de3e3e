#include "core/ScreenFitting.h"

#include <algorithm>
#include <cmath>

namespace client {

ScreenFitting::Result ScreenFitting::fit(double sw, double sh, bool keepDesignSize) {
    Result r;
    // A minimised or not yet laid-out window reports 0: dividing by it would
    // give an infinite stage, so such a size falls back to the design size.
    if (!(sw > 0) || !(sh > 0) || !std::isfinite(sw) || !std::isfinite(sh)) return r;
    double w = DesignWidth, h = DesignHeight;
    if (!keepDesignSize) {
        const double rx = sw / w, ry = sh / h;
        if (rx < ry) h = sh / (sw / w);
        else w = sw / (sh / h);
        w = std::trunc(w);
        h = std::trunc(h);
    }
    if (w < 1 || h < 1 || w > 1e7 || h > 1e7) return r;
    r.stageWidth = int(w);
    r.stageHeight = int(h);
    const double scale = std::min(sw / w, sh / h);
    const double vw = w * scale, vh = h * scale;
    r.viewport = platform::Rectangle{float((sw - vw) / 2), float((sh - vh) / 2), float(vw), float(vh)};
    r.ok = true;
    return r;
}

} // namespace client
