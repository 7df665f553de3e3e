#pragma once
#include <cmath>

namespace client::platform {

// A point or a vector in some display object's coordinate space.
struct Point {
    float x = 0;
    float y = 0;

    Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    Point operator-(Point o) const { return {x - o.x, y - o.y}; }
    bool operator==(const Point&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

} // namespace client::platform
