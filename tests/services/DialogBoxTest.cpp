/*
 * Tests pop-up dialogs at two levels. The first tests build a dialog straight from the template,
 * fill it through one of the SetPopUpDetails forms and read back its texts, positions and
 * visibility. The later ones go through a started AdsManager: a Show call puts a named dialog on
 * the canvas, the test looks it up by that name, presses a button and runs a frame, then checks
 * what was stored, opened or shown. Settings and the canvas are shared by the steps of a test, so
 * the order of presses and checks matters.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/ui/Sprite.h"
#include "progress/StoreAddresses.h"
#include "tests/services/AdsFixture.h"

namespace {

using engine::Prefs;
using servicestest::AdsFixture;
using servicestest::DialogTemplate;
using testing::ElementsAre;

class DialogBoxTest : public AdsFixture {
protected:
    // A dialog straight from the template, under the canvas.
    DialogBox& Dialog(bool autoDestroy = false, bool hasBottomLine = false) {
        // Each call instantiates another copy, so a test may have several dialogs on the canvas at
        // once. The reference is good only while that copy lives; a test that outlasts its dialog
        // must hold an engine::Ref instead.
        return *engine::Instantiate(DialogTemplate(autoDestroy, hasBottomLine), &canvas.transform())
                    .GetComponent<DialogBox>();
    }
    template <class T>
    static glm::vec2 At(const engine::Ref<T>& part) {
        // The type of part depends on T, so the template keyword is needed for GetComponent to
        // parse as a member template.
        return part->gameObject().template GetComponent<engine::RectTransform>()->anchoredPosition();
    }
    template <class T>
    static bool Shown(const engine::Ref<T>& part) {
        return part->gameObject().activeSelf();
    }
    // The caption is a Text on or below the button's own object, not a field of the dialog. The
    // result is dereferenced unchecked, so the button must have one.
    static std::string Caption(const engine::Ref<engine::Button>& button) {
        return button->gameObject().GetComponentInChildren<engine::Text>(true)->text();
    }
    // Presses a button of the dialog and lets the frame end.
    void Click(const engine::Ref<engine::Button>& button) {
        // A failed ASSERT returns from Click only: the frame is not run, and the calling test goes
        // on with its next line.
        ASSERT_TRUE(button->Press());
        frames(1);
    }
    // The number of settings the store holds.
    static std::size_t Settings() { return Prefs::Store().entries().size(); }
};

// The sides differ, so a width and height swapped on the way to the image would be noticed. Tests
// pass nullptr where they want no picture.
const engine::SpritePtr kPicture = std::make_shared<const engine::Sprite>(engine::Sprite{"Trophy", {180.0f, 120.0f}});

// --- filling ---

TEST_F(DialogBoxTest, WithoutAPictureTheTextsAreCentredAndTheButtonsStandEitherSide) {
    DialogBox& dialog = Dialog();
    dialog.SetPopUpDetails("RateUsPopUp", "Will you Rate Us?", "Yes", "No", "Body", nullptr, "");
    EXPECT_EQ(dialog.gameObject().name(), "RateUsPopUp");
    EXPECT_FALSE(Shown(dialog.displayImage));
    // Only x is replaced when there is no picture: 0 for the texts, -150 and 150 for the buttons.
    // Each y must still be the template's.
    EXPECT_EQ(At(dialog.headingText), glm::vec2(0.0f, servicestest::kHeadingAt.y));
    EXPECT_EQ(At(dialog.instructionText), glm::vec2(0.0f, servicestest::kInstructionAt.y));
    EXPECT_EQ(At(dialog.positiveButton), glm::vec2(-150.0f, servicestest::kPositiveAt.y));
    EXPECT_EQ(At(dialog.negativeButton), glm::vec2(150.0f, servicestest::kNegativeAt.y));
    EXPECT_EQ(dialog.headingText->text(), "Will you Rate Us?");
    EXPECT_EQ(dialog.instructionText->text(), "Body");
    EXPECT_EQ(Caption(dialog.positiveButton), "Yes");
    EXPECT_EQ(Caption(dialog.negativeButton), "No");
}

TEST_F(DialogBoxTest, APictureIsShownAtItsOwnSizeAndTheLayoutStays) {
    DialogBox& dialog = Dialog();
    dialog.SetPopUpDetails("Offer", "Heading", "Yes", "No", "Body", kPicture, "");
    EXPECT_TRUE(Shown(dialog.displayImage));
    EXPECT_EQ(dialog.displayImage->spriteName(), "Trophy");
    // The image's rectangle must take the sprite's 180 by 120, whatever size the template gave it.
    EXPECT_EQ(dialog.displayImage->gameObject().GetComponent<engine::RectTransform>()->rect().size(),
              kPicture->size);
    // With a picture the whole position is compared, x included, because this form must leave the
    // template's layout alone.
    EXPECT_EQ(At(dialog.headingText), servicestest::kHeadingAt);
    EXPECT_EQ(At(dialog.positiveButton), servicestest::kPositiveAt);
    EXPECT_EQ(At(dialog.negativeButton), servicestest::kNegativeAt);
}

TEST_F(DialogBoxTest, TheBottomLineShowsOnlyOnATemplateThatHasOne) {
    for (const bool hasBottomLine : {true, false}) {
        SCOPED_TRACE(hasBottomLine);
        DialogBox& dialog = Dialog(false, hasBottomLine);
        // Both passes hand over the same bottom line, so the template alone decides the outcome:
        // without a line of its own the text stays hidden and empty.
        dialog.SetPopUpDetails("Offer", "Heading", "Yes", "No", "Body", nullptr, "Terms apply");
        EXPECT_EQ(Shown(dialog.bottomLineText), hasBottomLine);
        EXPECT_EQ(dialog.bottomLineText->text(), hasBottomLine ? "Terms apply" : "");
    }
}

TEST_F(DialogBoxTest, TheOneButtonFormsCentreTheirOnlyButton) {
    DialogBox& withBody = Dialog(false, true);
    // A marker text set beforehand tells a form that leaves the bottom line alone from one that
    // clears it.
    withBody.bottomLineText->setText("as the template has it");
    withBody.SetPopUpDetails("Notice", "Heading", "OK", "Body", nullptr);
    EXPECT_FALSE(Shown(withBody.negativeButton));
    EXPECT_EQ(At(withBody.positiveButton), glm::vec2(0.0f, servicestest::kPositiveAt.y));
    EXPECT_EQ(Caption(withBody.positiveButton), "OK");
    EXPECT_TRUE(Shown(withBody.instructionText));
    EXPECT_EQ(withBody.instructionText->text(), "Body");
    EXPECT_EQ(withBody.bottomLineText->text(), "as the template has it");

    DialogBox& bare = Dialog();
    // Leaving out the body argument selects the shorter overload, which hides the instruction text
    // as well as the negative button.
    bare.SetPopUpDetails("Notice", "Heading", "OK", kPicture);
    EXPECT_FALSE(Shown(bare.negativeButton));
    EXPECT_FALSE(Shown(bare.instructionText));
    EXPECT_EQ(At(bare.positiveButton), glm::vec2(0.0f, servicestest::kPositiveAt.y));
    EXPECT_EQ(bare.displayImage->spriteName(), "Trophy");
}

TEST_F(DialogBoxTest, EveryFormTellsAnalyticsItsHeadingOnceTheManagerIsThere) {
    DialogBox& early = Dialog();
    early.SetPopUpDetails("Notice", "Nobody hears this", "OK", nullptr);  // no manager yet: no event, no fault
    AdsManager& ads = StartedManager();
    Dialog().SetPopUpDetails("A", "Full", "Yes", "No", "Body", nullptr, "");
    Dialog().SetPopUpDetails("B", "With body", "OK", "Body", nullptr);
    Dialog().SetPopUpDetails("C", "Bare", "OK", nullptr);
    std::vector<std::string> events;
    // The event name is compared exactly, trailing space included. Each match is flattened to its
    // text and number, such as "Full 0", so one list checks content, order and count.
    for (const AnalyticsEntry& entry : AnalyticsOf(ads).entries())
        if (entry.IsEvent() && entry.name == "DailogBox ") events.push_back(entry.text + " " + std::to_string(static_cast<int>(*entry.number)));
    // The early dialog's heading must be missing: its event is dropped, not kept and sent once the
    // manager starts.
    EXPECT_THAT(events, ElementsAre("Full 0", "With body 0", "Bare 0"));
}

TEST_F(DialogBoxTest, AnAutoDestroyingDialogGoesTwoSecondsAfterItAppears) {
    // A Ref tests false once its object is gone, which a plain reference could not show. The
    // lasting dialog proves that the flag, not time alone, removes the other.
    const engine::Ref<DialogBox> lasting(Dialog(false));
    const engine::Ref<DialogBox> passing(Dialog(true));
    // The checks fall at 1.95 and 2.05 seconds, leaving 0.05 either side of the limit so that
    // frame steps don't decide the result.
    RunSeconds(1.95f);
    EXPECT_TRUE(passing);
    RunSeconds(0.1f);
    EXPECT_FALSE(passing);
    EXPECT_TRUE(lasting);
}

// --- the manager's dialogs and their buttons ---

TEST_F(DialogBoxTest, TheManagersDialogsAreFilledFromTheirRows) {
    AdsManager& ads = StartedManager();
    ads.ShowRateUsPopUp();
    ads.ShowRemoveAdsPopUp();
    ads.ShowIPPermissionPopUp();
    // AskConsent is what brings up the age dialog here. All four dialogs are open together, so
    // each row must be found by its name.
    ads.AskConsent();
    const struct {
        const char* name;
        const char* heading;
        const char* instruction;
    } rows[] = {
        {"RateUsPopUp", "Will you Rate Us?", "You might have liked our game, tap on YES and give us a review."},
        {"RemoveAdsPopUp", "Want to remove ads?",
         "Tap on YES and purchase REMOVE_ADS bundle to make your game free from ads."},
        {"IPPermission", "User Permissions..!",
         "We are collecting your ip address for analytics purpose, Do you want us to allow this?"},
        {"AgePopUp", "Age Verification", "Are you under 16?"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        DialogBox* dialog = DialogOnCanvas(row.name);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->headingText->text(), row.heading);
        EXPECT_EQ(dialog->instructionText->text(), row.instruction);
        EXPECT_EQ(Caption(dialog->positiveButton), "Yes");
        EXPECT_EQ(Caption(dialog->negativeButton), "No");
        EXPECT_FALSE(Shown(dialog->displayImage));
        // Checks the wiring by the handler's text without pressing, so no dialog closes while the
        // rows are being read.
        EXPECT_TRUE(dialog->positiveButton->Calls("DialogBox.PositiveButtonCallBack()"));
        EXPECT_TRUE(dialog->negativeButton->Calls("DialogBox.NegativeButtonCallBack()"));
    }
}

TEST_F(DialogBoxTest, ShowPopUpPicksTheFormByTheTextsLeftEmpty) {
    AdsManager& ads = StartedManager();
    const struct {
        const char* name;
        const char* negative;
        const char* instruction;
        bool negativeShown;
        bool instructionShown;
    } cases[] = {
        {"OneButtonWithBody", "", "Body", false, true},
        {"OneButtonBare", "", "", false, false},
        {"BareDespiteANo", "No", "", false, false},
        {"Full", "No", "Body", true, true},
    };
    // An empty instruction outweighs a negative caption: "BareDespiteANo" passes "No" but still
    // gets the bare form with one button. Both texts are needed for the full form.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ads.ShowPopUp(c.name, "Heading", "OK", c.negative, c.instruction, nullptr);
        DialogBox* dialog = DialogOnCanvas(c.name);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Shown(dialog->negativeButton), c.negativeShown);
        EXPECT_EQ(Shown(dialog->instructionText), c.instructionShown);
    }
}

TEST_F(DialogBoxTest, AcceptingTheRateUsDialogOpensTheStorePageAndStopsItForGood) {
    AdsManager& ads = StartedManager();
    ads.ShowRateUsPopUp();
    Click(DialogOnCanvas("RateUsPopUp")->negativeButton);
    EXPECT_EQ(DialogOnCanvas("RateUsPopUp"), nullptr);
    // Declining must leave the key unset, or the second ShowRateUsPopUp below would bring up
    // nothing to accept.
    EXPECT_FALSE(Prefs::HasKey("RateUsClicked"));
    EXPECT_TRUE(engine::Application::openedUrls().empty());

    ads.ShowRateUsPopUp();
    Click(DialogOnCanvas("RateUsPopUp")->positiveButton);
    EXPECT_EQ(DialogOnCanvas("RateUsPopUp"), nullptr);
    EXPECT_EQ(Prefs::GetString("RateUsClicked"), "true");
    EXPECT_THAT(engine::Application::openedUrls(),
                ElementsAre(StoreAddresses::DetailsPageOf(engine::Application::identifier())));

    // The stored "true" now holds the dialog back, so the count stays at 0 even though it is asked
    // for again.
    ads.ShowRateUsPopUp();
    EXPECT_EQ(CountOnCanvas("RateUsPopUp"), 0);
}

TEST_F(DialogBoxTest, RemoveAdsIsGrantedOnlyWhenTheVideoItShowsPaysOut) {
    AdsManager& ads = StartedManager();
    LocalAdNetwork& network = NetworkOf<LocalAdNetwork>(ads);
    ads.ShowRemoveAdsPopUp();
    Click(DialogOnCanvas("RemoveAdsPopUp")->negativeButton);
    EXPECT_FALSE(network.rewardedVideoShowing());

    ads.ShowRemoveAdsPopUp();
    Click(DialogOnCanvas("RemoveAdsPopUp")->positiveButton);
    EXPECT_EQ(DialogOnCanvas("RemoveAdsPopUp"), nullptr);
    ASSERT_TRUE(network.rewardedVideoShowing());
    // Accepting only starts the video. The key must still be absent here, since a video that has
    // not finished has earned nothing.
    EXPECT_FALSE(Prefs::HasKey("RemoveAds"));
    ASSERT_TRUE(network.FinishRewardedVideo());
    frames(1);
    EXPECT_EQ(Prefs::GetString("RemoveAds"), "true");
    // A handler left subscribed would run again at the next rewarded video, whatever that one was
    // shown for.
    EXPECT_EQ(ads.onRewardedVideoCallBack.subscriberCount(), 0) << "the reward handler went with its reward";

    ads.ShowRemoveAdsPopUp();
    EXPECT_EQ(CountOnCanvas("RemoveAdsPopUp"), 0) << "ads are off already";
}

TEST_F(DialogBoxTest, TheAgeAndIPDialogsCloseOnEitherButtonAndStoreNothing) {
    AdsManager& ads = StartedManager();
    // Counted after the manager has started, so settings written during start-up are not blamed on
    // the dialogs.
    const std::size_t settings = Settings();
    for (const char* name : {"AgePopUp", "IPPermission"})
        for (const bool yes : {true, false}) {
            SCOPED_TRACE(std::string(name) + (yes ? " yes" : " no"));
            // The name is made a std::string because comparing two const char pointers would
            // compare addresses, not letters.
            if (std::string(name) == "AgePopUp")
                ads.ShowAgePopUp();
            else
                ads.ShowIPPermissionPopUp();
            DialogBox* dialog = DialogOnCanvas(name);
            ASSERT_NE(dialog, nullptr) << "it appears every time it is asked for";
            Click(yes ? dialog->positiveButton : dialog->negativeButton);
            EXPECT_EQ(DialogOnCanvas(name), nullptr);
            // Checked after each of the four name and button pairs. As no answer is stored, the
            // next pass can ask for the same dialog again.
            EXPECT_EQ(Settings(), settings);
        }
}

TEST_F(DialogBoxTest, TheIPDialogIsSkippedOnceItsKeyReadsTrue) {
    AdsManager& ads = StartedManager();
    // The key is set after the manager has started, so the dialog is skipped only if the setting
    // is read at the time of asking.
    Prefs::SetString("IPPermission", "true");
    ads.ShowIPPermissionPopUp();
    EXPECT_EQ(CountOnCanvas("IPPermission"), 0);
    EXPECT_TRUE(Logged("IPPermission not shown: \"IPPermission\" is \"true\""));
}

}  // namespace
