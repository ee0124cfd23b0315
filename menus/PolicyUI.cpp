/*
 * Turns the chosen publisher account into a page address and opens it, doing nothing for an
 * account without a page.
 */
#include "menus/PolicyUI.h"

#include "engine/platform/Application.h"

std::optional<std::string> PolicyUI::PolicyPageOf(Accounts account) {
    // The page of each account, 1 to 9.
    static constexpr int kPageOfAccount[] = {1, 2, 3, 4, 4, 5, 6, 6, 7};
    // Accounts start at 1 and the table at 0: Publisher8 gives index 7 and so page 6, while None
    // gives -1 and is turned away below.
    const int index = static_cast<int>(account) - 1;
    if (index < 0 || index >= static_cast<int>(std::size(kPageOfAccount))) return std::nullopt;
    return "https://privacy.example.invalid/publisher-" + std::to_string(kPageOfAccount[index]) + ".html";
}

void PolicyUI::PrivacyPolicyBtn() {
    if (const std::optional<std::string> page = PolicyPageOf(accountName)) engine::Application::OpenURL(*page);
}
