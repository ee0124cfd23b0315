#include "tests/scenes/ChildProcess.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <sstream>
#include <thread>

extern char** environ;

namespace scenetest {
namespace {

// Often enough to add little to a wait, seldom enough to leave the machine to the game.
constexpr auto kPollInterval = std::chrono::milliseconds(50);

// The environment of this process with the settings given put over it.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& settings) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        bool overridden = false;
        for (const std::string& setting : settings) overridden |= setting.substr(0, setting.find('=')) == name;
        if (!overridden) result.push_back(text);
    }
    result.insert(result.end(), settings.begin(), settings.end());
    return result;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

ChildProcess::ChildProcess(const ChildLaunch& launch) {
    // Everything the child needs is made before the fork: after it, only calls that are
    // safe in a copy of a threaded process.
    std::vector<std::string> argumentTexts{launch.program.string()};
    argumentTexts.insert(argumentTexts.end(), launch.arguments.begin(), launch.arguments.end());
    std::vector<std::string> environmentTexts = EnvironmentWith(launch.environment);
    std::vector<char*> argv = Pointers(argumentTexts);
    std::vector<char*> envp = Pointers(environmentTexts);
    const std::string output = launch.output.string();
    const pid_t parent = getpid();

    pid_ = fork();
    if (pid_ != 0) return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);  // the test died before the line above
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) _exit(127);
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    if (launch.passedDescriptor == 3)
        fcntl(3, F_SETFD, 0);  // dup2 onto itself would leave it closing at exec
    else if (launch.passedDescriptor >= 0)
        dup2(launch.passedDescriptor, 3);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
}

ChildProcess::~ChildProcess() {
    if (!started() || exitStatus_) return;
    kill(pid_, SIGKILL);
    Reap(true);
}

bool ChildProcess::Reap(bool block) {
    if (exitStatus_) return true;
    int status = 0;
    if (waitpid(pid_, &status, block ? 0 : WNOHANG) != pid_) return false;
    exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
}

bool ChildProcess::running() { return started() && !Reap(false); }

void ChildProcess::Signal(int signal) const {
    if (started() && !exitStatus_) kill(pid_, signal);
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds limit) {
    if (!started()) return std::nullopt;
    PollUntil([this] { return Reap(false); }, limit);
    return exitStatus_;
}

std::filesystem::path FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

void PauseBetweenPolls() { std::this_thread::sleep_for(kPollInterval); }

}  // namespace scenetest
