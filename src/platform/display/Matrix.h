#pragma once
#include <cmath>

#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

namespace client::platform {

// 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty (the same
// convention as the backend's Affine).
struct Matrix {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix identity() { return {}; }

    // This transform followed by `then`.
    Matrix concat(const Matrix& then) const {
        return {then.a * a + then.c * b, then.b * a + then.d * b, then.a * c + then.c * d,
                then.b * c + then.d * d, then.a * tx + then.c * ty + then.tx, then.b * tx + then.d * ty + then.ty};
    }
    Point transformPoint(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    float determinant() const { return a * d - b * c; }
    // The inverse; a transform that squashes space to a line or a point has
    // none, and then every point maps to (NaN, NaN) so nothing is hit.
    Matrix inverted() const {
        float det = determinant();
        if (det == 0 || !std::isfinite(det)) {
            float n = std::nanf("");
            return {n, n, n, n, n, n};
        }
        return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    }
    // Bounds of the rectangle's four corners after the transform.
    Rectangle transformRect(const Rectangle& r) const {
        Point p[4] = {transformPoint({r.x, r.y}), transformPoint({r.right(), r.y}),
                      transformPoint({r.x, r.bottom()}), transformPoint({r.right(), r.bottom()})};
        float l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (auto& q : p) {
            l = std::fmin(l, q.x);
            t = std::fmin(t, q.y);
            rr = std::fmax(rr, q.x);
            bb = std::fmax(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }
};

} // namespace client::platform
