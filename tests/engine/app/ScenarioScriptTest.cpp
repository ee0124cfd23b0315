/*
 * Checks how scenario text becomes commands: lines are split into words, comments and blank lines
 * dropped, quotes honoured, and each command keeps the number of its line for later messages.
 * Parsing a text and reading a file both give an empty optional on failure and put the reason into
 * the error string. The helpers for single words are covered too: one writes a word so that it
 * parses back unchanged, the others read numbers and refuse what is not wholly a number.
 */
#include "engine/app/ScenarioScript.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

TEST(ScenarioScript, SplitsCommandsAndWordsKeepingTheirLines) {
    std::string error;
    const std::optional<ScenarioScript> script = ScenarioScript::Parse(
        "# a first ride\n"
        "\n"
        "start GamePlay\n"
        "  pref string  Name \"Ada  Lovelace\"   # the player\n"
        "press UIController.PressedMissionMode(2)\n"
        "dump \"\"\n"
        "pref string Tag \"a # b\"",
        "ride.scenario", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->file, "ride.scenario");
    // Asserted, not just expected, because the loop below indexes the commands by the expected
    // list.
    ASSERT_EQ(script->commands.size(), 5u);
    const std::vector<std::pair<int, std::vector<std::string>>> expected = {
        {3, {"start", "GamePlay"}},
        {4, {"pref", "string", "Name", "Ada  Lovelace"}},
        {5, {"press", "UIController.PressedMissionMode(2)"}},
        {6, {"dump", ""}},
        {7, {"pref", "string", "Tag", "a # b"}},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ScenarioCommand& command = script->commands[i];
        // The parser keeps the first word apart as the command's name; joining them again lets one
        // list describe the whole line.
        std::vector<std::string> words = {command.name};
        words.insert(words.end(), command.words.begin(), command.words.end());
        EXPECT_EQ(command.line, expected[i].first);
        EXPECT_EQ(words, expected[i].second);
    }
}

// A text with one fault and the full message expected for it.
struct MalformedLine {
    const char* name;
    const char* text;
    const char* message;
};

class MalformedScenario : public testing::TestWithParam<MalformedLine> {};

TEST_P(MalformedScenario, IsRefusedNamingTheFileTheLineAndTheFault) {
    std::string error;
    EXPECT_FALSE(ScenarioScript::Parse(GetParam().text, "bad.scenario", error));
    EXPECT_EQ(error, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, MalformedScenario,
    testing::Values(
        MalformedLine{"UnclosedQuote", "start\npref string Name \"Ada\n",
                      "bad.scenario:2: a quoted word has no closing quote"},
        MalformedLine{"QuoteInsideAWord", "press Na\"me\"", "bad.scenario:1: a quote inside a word; quote the whole word"},
        MalformedLine{"TextAfterAClosingQuote", "\n\npref string K \"v\"x",
                      "bad.scenario:3: a quoted word runs into the text after its closing quote"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScenarioScript, AFileThatCannotBeReadIsNamed) {
    testing_support::TempFolder folder;
    std::string error;
    EXPECT_FALSE(ScenarioScript::Read(folder.path() / "missing.scenario", error));
    EXPECT_EQ(error, (folder.path() / "missing.scenario").string() + ": cannot read the scenario file");
    EXPECT_FALSE(ScenarioScript::Read(folder.path(), error)) << "a folder is not a scenario";

    const auto file = folder.path() / "ok.scenario";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // it is read.
    std::ofstream(file) << "wait 1.5\n";
    const std::optional<ScenarioScript> script = ScenarioScript::Read(file, error);
    ASSERT_TRUE(script) << error;
    // The script carries the whole path it was read from, which its messages then name.
    EXPECT_EQ(script->file, file.string());
    ASSERT_EQ(script->commands.size(), 1u);
    EXPECT_EQ(script->commands[0].words, std::vector<std::string>{"1.5"});
}

TEST(ScenarioScript, AWordWrittenForALineReadsBackAsItself) {
    // Words that would not survive unquoted: a space or a tab would split them, an empty one would
    // vanish, and '#' would start a comment. "A" is the plain case.
    for (const std::string word : {"A", "Left Shift", "", "#3", "tab\there"}) {
        const std::optional<std::string> written = ScenarioWord(word);
        ASSERT_TRUE(written) << word;
        std::string error;
        // The word stands between two others, so one that was split, lost or taken for a comment
        // would change the list compared below.
        const std::optional<ScenarioScript> script = ScenarioScript::Parse("key " + *written + " down", "w", error);
        ASSERT_TRUE(script) << error;
        ASSERT_EQ(script->commands.size(), 1u);
        EXPECT_EQ(script->commands[0].words, (std::vector<std::string>{word, "down"}));
    }
    // Neither can be written: a quote within a word is refused by the parser, and a line break
    // would end the command.
    EXPECT_FALSE(ScenarioWord("say \"hi\""));
    EXPECT_FALSE(ScenarioWord("two\nlines"));
}

// What a word reads as; an empty optional means that it is refused.
struct NumberWord {
    const char* word;
    std::optional<double> number;
    std::optional<int> integer;
};

class ScenarioNumbers : public testing::TestWithParam<NumberWord> {};

TEST_P(ScenarioNumbers, AreReadWholeAndFinite) {
    EXPECT_EQ(ScenarioNumber(GetParam().word), GetParam().number);
    EXPECT_EQ(ScenarioInteger(GetParam().word), GetParam().integer);
}

// Integers are held to stricter rules than numbers: "+3600" is a number only, and 2147483648 is
// past the largest int while still a fine double. "1e999" is too large even for a double, and "1x"
// has text left over after its number.
INSTANTIATE_TEST_SUITE_P(Words, ScenarioNumbers,
                         testing::Values(NumberWord{"5", 5.0, 5}, NumberWord{"-2.5", -2.5, std::nullopt},
                                         NumberWord{"+3600", 3600.0, std::nullopt},
                                         NumberWord{"2147483647", 2147483647.0, 2147483647},
                                         NumberWord{"2147483648", 2147483648.0, std::nullopt},
                                         NumberWord{"", std::nullopt, std::nullopt},
                                         NumberWord{"1x", std::nullopt, std::nullopt},
                                         NumberWord{"+-1", std::nullopt, std::nullopt},
                                         NumberWord{"nan", std::nullopt, std::nullopt},
                                         NumberWord{"inf", std::nullopt, std::nullopt},
                                         NumberWord{"1e999", std::nullopt, std::nullopt}));

}  // namespace
}  // namespace engine
