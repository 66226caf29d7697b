// Log: debug and error lines of the engine and the game.
// Lines go to stderr unless a sink is installed (tests capture them that way).
// Thread: any; the sink is called on the logging thread, under a lock.
#pragma once

#include <functional>
#include <string>

enum class LogLevel { Debug, Error };

namespace Log {

// Writes one debug line.
void Debug(const std::string &line);
// Writes one error line.
void Error(const std::string &line);
// Installs a sink that receives every line instead of stderr; an empty function restores stderr.
void SetSink(std::function<void(LogLevel, const std::string &)> sink);

} // namespace Log
