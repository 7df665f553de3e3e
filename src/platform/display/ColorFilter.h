#pragma once
#include <array>
#include <cstdint>

namespace client::platform {

// A colour matrix applied to an object (and everything inside it) when it is
// drawn: 4 rows (r, g, b, a) of 5 columns (r, g, b, a, offset), offsets in
// 0..255, rows applied to straight (not premultiplied) colour.
class ColorFilter {
public:
    using Matrix = std::array<float, 20>;

    ColorFilter() : m_(identityMatrix()) {}
    explicit ColorFilter(const Matrix& m) : m_(m) {}

    static Matrix identityMatrix();
    // Luminance grey (the disabled look of icons and buttons).
    static ColorFilter grey();
    // amount -1 (black) .. 0 (unchanged) .. 1 (white).
    static ColorFilter brightness(float amount);
    // Moves the colours toward rgb (0xRRGGBB) by amount 0..1, keeping alpha.
    static ColorFilter tint(uint32_t rgb, float amount = 1.0f);

    const Matrix& matrix() const { return m_; }
    bool isIdentity() const { return m_ == identityMatrix(); }
    // This filter followed by `then`.
    ColorFilter concat(const ColorFilter& then) const;
    // The filter applied to one 0xAARRGGBB colour (results clamped to 0..255).
    uint32_t apply(uint32_t argb) const;

    bool operator==(const ColorFilter&) const = default;

private:
    Matrix m_;
};

} // namespace client::platform
