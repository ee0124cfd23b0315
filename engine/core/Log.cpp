/*
 * Records log messages in memory and, while echo is on, prints them to stderr as well. Info,
 * Warning and Error all pass through Write, which fills the one list that entries, Contains and
 * Clear work on.
 */
#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/Object.h"

namespace engine {
namespace {

struct LogState {
    std::vector<LogEntry> entries;
    bool echo = true;
};

// Built on first use, so code that logs during static initialization finds it ready.
LogState& state() {
    static LogState s;
    return s;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
    // Copies the text and the object's name, so the entry outlives both.
    LogEntry entry{level, std::string(message), context ? context->name() : std::string()};
    if (state().echo) {
        if (entry.context.empty())
            std::fprintf(stderr, "[%s] %s\n", LevelName(level), entry.message.c_str());
        else
            std::fprintf(stderr, "[%s] %s (%s)\n", LevelName(level), entry.message.c_str(), entry.context.c_str());
    }
    // Comes last because the move empties the strings printed above.
    state().entries.push_back(std::move(entry));
}

void Log::Info(std::string_view message, const Object* context) { Write(LogLevel::Info, message, context); }
void Log::Warning(std::string_view message, const Object* context) { Write(LogLevel::Warning, message, context); }
void Log::Error(std::string_view message, const Object* context) { Write(LogLevel::Error, message, context); }

const std::vector<LogEntry>& Log::entries() { return state().entries; }

// Both level and the whole text must match; a part of a message does not count.
bool Log::Contains(std::string_view message, LogLevel level) {
    for (const LogEntry& e : state().entries)
        if (e.level == level && e.message == message) return true;
    return false;
}

void Log::Clear() { state().entries.clear(); }
void Log::setEcho(bool echo) { state().echo = echo; }

}  // namespace engine
