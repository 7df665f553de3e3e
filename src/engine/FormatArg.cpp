#include "engine/FormatArg.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace client {

namespace {

double parseNumber(const std::string& s) {
    const char* b = s.c_str();
    while (*b == ' ' || *b == '\t') ++b;
    char* end = nullptr;
    double d = std::strtod(b, &end);
    if (end == b || !std::isfinite(d)) return 0.0;
    return d;
}

int64_t wholePart(double d) {
    if (!std::isfinite(d)) return 0;
    if (d >= 9.2e18) return std::numeric_limits<int64_t>::max();
    if (d <= -9.2e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d); // toward zero
}

} // namespace

std::string FormatArg::asText() const {
    if (auto s = std::get_if<std::string>(&v_)) return *s;
    if (auto n = std::get_if<int64_t>(&v_)) return std::to_string(*n);
    if (auto b = std::get_if<bool>(&v_)) return *b ? "true" : "false";
    const double d = std::get<double>(v_);
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, d);
    return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

int64_t FormatArg::asInteger() const {
    if (auto n = std::get_if<int64_t>(&v_)) return *n;
    if (auto b = std::get_if<bool>(&v_)) return *b ? 1 : 0;
    if (auto d = std::get_if<double>(&v_)) return wholePart(*d);
    return wholePart(parseNumber(std::get<std::string>(v_)));
}

double FormatArg::asDouble() const {
    if (auto n = std::get_if<int64_t>(&v_)) return static_cast<double>(*n);
    if (auto b = std::get_if<bool>(&v_)) return *b ? 1.0 : 0.0;
    if (auto d = std::get_if<double>(&v_)) return *d;
    return parseNumber(std::get<std::string>(v_));
}

} // namespace client
