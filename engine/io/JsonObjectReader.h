// JsonObjectReader: reads one JSON object into a record, all or nothing. Keys match by exact name
// first, then ignoring ASCII case; keys nobody asks for are ignored. Required* wants the key
// present, not null and of the right kind; Optional* gives the fallback when it is missing or
// null. A wrong kind (a string for a number, a fraction or a value beyond 32 bits for an int32,
// a number beyond the float range for a float) always throws JsonReadError. Integer kinds take
// integer literals only; numbers take both. Thread: like the JsonDocument it reads from.
#pragma once

#include "engine/io/JsonReadError.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <simdjson.h>
#include <string>
#include <string_view>
#include <vector>

class JsonObjectReader {
public:
    // Reads element, which must be an object; path names it in error messages.
    explicit JsonObjectReader(simdjson::dom::element element, std::string path = "");
    // Readers for every element of array, which must be an array of objects.
    static std::vector<JsonObjectReader> ObjectsOf(simdjson::dom::element array,
                                                   const std::string &path = "");
    // Calls each() with a reader of every element of array, which must be an array of
    // objects, in order. Cheaper than ObjectsOf for long arrays: the readers are made one at a
    // time and share the array's place (a copy of one keeps the place for itself).
    using EachObject = std::function<void(const JsonObjectReader &)>;
    static void ForEachObjectOf(simdjson::dom::element array, const EachObject &each,
                                const std::string &path = "");

    JsonObjectReader(const JsonObjectReader &other);
    JsonObjectReader &operator=(const JsonObjectReader &other);
    JsonObjectReader(JsonObjectReader &&other) noexcept;
    JsonObjectReader &operator=(JsonObjectReader &&other) noexcept;
    ~JsonObjectReader() = default;

    // A required integer that fits in 32 bits.
    int32_t RequiredInt32(std::string_view key) const;
    // A required integer that fits in 64 bits.
    int64_t RequiredInt64(std::string_view key) const;
    // A required number (integer or with a fraction).
    double RequiredDouble(std::string_view key) const;
    // A required number within the float range, narrowed to float.
    float RequiredFloat(std::string_view key) const;
    // A required string (empty is fine).
    std::string RequiredString(std::string_view key) const;
    // A required true or false.
    bool RequiredBool(std::string_view key) const;
    // A required nested object.
    JsonObjectReader RequiredObject(std::string_view key) const;
    // A required array of objects (empty is fine).
    std::vector<JsonObjectReader> RequiredObjectArray(std::string_view key) const;
    // Calls each() for every element of a required array of objects, as ForEachObjectOf.
    void ForEachRequiredObject(std::string_view key, const EachObject &each) const;
    // A required array of true/false values.
    std::vector<bool> RequiredBoolArray(std::string_view key) const;
    // A required array of any values, for element kinds the helpers above do not cover.
    simdjson::dom::array RequiredArray(std::string_view key) const;

    // An optional integer that fits in 32 bits.
    int32_t OptionalInt32(std::string_view key, int32_t fallback) const;
    // An optional integer that fits in 64 bits.
    int64_t OptionalInt64(std::string_view key, int64_t fallback) const;
    // An optional number.
    double OptionalDouble(std::string_view key, double fallback) const;
    // An optional number within the float range, narrowed to float.
    float OptionalFloat(std::string_view key, float fallback) const;
    // An optional string.
    std::string OptionalString(std::string_view key, std::string_view fallback) const;
    // An optional true or false.
    bool OptionalBool(std::string_view key, bool fallback) const;
    // An optional nested object: nothing when missing or null.
    std::optional<JsonObjectReader> OptionalObject(std::string_view key) const;
    // An optional array of objects: empty when missing or null.
    std::vector<JsonObjectReader> OptionalObjectArray(std::string_view key) const;
    // An optional array of true/false values: fallback when missing or null.
    std::vector<bool> OptionalBoolArray(std::string_view key, std::vector<bool> fallback) const;

    // The value under key (exact name first, then ignoring case), null included; nothing when
    // the object has no such key.
    std::optional<simdjson::dom::element> Find(std::string_view key) const;
    // Where this object sits in the document, for messages ("" for the root).
    std::string Path() const;

private:
    // Where an object or an array sits: the key under which its parent holds it (the parent
    // being the element `parent_index` of an array when that is not -1); a root has no parent
    // and its key is the whole path given.
    struct PathStep {
        std::shared_ptr<const PathStep> parent;
        long parent_index = -1;
        std::string key;
    };
    using Place = std::shared_ptr<const PathStep>;

    JsonObjectReader(simdjson::dom::element element, Place base, long index);
    // A reader whose place is `borrowed`, which outlives it unless it is copied or moved.
    JsonObjectReader(simdjson::dom::element element, const Place *borrowed, long index);
    static std::vector<JsonObjectReader> ObjectsOf(simdjson::dom::element array, const Place &base);
    static void ForEachObjectOf(simdjson::dom::element array, const Place &base,
                                const EachObject &each);
    static std::string PathText(const Place &base, long index);
    simdjson::dom::element Required(std::string_view key) const;
    std::optional<simdjson::dom::element> Present(std::string_view key) const;
    Place PlaceOf(std::string_view key) const;
    std::string PathOf(std::string_view key) const;

    // The path is only spelled out when an error needs it: a nested value keeps a step of its
    // parent's place, elements of one array share the array's place and keep just their index.
    simdjson::dom::object object_;
    // Where this object sits: `owned_`, or a place borrowed from an array being walked.
    Place owned_;
    const Place *base_ = &owned_;
    long index_ = -1;
};
