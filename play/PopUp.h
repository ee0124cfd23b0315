#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// A small pop-up of a title, a message and a button, closed by its back button.
class PopUp : public engine::Component {
public:
    engine::Ref<engine::Text> title_txt;
    engine::Ref<engine::Text> msg_txt;
    engine::Ref<engine::Text> btn_txt;

    void InitPopUp(const std::string& title, const std::string& msg, const std::string& btnText,
                   const std::string& backBtnAction);
    void BackBtn();
};
