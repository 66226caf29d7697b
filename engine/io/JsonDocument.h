// JsonDocument: a parsed JSON text (simdjson DOM). Elements taken from Root() stay valid as long
// as this document lives; the document is movable, not copyable.
// Parsing reuses the parser the last document of this thread gave back when it was destroyed:
// its buffers are already as large as a catalogue needs and already in memory, which makes a
// large reading markedly faster than with a fresh parser each time.
// Thread: one thread at a time per document.
#pragma once

#include "engine/io/JsonReadError.h"

#include <cstddef>
#include <memory>
#include <simdjson.h>
#include <string_view>

class JsonDocument {
public:
    // A parser kept for reuse holds buffers several times as large as the largest text it read;
    // one that read more than this is released instead.
    static constexpr size_t MAX_REUSED_PARSER_CAPACITY = 16 * 1024 * 1024;

    // Parses text (a leading UTF-8 byte-order mark is skipped); throws JsonReadError when it is
    // not valid JSON.
    static JsonDocument Parse(std::string_view text);

    JsonDocument(JsonDocument &&) noexcept = default;
    JsonDocument &operator=(JsonDocument &&) noexcept = default;
    // Gives the parser back for the next Parse on this thread.
    ~JsonDocument();

    // The top-level value.
    simdjson::dom::element Root() const { return root_; }

private:
    JsonDocument() = default;

    std::unique_ptr<simdjson::dom::parser> parser_;
    simdjson::dom::element root_;
};
