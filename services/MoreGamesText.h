#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The feed's texts come from the network and may hold anything: these read them as UTF-8,
// where every byte that starts no valid sequence (a stray, cut-short or overlong one, or
// a surrogate) stands for one U+FFFD of its own.
namespace MoreGamesText {

// The text in 16-bit units, as the game's names are compared.
std::u16string Utf16(std::string_view text);

// The text as valid UTF-8: fit for labels, object names and the log.
std::string ValidUtf8(std::string_view text);

// The start of ValidUtf8(text), at most maxBytes long: cut before the first character that
// would not fit whole.
std::string Excerpt(std::string_view text, std::size_t maxBytes);

}  // namespace MoreGamesText
