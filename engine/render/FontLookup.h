#pragma once

#include <string>

namespace engine {

// The file of the installed font fontconfig offers for a family name (the family itself
// when it is installed, its nearest stand-in otherwise); empty, with the reason in
// whyNot, when fontconfig has none.
std::string FindFontFile(const std::string& family, std::string& whyNot);

}  // namespace engine
