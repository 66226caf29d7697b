/*
 * Turns a stored exception back into a log line.
 */
#include "engine/net/Task.h"

#include "engine/log/Log.h"

#include <string>

namespace task_detail {
void ReportUnobserved(std::exception_ptr error) noexcept {
    try {
        // Rethrowing gives the handlers access to its type; error must not be null.
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        Log::Error(std::string("unobserved task failure: ") + e.what());
    } catch (...) {
        Log::Error("unobserved task failure of a non-standard exception");
    }
}
} // namespace task_detail
