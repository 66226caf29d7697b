// JsonReadError: a JSON text or record that does not have the expected shape. The message
// names the place ("[2].gold_standard.max_hints: missing required key").
// Thread: a plain exception value.
#pragma once

#include <stdexcept>
#include <string>

class JsonReadError : public std::runtime_error {
public:
    // An error with its message.
    explicit JsonReadError(const std::string &message) : std::runtime_error(message) {}
};
