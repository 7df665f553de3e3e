/*
 * Builds colour matrices for common effects, joins two into one and runs a single colour through
 * the result. The factories clamp their amount before filling a matrix, so an out-of-range
 * argument acts like the nearest end. Matrix entries stay unclamped; apply limits the channels as
 * its last step.
 */
#include "platform/display/ColorFilter.h"

#include <algorithm>
#include <cmath>

namespace client::platform {

ColorFilter::Matrix ColorFilter::identityMatrix() {
    return {1, 0, 0, 0, 0, //
            0, 1, 0, 0, 0, //
            0, 0, 1, 0, 0, //
            0, 0, 0, 1, 0};
}

ColorFilter ColorFilter::grey() {
    constexpr float r = 0.299f, g = 0.587f, b = 0.114f;
    return ColorFilter({r, g, b, 0, 0, //
                        r, g, b, 0, 0, //
                        r, g, b, 0, 0, //
                        0, 0, 0, 1, 0});
}

ColorFilter ColorFilter::brightness(float amount) {
    amount = std::clamp(amount, -1.0f, 1.0f);
    float o = amount * 255.0f;
    return ColorFilter({1, 0, 0, 0, o, //
                        0, 1, 0, 0, o, //
                        0, 0, 1, 0, o, //
                        0, 0, 0, 1, 0});
}

ColorFilter ColorFilter::tint(uint32_t rgb, float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    // Each channel becomes old * q + target * amount: at amount 0.5 toward 0xFF0000, red 100
    // becomes 50 + 127.5, rounded to 178, and green 100 becomes 50.
    float q = 1 - amount;
    float r = static_cast<float>((rgb >> 16) & 0xFF), g = static_cast<float>((rgb >> 8) & 0xFF),
          b = static_cast<float>(rgb & 0xFF);
    return ColorFilter({q, 0, 0, 0, r * amount, //
                        0, q, 0, 0, g * amount, //
                        0, 0, q, 0, b * amount, //
                        0, 0, 0, 1, 0});
}

ColorFilter ColorFilter::concat(const ColorFilter& then) const {
    // Rows as 5x5 affine maps with an implicit last row (0 0 0 0 1).
    Matrix out{};
    const Matrix& a = m_;
    const Matrix& b = then.m_;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 5; ++col) {
            float v = 0;
            // b stands on the left because it runs second. Nothing is clamped between the two, so
            // brightness(1) followed by brightness(-1) cancels out here, while two apply calls
            // would end in black.
            for (int k = 0; k < 4; ++k) v += b[row * 5 + k] * a[k * 5 + col];
            if (col == 4) v += b[row * 5 + 4];
            out[row * 5 + col] = v;
        }
    }
    return ColorFilter(out);
}

uint32_t ColorFilter::apply(uint32_t argb) const {
    float in[4] = {static_cast<float>((argb >> 16) & 0xFF), static_cast<float>((argb >> 8) & 0xFF),
                   static_cast<float>(argb & 0xFF), static_cast<float>((argb >> 24) & 0xFF)};
    uint32_t c[4];
    for (int row = 0; row < 4; ++row) {
        float v = m_[row * 5 + 4];
        for (int k = 0; k < 4; ++k) v += m_[row * 5 + k] * in[k];
        // Clamped before the cast, since a value outside 0..255 would spill into the neighbouring
        // channels when packed.
        c[row] = static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
    }
    return (c[3] << 24) | (c[0] << 16) | (c[1] << 8) | c[2];
}

} // namespace client::platform
