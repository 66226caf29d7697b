#include "engine/io/JsonDocument.h"

#include "engine/io/TextDecoder.h"

#include <string>

JsonDocument JsonDocument::Parse(std::string_view text) {
    JsonDocument document;
    document.parser_ = std::make_unique<simdjson::dom::parser>();
    text = TextDecoder::StripUtf8Bom(text);
    auto result = document.parser_->parse(text.data(), text.size(), true);
    if (result.error())
        throw JsonReadError(std::string("invalid JSON: ") +
                            simdjson::error_message(result.error()));
    document.root_ = result.value_unsafe();
    return document;
}
