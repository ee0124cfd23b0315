#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "tests/engine/platform/TempFolder.h"

namespace scenetest {

// The game executable run the way a person runs it, with its progress in a folder of the
// test's own and what it prints kept for the test to read.
class GameProcess : public ::testing::Test {
protected:
    // Runs the game with these arguments, its progress in the folder `data` of the test's
    // folder, after the environment settings given (such as "SDL_VIDEODRIVER=dummy"); its
    // exit status.
    int RunGame(const std::string& arguments, const std::string& data = "data",
                const std::string& environment = {}) const {
        const std::string command = environment + " '" + VELOCOR_GAME + "' --data-dir '" +
                                    (folder.path() / data).string() + "' " + arguments + " > '" +
                                    (folder.path() / "out.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::filesystem::path Scenario(const std::string& text) const {
        const std::filesystem::path file = folder.path() / "run.scenario";
        std::ofstream(file) << text;
        return file;
    }
    std::string Output() const {
        std::ifstream in(folder.path() / "out.txt");
        return {std::istreambuf_iterator<char>(in), {}};
    }

    engine::testing_support::TempFolder folder;
};

}  // namespace scenetest
