/*
 * Turns JSON text into a simdjson DOM and hands a parser from a destroyed document to the next one
 * on the same thread.
 */
#include "engine/io/JsonDocument.h"

#include "engine/io/TextDecoder.h"

#include <string>

namespace {
// The parser of this thread's last destroyed document, or nothing.
thread_local std::unique_ptr<simdjson::dom::parser> spare_parser;
} // namespace

JsonDocument JsonDocument::Parse(std::string_view text) {
    JsonDocument document;
    document.parser_ =
        spare_parser ? std::move(spare_parser) : std::make_unique<simdjson::dom::parser>();
    text = TextDecoder::StripUtf8Bom(text);
    // The last argument lets simdjson copy text that lacks the padding it reads past the end.
    auto result = document.parser_->parse(text.data(), text.size(), true);
    if (result.error())
        throw JsonReadError(std::string("invalid JSON: ") +
                            simdjson::error_message(result.error()));
    document.root_ = result.value_unsafe();
    return document;
}

JsonDocument::~JsonDocument() {
    // A moved-from document has no parser to give back.
    if (parser_ && !spare_parser && parser_->capacity() <= MAX_REUSED_PARSER_CAPACITY)
        spare_parser = std::move(parser_);
}
