#include "play/PopUp.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

// The back button's action is the scene's to wire; the pop-up only closes.
void PopUp::InitPopUp(const std::string& title, const std::string& msg, const std::string& btnText,
                      const std::string& /*backBtnAction*/) {
    if (title_txt) title_txt->setText(title);
    if (msg_txt) msg_txt->setText(msg);
    if (btn_txt) btn_txt->setText(btnText);
}

void PopUp::BackBtn() { engine::GameObject::Destroy(gameObject()); }
