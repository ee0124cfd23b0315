#pragma once

namespace engine {
class GameObject;
}

// The free cash pop-up as the main menu opens it (its `freeCash` template): a dimmed
// screen, the main panel with the countdown label and the collect, offers, video and close
// buttons, and over it the sub-panels of FreeCashPanel (offers with their offer wall,
// video, the collected answer and the countdown answer), each with its typed title and
// its own close button.
void BuildFreeCashPopUp(engine::GameObject& root);
