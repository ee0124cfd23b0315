#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One command line of a scenario: its name, the words after it and where it stands.
struct ScenarioCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> words;
};

// A scenario file read into commands: one command per line, words separated by blanks, a
// word holding blanks written in double quotes, `#` starting a comment outside quotes.
// Blank and comment-only lines are left out.
struct ScenarioScript {
    std::string file;  // as the messages name it
    std::vector<ScenarioCommand> commands;

    // Splits `text`; on a fault (an unclosed quote, a quote inside a word) answers empty and
    // sets `error` to "<file>:<line>: <reason>".
    static std::optional<ScenarioScript> Parse(std::string_view text, std::string file, std::string& error);
    // Reads and splits a file; a file that cannot be read is a fault naming it.
    static std::optional<ScenarioScript> Read(const std::filesystem::path& path, std::string& error);
};

// "<file>:<line>: <reason>", the form of every scenario message.
std::string ScenarioMessage(std::string_view file, int line, std::string_view reason);

// A word as a scenario line writes it: in double quotes when it is empty or holds a blank
// or a '#'; empty when it holds a double quote or a line break, which no word can.
std::optional<std::string> ScenarioWord(std::string_view word);

// A whole word read as a finite number; empty for "", "1x", "nan", "inf", "1e999".
std::optional<double> ScenarioNumber(std::string_view word);
// A whole word read as an integer of the 32-bit range; empty otherwise.
std::optional<int> ScenarioInteger(std::string_view word);

}  // namespace engine
