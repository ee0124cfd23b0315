/*
 * Reads a rating strictly and turns it into a bar fill. StarFill relies on Parse to reject
 * unusable text, so its result stays within 0 to 1: " +4 " is trimmed, loses its plus sign and
 * gives 0.8.
 */
#include "services/MoreGamesRating.h"

#include <charconv>
#include <cmath>

namespace MoreGamesRating {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

std::optional<float> Parse(std::string_view text) {
    const std::string_view number = Trimmed(text);
    if (number.empty()) return std::nullopt;
    // from_chars refuses a leading '+', which a rating may well carry.
    const std::string_view digits = number.front() == '+' ? number.substr(1) : number;
    float rating = 0.0f;
    const auto [end, fault] = std::from_chars(digits.data(), digits.data() + digits.size(), rating,
                                              std::chars_format::fixed);
    // The number must use up the whole text, so "4,5" and "4.5 stars" are refused.
    if (fault != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    // from_chars also accepts "inf" and "nan"; a NaN would pass both range comparisons, hence
    // isfinite.
    if (!std::isfinite(rating) || rating < 0.0f || rating > kBestRating) return std::nullopt;
    return rating;
}

float StarFill(std::string_view text) {
    const std::optional<float> rating = Parse(text);
    return rating ? (*rating + *rating) / 10.0f : kUnratedFill;
}

}  // namespace MoreGamesRating
