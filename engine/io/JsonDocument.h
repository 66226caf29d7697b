// JsonDocument: a parsed JSON text (simdjson DOM). Elements taken from Root() stay valid as long
// as this document lives; the document is movable, not copyable.
// Thread: one thread at a time per document.
#pragma once

#include "engine/io/JsonReadError.h"

#include <memory>
#include <simdjson.h>
#include <string_view>

class JsonDocument {
public:
    // Parses text (a leading UTF-8 byte-order mark is skipped); throws JsonReadError when it is
    // not valid JSON.
    static JsonDocument Parse(std::string_view text);

    // The top-level value.
    simdjson::dom::element Root() const { return root_; }

private:
    std::unique_ptr<simdjson::dom::parser> parser_;
    simdjson::dom::element root_;
};
