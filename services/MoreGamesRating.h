#pragma once

#include <optional>
#include <string_view>

// A promoted game's rating, as the feed writes it (decimal text on a scale of 0 to 5), turned
// into the fill of the card's star bar: (r + r) / 10, so 4.5 fills 0.9 of the bar.
namespace MoreGamesRating {

inline constexpr float kBestRating = 5.0f;
// The bar of a game without a usable rating is full, as the card's own art shows it.
inline constexpr float kUnratedFill = 1.0f;

// The rating in the text: a decimal number with '.' as its point (blanks around it are
// allowed); empty when the text is no such number, or is not finite or not in 0..5.
std::optional<float> Parse(std::string_view text);

// The star fill for the rating text: kUnratedFill when Parse finds no rating.
float StarFill(std::string_view text);

}  // namespace MoreGamesRating
