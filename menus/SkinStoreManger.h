#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The coaster skin browser of the store pop-up: three skins, the first always owned, the
// second and third unlocked by a watched rewarded video; Select chooses the skin shown.
// Skins are 1 to 3 in the store ("rc_1".."rc_3", "Owned") and 0 to 2 on screen.
class SkinStoreManger : public engine::Component {
public:
    static constexpr int kLastSkin = 2;

    std::vector<std::string> Selectable_RC{"rc_1", "rc_2", "rc_3"};
    engine::Ref<engine::Text> price;
    std::vector<engine::Ref<engine::GameObject>> rCPopupImg;
    int current = 0;
    engine::Ref<engine::GameObject> BuyBtn;
    engine::Ref<engine::GameObject> SelectBtn;
    engine::Ref<engine::GameObject> nextBtn;
    engine::Ref<engine::GameObject> prvBtn;
    bool moveF = false;
    bool moveB = false;
    std::string _productID;

    void NextBtnClick();
    void prvBtnClick();
    void CheckItemPurchased(int index);
    void UpdateUI() { CheckItemPurchased(current); }
    void OnBuy_Clicked();
    void Select_Clicked();

protected:
    void Start() override;
    void Update() override;

private:
    void ShowOwned(bool owned);
    void RewardGranted();
};
