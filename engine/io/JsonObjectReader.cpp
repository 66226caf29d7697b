/*
 * Reads typed fields out of one parsed JSON object and throws JsonReadError, naming the place,
 * when a field does not fit. A getter looks its key up through Required or Present, both built on
 * Find, and passes the value to a conversion that checks the simdjson type before taking the value
 * out unchecked. Places form a chain of shared steps up to the root, which PathText turns into
 * text for a message. Readers refer to the parsed document and must not outlive it.
 */
#include "engine/io/JsonObjectReader.h"

#include <cmath>
#include <limits>

using simdjson::dom::element;
using simdjson::dom::element_type;

namespace {
// The unnamed root has an empty path, so its errors read "document: expected an object".
[[noreturn]] void Fail(const std::string &path, const std::string &what) {
    throw JsonReadError((path.empty() ? std::string("document") : path) + ": " + what);
}

// Conversions take the place as a callable so that the path is only built for an error.
template <class PathFn> [[noreturn]] void Fail(const PathFn &path, const std::string &what) {
    // Given a std::string, both overloads match equally well and the plain function wins over the
    // template, so this does not call itself.
    Fail(std::string(path()), what);
}

// Folds only A to Z: "Volume" equals "VOLUME", while bytes of non-ASCII letters must match
// exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

template <class PathFn> int64_t ToInt64(element value, const PathFn &path) {
    if (value.type() == element_type::INT64)
        return value.get_int64().value_unsafe();
    // simdjson uses UINT64 only for integers above the int64 maximum, such as 9223372036854775808,
    // so this kind alone proves the overflow. A literal like 1.0 is a DOUBLE and falls through to
    // the next error.
    if (value.type() == element_type::UINT64)
        Fail(path, "integer out of range");
    Fail(path, "expected an integer");
}

template <class PathFn> int32_t ToInt32(element value, const PathFn &path) {
    int64_t wide = ToInt64(value, path);
    // The check comes before the cast, which would otherwise change the value silently: 2147483648
    // passes ToInt64 but is refused here.
    if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max())
        Fail(path, "integer does not fit in 32 bits");
    return static_cast<int32_t>(wide);
}

// Accepts all three numeric kinds, so 3 reads as 3.0. Integers beyond 2^53 may be rounded to the
// nearest double.
template <class PathFn> double ToDouble(element value, const PathFn &path) {
    switch (value.type()) {
    case element_type::INT64:
        return static_cast<double>(value.get_int64().value_unsafe());
    case element_type::UINT64:
        return static_cast<double>(value.get_uint64().value_unsafe());
    case element_type::DOUBLE:
        return value.get_double().value_unsafe();
    default:
        Fail(path, "expected a number");
    }
}

// A number that a float can hold; narrowing a larger one would be undefined behaviour.
template <class PathFn> float ToFloat(element value, const PathFn &path) {
    double number = ToDouble(value, path);
    // The negated comparison would refuse a NaN too. 1e39 throws, while a tiny 1e-50 passes and
    // becomes 0.
    if (!(std::fabs(number) <= std::numeric_limits<float>::max()))
        Fail(path, "number beyond the float range");
    return static_cast<float>(number);
}

template <class PathFn> std::string ToString(element value, const PathFn &path) {
    if (value.type() != element_type::STRING)
        Fail(path, "expected a string");
    // Copies the characters, because simdjson's view points into the parser's buffers.
    return std::string(value.get_string().value_unsafe());
}

template <class PathFn> bool ToBool(element value, const PathFn &path) {
    if (value.type() != element_type::BOOL)
        Fail(path, "expected true or false");
    return value.get_bool().value_unsafe();
}

template <class PathFn> simdjson::dom::array ToArray(element value, const PathFn &path) {
    if (value.type() != element_type::ARRAY)
        Fail(path, "expected an array");
    return value.get_array().value_unsafe();
}

template <class PathFn> std::vector<bool> ToBoolArray(element value, const PathFn &path) {
    std::vector<bool> flags;
    size_t index = 0;
    for (element item : ToArray(value, path)) {
        // The lambda reads index by reference when it is called, so a bad third item of "flags" is
        // reported as "flags[2]: expected true or false".
        flags.push_back(ToBool(item, [&] { return path() + "[" + std::to_string(index) + "]"; }));
        ++index;
    }
    return flags;
}
} // namespace

// The given path becomes the key of a root step without a parent, and index -1 says that the value
// is not an array element.
JsonObjectReader::JsonObjectReader(element value, std::string path)
    : JsonObjectReader(
          value, std::make_shared<const PathStep>(PathStep{nullptr, -1, std::move(path)}), -1) {}

JsonObjectReader::JsonObjectReader(element value, Place base, long index)
    : owned_(std::move(base)), index_(index) {
    // The members are initialised before this body runs, so Path() already works for the error.
    // base_ keeps its default and points at owned_.
    if (value.type() != element_type::OBJECT)
        Fail([this] { return Path(); }, "expected an object");
    object_ = value.get_object().value_unsafe();
}

// Stores only the pointer and leaves owned_ empty, which spares a reference count update for each
// element of a long array. The Place behind the pointer must stay alive while this reader uses it.
JsonObjectReader::JsonObjectReader(element value, const Place *borrowed, long index)
    : base_(borrowed), index_(index) {
    if (value.type() != element_type::OBJECT)
        Fail([this] { return Path(); }, "expected an object");
    object_ = value.get_object().value_unsafe();
}

// A copy or a moved-to reader keeps the place itself: the array it was borrowed from may be gone.
JsonObjectReader::JsonObjectReader(const JsonObjectReader &other)
    : object_(other.object_), owned_(*other.base_), index_(other.index_) {}

JsonObjectReader &JsonObjectReader::operator=(const JsonObjectReader &other) {
    object_ = other.object_;
    // The place is taken before base_ is redirected. In the other order, assigning a borrowing
    // reader to itself would read its own empty owned_ and lose the place.
    owned_ = *other.base_;
    base_ = &owned_;
    index_ = other.index_;
    return *this;
}

// Steals the place only when the source owns it; a borrowed one is copied, since the walk still
// needs it for the next elements. A source that owned its place is left without one, so Path()
// must not be called on it afterwards.
JsonObjectReader::JsonObjectReader(JsonObjectReader &&other) noexcept
    : object_(other.object_),
      owned_(other.base_ == &other.owned_ ? std::move(other.owned_) : *other.base_),
      index_(other.index_) {}

JsonObjectReader &JsonObjectReader::operator=(JsonObjectReader &&other) noexcept {
    object_ = other.object_;
    // As in the move constructor, a borrowed place is shared rather than taken away from the array
    // being walked.
    owned_ = other.base_ == &other.owned_ ? std::move(other.owned_) : *other.base_;
    base_ = &owned_;
    index_ = other.index_;
    return *this;
}

std::vector<JsonObjectReader> JsonObjectReader::ObjectsOf(element array, const std::string &path) {
    return ObjectsOf(array, std::make_shared<const PathStep>(PathStep{nullptr, -1, path}));
}

// Builds all readers before returning, so one element that is not an object throws and the caller
// gets none of them. An empty array gives an empty vector.
std::vector<JsonObjectReader> JsonObjectReader::ObjectsOf(element array, const Place &base) {
    simdjson::dom::array items = ToArray(array, [&] { return PathText(base, -1); });
    std::vector<JsonObjectReader> readers;
    readers.reserve(items.size());
    long index = 0;
    for (element item : items)
        readers.push_back(JsonObjectReader(item, base, index++));
    return readers;
}

void JsonObjectReader::ForEachObjectOf(element array, const EachObject &each,
                                       const std::string &path) {
    ForEachObjectOf(array, std::make_shared<const PathStep>(PathStep{nullptr, -1, path}), each);
}

// Elements are checked as the walk reaches them. If the third is not an object, each() has already
// run for the first two when the error is thrown, so callers that need all or nothing must collect
// the results first.
void JsonObjectReader::ForEachObjectOf(element array, const Place &base, const EachObject &each) {
    simdjson::dom::array items = ToArray(array, [&] { return PathText(base, -1); });
    long index = 0;
    for (element item : items)
        each(JsonObjectReader(item, &base, index++));
}

// Builds the text from the root down by recursion. For "max_hints" inside "gold_standard" of the
// third element of an unnamed root array, the innermost call gives "[2]", the next one appends
// ".gold_standard" and the outermost ".max_hints".
std::string JsonObjectReader::PathText(const Place &base, long index) {
    std::string path;
    if (base->parent) {
        path = PathText(base->parent, base->parent_index);
        // The dot is left out below an unnamed root, so a top-level key reads "name" and not
        // ".name".
        path += path.empty() ? base->key : "." + base->key;
    } else {
        path = base->key;
    }
    // A negative index marks a place that is not an array element.
    if (index >= 0) {
        path.append("[").append(std::to_string(index)).append("]");
    }
    return path;
}

std::string JsonObjectReader::Path() const {
    return PathText(*base_, index_);
}

// An exact match wins wherever it stands in the object. Otherwise the first field in document
// order that differs only by case is taken: for {"ID":1,"Id":2} the key "id" gives 1. A null value
// counts as found.
std::optional<element> JsonObjectReader::Find(std::string_view key) const {
    // simdjson compares key lengths before any text and builds no value for a key that differs.
    element exact;
    if (object_.at_key(key).get(exact) == simdjson::SUCCESS)
        return exact;
    // A key in other letter case is rare: only looked for when the exact one is missing.
    for (auto field = object_.begin(); field != object_.end(); ++field) {
        if (EqualsIgnoringCase(field.key(), key))
            return field.value();
    }
    return std::nullopt;
}

// The new step shares ownership of this object's place, so nested readers can still spell out
// their path after this reader is gone.
JsonObjectReader::Place JsonObjectReader::PlaceOf(std::string_view key) const {
    return std::make_shared<const PathStep>(PathStep{*base_, index_, std::string(key)});
}

std::string JsonObjectReader::PathOf(std::string_view key) const {
    return PathText(PlaceOf(key), -1);
}

// Missing and null get separate messages. Callers can rely on the returned value not being null,
// but still have to check its kind.
element JsonObjectReader::Required(std::string_view key) const {
    std::optional<element> value = Find(key);
    if (!value)
        Fail(PathOf(key), "missing required key");
    if (value->is_null())
        Fail(PathOf(key), "required key is null");
    return *value;
}

// Folds null into "missing", which is how the Optional getters come to treat both alike.
std::optional<element> JsonObjectReader::Present(std::string_view key) const {
    std::optional<element> value = Find(key);
    if (value && value->is_null())
        return std::nullopt;
    return value;
}

int32_t JsonObjectReader::RequiredInt32(std::string_view key) const {
    // Required throws for a missing or null key before the conversion starts, so the lambda serves
    // only errors of kind or range.
    return ToInt32(Required(key), [&] { return PathOf(key); });
}

int64_t JsonObjectReader::RequiredInt64(std::string_view key) const {
    return ToInt64(Required(key), [&] { return PathOf(key); });
}

double JsonObjectReader::RequiredDouble(std::string_view key) const {
    return ToDouble(Required(key), [&] { return PathOf(key); });
}

float JsonObjectReader::RequiredFloat(std::string_view key) const {
    return ToFloat(Required(key), [&] { return PathOf(key); });
}

std::string JsonObjectReader::RequiredString(std::string_view key) const {
    return ToString(Required(key), [&] { return PathOf(key); });
}

bool JsonObjectReader::RequiredBool(std::string_view key) const {
    return ToBool(Required(key), [&] { return PathOf(key); });
}

// The nested reader owns its place, so it may outlive this reader, though not the document.
JsonObjectReader JsonObjectReader::RequiredObject(std::string_view key) const {
    return JsonObjectReader(Required(key), PlaceOf(key), -1);
}

std::vector<JsonObjectReader> JsonObjectReader::RequiredObjectArray(std::string_view key) const {
    return ObjectsOf(Required(key), PlaceOf(key));
}

void JsonObjectReader::ForEachRequiredObject(std::string_view key, const EachObject &each) const {
    // The temporary from PlaceOf lives until this whole call has ended, which keeps the pointer
    // borrowed by each reader valid throughout the walk.
    ForEachObjectOf(Required(key), PlaceOf(key), each);
}

std::vector<bool> JsonObjectReader::RequiredBoolArray(std::string_view key) const {
    return ToBoolArray(Required(key), [&] { return PathOf(key); });
}

// Checks only that the value is an array; the kinds of its elements are left to the caller.
simdjson::dom::array JsonObjectReader::RequiredArray(std::string_view key) const {
    return ToArray(Required(key), [&] { return PathOf(key); });
}

int32_t JsonObjectReader::OptionalInt32(std::string_view key, int32_t fallback) const {
    auto value = Present(key);
    // The fallback covers only an absent or null value. A string "5" under the key still throws.
    return value ? ToInt32(*value, [&] { return PathOf(key); }) : fallback;
}

int64_t JsonObjectReader::OptionalInt64(std::string_view key, int64_t fallback) const {
    auto value = Present(key);
    return value ? ToInt64(*value, [&] { return PathOf(key); }) : fallback;
}

double JsonObjectReader::OptionalDouble(std::string_view key, double fallback) const {
    auto value = Present(key);
    return value ? ToDouble(*value, [&] { return PathOf(key); }) : fallback;
}

float JsonObjectReader::OptionalFloat(std::string_view key, float fallback) const {
    auto value = Present(key);
    return value ? ToFloat(*value, [&] { return PathOf(key); }) : fallback;
}

std::string JsonObjectReader::OptionalString(std::string_view key,
                                             std::string_view fallback) const {
    auto value = Present(key);
    // Both branches give an owned string, so the result depends neither on the document nor on the
    // fallback's storage.
    return value ? ToString(*value, [&] { return PathOf(key); }) : std::string(fallback);
}

bool JsonObjectReader::OptionalBool(std::string_view key, bool fallback) const {
    auto value = Present(key);
    return value ? ToBool(*value, [&] { return PathOf(key); }) : fallback;
}

std::optional<JsonObjectReader> JsonObjectReader::OptionalObject(std::string_view key) const {
    auto value = Present(key);
    if (!value)
        return std::nullopt;
    // A value that is present but not an object throws here instead of giving nothing.
    return JsonObjectReader(*value, PlaceOf(key), -1);
}

// The result does not tell an empty array from a missing key; use Find where that matters.
std::vector<JsonObjectReader> JsonObjectReader::OptionalObjectArray(std::string_view key) const {
    auto value = Present(key);
    return value ? ObjectsOf(*value, PlaceOf(key)) : std::vector<JsonObjectReader>{};
}

std::vector<bool> JsonObjectReader::OptionalBoolArray(std::string_view key,
                                                      std::vector<bool> fallback) const {
    auto value = Present(key);
    // The fallback is used whole or not at all: with a fallback of three flags, a stored [true]
    // gives a single flag, not a padded list.
    return value ? ToBoolArray(*value, [&] { return PathOf(key); }) : fallback;
}
