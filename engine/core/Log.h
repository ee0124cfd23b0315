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
    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

    static const std::vector<LogEntry>& entries();
    static bool Contains(std::string_view message, LogLevel level);
    static void Clear();
    static void setEcho(bool echo);
};

}  // namespace engine
