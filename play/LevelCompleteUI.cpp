/*
 * Settles a finished level: OnEnable handles the ads, while Start records the stars, fills in the
 * bonus labels and sends the "Complete" event.
 */
#include "play/LevelCompleteUI.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "play/AdsManagerPort.h"
#include "play/UIManager.h"
#include "progress/Constants.h"
#include "progress/LevelProgress.h"
#include "progress/SelectionValues.h"

namespace {

void Show(const engine::Ref<engine::Text>& label, int value) {
    if (label) label->setText(std::to_string(value));
}

}  // namespace

void LevelCompleteUI::OnEnable() {
    AdsManagerPort* ads = AdsManagerPort::Instance;
    if (!ads) return;
    ads->ShowInterstitial(false);
    // The rating prompt comes only with odd level numbers.
    if (SelectionValues::SelectedLevel % 2 == 1) ads->ShowRateUsPopUp();
}

void LevelCompleteUI::Start() {
    // The star for a ride without a death must be added before the comparison below, or it would
    // be missing from the saved count.
    if (!UIManager::isPlayerDieOnce) ++SelectionValues::LevelStar;
    LevelProgress::SetTotalUnlockLevels();
    // Saves only a better result, so replaying a level with fewer stars keeps the old count.
    if (LevelProgress::GetTotalStarsInEachLevel(SelectionValues::SelectedLevel) < SelectionValues::LevelStar)
        LevelProgress::SetTotalStarsInEachLevel(SelectionValues::LevelStar);
    UpdateUI();
    SendLevelEvents("Complete");
}

void LevelCompleteUI::UpdateUI() {
    levelBonus = 100;
    ex = UIManager::ex;
    fr = UIManager::fr;
    // With starBonus 50, ringBonus 0, ex 20 and fr 30 the total is 200.
    totalBonus = levelBonus + starBonus + ringBonus + ex + fr;
    Show(levelBonus_lbl, levelBonus);
    Show(starCollectBonus_lbl, starBonus);
    Show(ringBonus_lbl, ringBonus);
    Show(totalBonus_lbl, totalBonus);
    Show(Fear_lbl, fr);
    Show(Excitement_lbl, ex);
    Constants::SetTotalScore(totalBonus);
    Constants::SetTotalCash(starBonus);
}

void LevelCompleteUI::NextPressed() {
    engine::Time::setTimeScale(1.0f);
    Next();
}
