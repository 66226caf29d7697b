/*
 * Converts one JSON scalar to the type the caller asks for, giving a fallback instead of an error
 * when it does not fit. DoubleValue holds the shared numeric rules, and LongValue and BooleanValue
 * fall back on it.
 */
#include "engine/sdk/ConfigValue.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace {

// The whole string as a finite number, or nothing.
std::optional<double> ParseNumber(const std::string &text) {
    double value = 0;
    const char *end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    // The end check refuses trailing text: "7" passes, "7px" stops at the "p" and gives nothing.
    if (error == std::errc() && ptr == end && std::isfinite(value)) {
        return value;
    }
    return std::nullopt;
}

} // namespace

double ConfigValue::DoubleValue() const {
    if (value_.is_number()) {
        return value_.get<double>();
    }
    if (value_.is_boolean()) {
        return value_.get<bool>() ? 1 : 0;
    }
    if (value_.is_string()) {
        return ParseNumber(value_.get<std::string>()).value_or(0);
    }
    return 0;
}

long long ConfigValue::LongValue() const {
    if (value_.is_number_integer()) {
        return value_.get<long long>();
    }
    double d = DoubleValue();
    // The limit lies just below 2^63 (about 9.22e18), past which the cast would be undefined; NaN
    // fails the comparison too and gives 0. The cast drops the fraction, so 2.9 becomes 2.
    return std::fabs(d) < 9.2e18 ? static_cast<long long>(d) : 0;
}

bool ConfigValue::BooleanValue() const {
    if (value_.is_boolean()) {
        return value_.get<bool>();
    }
    if (value_.is_string()) {
        const std::string s = value_.get<std::string>();
        // Strings are not read as numbers here: the string "2" is false, while the number 2 is
        // true.
        return s == "true" || s == "1";
    }
    return DoubleValue() != 0;
}

std::string ConfigValue::StringValue() const {
    if (value_.is_string()) {
        return value_.get<std::string>();
    }
    return value_.is_null() ? "" : value_.dump();
}

bool ConfigValue::IsFiniteNumber() const {
    if (value_.is_number()) {
        return std::isfinite(value_.get<double>());
    }
    return value_.is_string() && ParseNumber(value_.get<std::string>()).has_value();
}
