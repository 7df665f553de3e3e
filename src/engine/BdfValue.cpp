#include "engine/BdfValue.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace client {

BdfValue BdfValue::ofInt(int64_t v) {
    BdfValue r;
    r.kind_ = Kind::Int;
    r.int_ = v;
    return r;
}

BdfValue BdfValue::ofReal(double v) {
    BdfValue r;
    r.kind_ = Kind::Real;
    r.real_ = v;
    return r;
}

BdfValue BdfValue::ofText(std::string_view v) {
    BdfValue r;
    r.kind_ = Kind::Text;
    r.text_ = v;
    return r;
}

namespace {

int64_t leadingInt(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    if (i < s.size() && s[i] == '+') ++i;
    int64_t v = 0;
    auto [p, ec] = std::from_chars(s.data() + i, s.data() + s.size(), v);
    (void)p;
    if (ec == std::errc::result_out_of_range) {
        return (i < s.size() && s[i] == '-') ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    }
    return ec == std::errc() ? v : 0;
}

int64_t truncateReal(double d) {
    if (!std::isfinite(d)) return 0;
    if (d >= 9.2e18) return std::numeric_limits<int64_t>::max();
    if (d <= -9.2e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d);
}

} // namespace

int64_t BdfValue::asInt() const {
    switch (kind_) {
    case Kind::Int: return int_;
    case Kind::Real: return truncateReal(real_);
    case Kind::Text: return leadingInt(text_);
    case Kind::Empty: break;
    }
    return 0;
}

double BdfValue::asReal() const {
    switch (kind_) {
    case Kind::Int: return static_cast<double>(int_);
    case Kind::Real: return real_;
    case Kind::Text: {
        double d = 0;
        auto [p, ec] = std::from_chars(text_.data(), text_.data() + text_.size(), d);
        (void)p;
        return ec == std::errc() ? d : 0;
    }
    case Kind::Empty: break;
    }
    return 0;
}

std::string BdfValue::asText() const {
    char buf[64];
    switch (kind_) {
    case Kind::Int: {
        auto [p, ec] = std::to_chars(buf, buf + sizeof buf, int_);
        (void)ec;
        return std::string(buf, p);
    }
    case Kind::Real: {
        if (std::isfinite(real_) && real_ == std::trunc(real_) && std::fabs(real_) < 9e15) {
            auto [p, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<int64_t>(real_));
            (void)ec;
            return std::string(buf, p);
        }
        auto [p, ec] = std::to_chars(buf, buf + sizeof buf, real_);
        (void)ec;
        return std::string(buf, p);
    }
    case Kind::Text: return std::string(text_);
    case Kind::Empty: break;
    }
    return {};
}

bool BdfValue::equalsNumber(int64_t n) const {
    switch (kind_) {
    case Kind::Int: return int_ == n;
    case Kind::Real: return real_ == static_cast<double>(n);
    case Kind::Text: {
        int64_t v = 0;
        auto [p, ec] = std::from_chars(text_.data(), text_.data() + text_.size(), v);
        return ec == std::errc() && p == text_.data() + text_.size() && v == n;
    }
    case Kind::Empty: break;
    }
    return false;
}

} // namespace client
