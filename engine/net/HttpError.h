// HttpError: a failed HTTP exchange. Status() is the HTTP status of an error response (>= 400),
// or 0 when no usable response came (refused URL, connection, DNS or TLS failure, time-out,
// interrupted body, local write error, client shut down).
// Thread: a plain exception value.
#pragma once

#include <stdexcept>
#include <string>

class HttpError : public std::runtime_error {
public:
    // An error with its status (0 for transport errors) and message.
    HttpError(long status, const std::string &message)
        : std::runtime_error(message), status_(status) {}
    // The HTTP status, or 0 for transport errors.
    long Status() const { return status_; }

private:
    long status_;
};
