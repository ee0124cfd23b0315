#pragma once

// The game executable run the way a person runs it, with its progress in a folder of the
// test's own, its output kept for the failure message.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/engine/platform/TempFolder.h"

class GameRunFixture : public ::testing::Test {
protected:
    // Runs the game with these arguments and its progress in `data` under the test's
    // folder; its exit status.
    int RunGame(const std::string& arguments, const std::string& data = "data") const {
        const std::string command = std::string("'") + VELOCOR_GAME + "' --data-dir '" +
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
