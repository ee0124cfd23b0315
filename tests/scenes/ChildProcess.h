#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace scenetest {

// What a child process is started with.
struct ChildLaunch {
    std::filesystem::path program;
    std::vector<std::string> arguments;
    // "NAME=value" settings over this process's environment.
    std::vector<std::string> environment;
    // Where its stdout and stderr go.
    std::filesystem::path output;
    // A descriptor of ours the child gets as its descriptor 3 (-1 for none).
    int passedDescriptor = -1;
};

// A program run beside the test, which never outlives it: it is killed when this object
// goes (on every path out of a test, a failed assertion too), and by the kernel should
// the test process die first.
class ChildProcess {
public:
    explicit ChildProcess(const ChildLaunch& launch);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    bool running();
    void Signal(int signal) const;
    // Waits up to `limit` for it to end: its exit status (128 + the signal's number when a
    // signal ended it), or none while it still runs.
    std::optional<int> WaitForExit(std::chrono::milliseconds limit);

private:
    bool Reap(bool block);

    pid_t pid_ = -1;
    std::optional<int> exitStatus_;
};

// The program of that name on the PATH; empty when there is none.
std::filesystem::path FindProgram(const std::string& name);

// The time between two looks of PollUntil.
void PauseBetweenPolls();

// Polls `done` until it answers true or `limit` has passed; whether it did.
template <typename Condition>
bool PollUntil(Condition done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        PauseBetweenPolls();
    }
    return true;
}

}  // namespace scenetest
