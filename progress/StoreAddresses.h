#pragma once

#include <string>
#include <string_view>

// The outside pages the game opens in the browser (the menus, the dialogs, the more-games feed). The store's real addresses are the
// publisher's to fill in; these stand for them.
namespace StoreAddresses {

inline constexpr std::string_view kDetailsPage = "https://store.example.invalid/details?id=";
inline constexpr std::string_view kPublisherGames = "https://store.example.invalid/developer?id=Velocor+Games";

// This application's own page in the store: the package identifier under the key "id".
inline std::string DetailsPageOf(std::string_view packageIdentifier) {
    return std::string(kDetailsPage) + std::string(packageIdentifier);
}

}  // namespace StoreAddresses
