/*
 * Decodes untrusted bytes one code point at a time and writes them out again as UTF-16 or valid
 * UTF-8. Utf16 and Excerpt both step through the text by the length DecodeAt reports, which is at
 * least 1, so the loops end on any input. ValidUtf8 is Excerpt without a limit.
 */
#include "services/MoreGamesText.h"

#include <algorithm>

namespace MoreGamesText {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The code point starting at text[at], and how many bytes of the text it takes.
char32_t DecodeAt(std::string_view text, std::size_t at, std::size_t& length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // Stays 1 on every failure below, so decoding resumes at the very next byte and a valid
    // character after a broken one is not lost.
    length = 1;
    if (lead < 0x80) return lead;
    std::size_t extra = 0;
    char32_t point = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, point = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, point = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, point = lead & 0x07, smallest = 0x10000;
    } else {
        return kReplacement;
    }
    // at + extra is the index of the sequence's last byte, which must lie inside the text before
    // the loop reads it.
    if (at + extra >= text.size()) return kReplacement;
    for (std::size_t i = 1; i <= extra; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return kReplacement;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        point = (point << 6) | (byte(at + i) & 0x3F);
    }
    // smallest catches overlong forms: C0 80 decodes to 0, below 0x80, and so is refused.
    if (point < smallest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return kReplacement;
    length = extra + 1;
    return point;
}

void AppendUtf8(std::string& out, char32_t point) {
    if (point < 0x80) {
        out.push_back(static_cast<char>(point));
    } else if (point < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (point >> 6)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else if (point < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (point >> 12)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (point >> 18)));
        out.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    }
}

}  // namespace

std::u16string Utf16(std::string_view text) {
    std::u16string units;
    // Enough for any input, since no sequence yields more units than it has bytes.
    units.reserve(text.size());
    for (std::size_t at = 0, length = 0; at < text.size(); at += length) {
        const char32_t point = DecodeAt(text, at, length);
        if (point < 0x10000) {
            units.push_back(static_cast<char16_t>(point));
        } else {
            // Beyond 16 bits a surrogate pair is needed: 0x1F600 becomes D83D DE00.
            units.push_back(static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF)));
        }
    }
    return units;
}

std::string ValidUtf8(std::string_view text) { return Excerpt(text, std::string::npos); }

std::string Excerpt(std::string_view text, std::size_t maxBytes) {
    std::string out;
    out.reserve(std::min(text.size(), maxBytes));
    for (std::size_t at = 0, length = 0; at < text.size(); at += length) {
        const char32_t point = DecodeAt(text, at, length);
        const std::size_t before = out.size();
        AppendUtf8(out, point);
        // Measured after appending, because a replacement takes three bytes where the input had
        // one. The character that went over is taken back whole, and nothing after it is tried.
        if (out.size() > maxBytes) {
            out.resize(before);
            break;
        }
    }
    return out;
}

}  // namespace MoreGamesText
