// ConfigValue: one remote-configuration value as read by key, with where it came from. Values are
// JSON scalars; reading converts: numbers and numeric strings to double, true/false to 1/0,
// anything else to 0. Thread: a plain value.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

enum class ConfigValueSource { Static, Default, Remote };

class ConfigValue {
public:
    ConfigValue() = default;
    ConfigValue(nlohmann::json value, ConfigValueSource source)
        : value_(std::move(value)), source_(source) {}

    double DoubleValue() const;
    long long LongValue() const;
    bool BooleanValue() const;
    std::string StringValue() const;
    // True for a finite JSON number or a string that is one whole finite number ("7", "2.5").
    bool IsFiniteNumber() const;
    // Static when the key has neither an active remote value nor a default.
    ConfigValueSource Source() const { return source_; }

private:
    nlohmann::json value_;
    ConfigValueSource source_ = ConfigValueSource::Static;
};
