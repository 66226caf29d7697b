// DecodeError: thrown by the throwing forms of the media loaders (ImageDecoder, AudioClip) when
// bytes are not a picture or sound of a kind we read, or a file cannot be read. The message names
// the input (file path or texture name) and the reason.
#pragma once

#include <stdexcept>
#include <string>

class DecodeError : public std::runtime_error {
public:
    explicit DecodeError(const std::string &message) : std::runtime_error(message) {}
};
