/*
 * Turns scenario text into commands and sets what a word may look like. Read loads a file and
 * hands the text to Parse, which cuts it at newlines, has SplitLine break each line into words and
 * takes the first as the command's name. One malformed line fails the whole script, so nothing of
 * it is played. ScenarioWord is the way back for a single word, used when recording;
 * ScenarioNumber and ScenarioInteger read the arguments once a command runs.
 */
#include "engine/app/ScenarioScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {
namespace {

// The carriage return counts as blank because Read opens the file in binary mode; lines ending in
// CRLF then split like the others.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Splits one line into words; answers the reason when the line is malformed.
std::optional<std::string> SplitLine(std::string_view line, std::vector<std::string>& words) {
    std::size_t i = 0;
    while (i < line.size()) {
        if (IsBlank(line[i])) {
            ++i;
            continue;
        }
        // A # begins a comment even right after a word: `wait 1#x` gives wait and 1.
        if (line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            // There is no escape, so a quoted word ends at the next quote; it may hold blanks and
            // #, and "" gives an empty word.
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) return "a quoted word has no closing quote";
            word.assign(line.substr(i + 1, close - i - 1));
            i = close + 1;
            if (i < line.size() && !IsBlank(line[i]) && line[i] != '#')
                return "a quoted word runs into the text after its closing quote";
        } else {
            while (i < line.size() && !IsBlank(line[i]) && line[i] != '#') {
                if (line[i] == '"') return "a quote inside a word; quote the whole word";
                word += line[i++];
            }
        }
        words.push_back(std::move(word));
    }
    return std::nullopt;
}

}  // namespace

std::string ScenarioMessage(std::string_view file, int line, std::string_view reason) {
    std::string message(file);
    message += ':';
    message += std::to_string(line);
    message += ": ";
    message += reason;
    return message;
}

std::optional<ScenarioScript> ScenarioScript::Parse(std::string_view text, std::string file, std::string& error) {
    ScenarioScript script{std::move(file), {}};
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Blank and comment lines count too, so the number in a message is the one an editor
        // shows.
        ++lineNumber;
        std::vector<std::string> words;
        if (const std::optional<std::string> fault = SplitLine(line, words)) {
            error = ScenarioMessage(script.file, lineNumber, *fault);
            return std::nullopt;
        }
        if (words.empty()) continue;
        ScenarioCommand command{lineNumber, std::move(words.front()), {}};
        command.words.assign(std::make_move_iterator(words.begin() + 1), std::make_move_iterator(words.end()));
        script.commands.push_back(std::move(command));
    }
    return script;
}

std::optional<ScenarioScript> ScenarioScript::Read(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    std::ifstream in;
    // Anything but a regular file, a directory say, leaves the stream closed, which the check
    // below reports; an empty file gives a script without commands.
    if (std::filesystem::is_regular_file(path, ec)) in.open(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.is_open() || in.bad()) {
        error = path.string() + ": cannot read the scenario file";
        return std::nullopt;
    }
    return Parse(text, path.string(), error);
}

// Quotes a word that SplitLine would otherwise break, cut short or lose: a b becomes "a b", and an
// empty word becomes "".
std::optional<std::string> ScenarioWord(std::string_view word) {
    if (word.find_first_of("\"\n") != std::string_view::npos) return std::nullopt;
    const bool plain = !word.empty() && word.find_first_of(" \t\r#") == std::string_view::npos;
    return plain ? std::string(word) : '"' + std::string(word) + '"';
}

std::optional<double> ScenarioNumber(std::string_view word) {
    // A leading plus reads as the number itself ("+3600"), as a person would write it.
    if (word.size() > 1 && word.front() == '+' && word[1] != '-') word.remove_prefix(1);
    double value = 0;
    const char* end = word.data() + word.size();
    const auto [stop, fault] = std::from_chars(word.data(), end, value);
    // from_chars accepts inf and nan, hence the finite check, and stops early on 1.5s, hence the
    // check against the end.
    if (word.empty() || fault != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Takes no sign but a minus: 12 and -3 are read, while +3, 2.5 and 2147483648 are refused.
std::optional<int> ScenarioInteger(std::string_view word) {
    int value = 0;
    const char* end = word.data() + word.size();
    const auto [stop, fault] = std::from_chars(word.data(), end, value);
    if (word.empty() || fault != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace engine
