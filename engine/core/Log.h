#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
    std::string context;  // name of the object the line refers to; empty when none
};

// The engine's log. Every line is kept in memory (tests and the scenario dump read
// them) and echoed to stderr unless echo is switched off.
class Log {
public:
    static void info(std::string_view message, const Object* context = nullptr);
    static void warning(std::string_view message, const Object* context = nullptr);
    static void error(std::string_view message, const Object* context = nullptr);
    static void write(LogLevel level, std::string_view message, const Object* context = nullptr);

    static const std::vector<LogEntry>& entries();
    static bool contains(std::string_view message, LogLevel level);
    static void clear();
    static void setEcho(bool echo);
};

}  // namespace engine
