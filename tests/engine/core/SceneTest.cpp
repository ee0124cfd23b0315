/*
 * Checks when a scene swap takes effect, what lives through it and how a background load can be
 * held back. The fixture registers two small scenes whose objects carry a Recorder, and its
 * "object:callback" lines gather in one shared journal, so a test can compare the exact order of
 * events. LoadScene just files a request: a frame has to run before the new scene can be looked
 * at.
 */
#include <gmock/gmock.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::SceneManager;
using testing::ElementsAre;

namespace {

class SceneTest : public testsupport::EngineFixture {
protected:
    // The order of registration gives the build indices: Splash gets 0 and MainMenu 1, which
    // LoadScene(1) relies on further down. Both builders capture this, so they may run only while
    // the fixture is alive.
    SceneTest() {
        SceneManager::Register("Splash", [this](engine::Scene&) {
            GameObject::Create("logo").AddComponent<Recorder>(journal);
        });
        SceneManager::Register("MainMenu", [this](engine::Scene&) {
            GameObject& menu = GameObject::Create("menu");
            menu.AddComponent<Recorder>(journal);
            GameObject::Create("button", &menu.transform()).AddComponent<Recorder>(journal);
        });
    }
    std::vector<std::string> journal;
};

TEST_F(SceneTest, LoadHappensAtEndOfFrameAndReplacesTheScene) {
    SceneManager::LoadScene("Splash");
    EXPECT_TRUE(journal.empty());
    frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Splash");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
    // Gives Splash one more frame before the clear, so that what its start-up writes is out of the
    // journal when the second load begins.
    frames(1);
    journal.clear();

    SceneManager::LoadScene(1);
    frames(1);
    // The old scene goes first; the new one wakes only once it is complete.
    EXPECT_THAT(journal, ElementsAre("logo:OnDisable", "logo:OnDestroy", "menu:Awake", "menu:OnEnable",
                                     "button:Awake", "button:OnEnable"));
    EXPECT_EQ(GameObject::Find("logo"), nullptr);
    EXPECT_NE(GameObject::Find("/menu/button"), nullptr);
}

TEST_F(SceneTest, ObjectsKeptAcrossLoadsSurvive) {
    GameObject& keeper = GameObject::Create("keeper");
    GameObject::DontDestroyOnLoad(keeper);
    engine::Ref<GameObject> ref(keeper);
    SceneManager::LoadScene("Splash");
    frames(1);
    SceneManager::ReloadActiveScene();
    frames(1);
    EXPECT_TRUE(ref);
    // Compares addresses, so a new object that merely bears the same name would not pass.
    EXPECT_EQ(GameObject::Find("keeper"), &keeper);
}

TEST_F(SceneTest, ReloadBuildsTheSceneAfresh) {
    SceneManager::LoadScene("Splash");
    frames(1);
    // This Ref turns false once the first logo is destroyed, while the lookup by name finds its
    // successor. The two checks together tell a rebuilt scene from one that was left alone.
    engine::Ref<GameObject> first(GameObject::Find("logo"));
    SceneManager::ReloadActiveScene();
    frames(1);
    EXPECT_FALSE(first);
    EXPECT_NE(GameObject::Find("logo"), nullptr);
}

TEST_F(SceneTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    SceneManager::LoadScene("Splash");
    frames(1);
    auto op = SceneManager::LoadSceneAsync("MainMenu");
    // Has to be set before the frames run, since an allowed load may switch scenes at the end of
    // one of them.
    op->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    frames(5);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Splash");
    EXPECT_EQ(GameObject::Find("menu"), nullptr) << "a held scene is not visible yet";
    EXPECT_TRUE(std::find(journal.begin(), journal.end(), "menu:Awake") == journal.end());

    op->allowSceneActivation = true;
    frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainMenu");
    EXPECT_NE(GameObject::Find("menu"), nullptr);
    EXPECT_EQ(GameObject::Find("logo"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsAnErrorAndChangesNothing) {
    SceneManager::LoadScene("Nowhere");
    frames(1);
    // back() needs a non-empty log, so this relies on the failed load having written its error as
    // the newest entry.
    EXPECT_EQ(engine::Log::entries().back().level, engine::LogLevel::Error);
    // "Untitled" is the scene that is active before a load has succeeded.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
}

}  // namespace
