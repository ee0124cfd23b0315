#pragma once

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace engine::testing_support {

// Central European time: the zone database's name when it is installed, else the same
// rules as a POSIX TZ string (equal for the years the tests use).
inline const char* berlinTimeZone() {
    return std::filesystem::exists("/usr/share/zoneinfo/Europe/Berlin") ? "Europe/Berlin"
                                                                         : "CET-1CEST,M3.5.0,M10.5.0/3";
}

// Puts the process in a time zone for one test and restores the previous one after.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) previous_ = old;
        set(zone);
    }
    ~ScopedTimeZone() {
        if (previous_)
            set(previous_->c_str());
        else {
            unsetenv("TZ");
            tzset();
        }
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    static void set(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }
    std::optional<std::string> previous_;
};

}  // namespace engine::testing_support
