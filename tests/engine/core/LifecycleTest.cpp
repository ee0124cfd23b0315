/*
 * Checks when components get their life-cycle calls, and what searches and references see as
 * objects come, go, activate and deactivate. Components write each call into a journal, and the
 * tests compare it in full, so a missing, repeated or misplaced call fails. Awake and OnEnable
 * happen as soon as a component is added to an active object, while Start and the frame hooks wait
 * for a frame. Many tests therefore clear the journal between setup and the frame they look at.
 */
#include <gmock/gmock.h>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class LifecycleTest : public testsupport::EngineFixture {
protected:
    std::vector<std::string> journal;
};

TEST_F(LifecycleTest, ActiveObjectGetsAwakeAndOnEnableAtOnceAndStartBeforeFirstUpdate) {
    GameObject& a = GameObject::Create("a");
    a.AddComponent<Recorder>(journal, true);
    EXPECT_THAT(journal, ElementsAre("a:Awake", "a:OnEnable"));
    journal.clear();
    // One frame must bring all four calls, so it has to be long enough for a physics step; a
    // shorter one could leave FixedUpdate out.
    engine.RunFrame(0.02f);  // exactly one fixed step
    EXPECT_THAT(journal, ElementsAre("a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"));
}

TEST_F(LifecycleTest, InactiveChildrenWaitForActivationAndAwakeOnlyOnce) {
    GameObject& parent = GameObject::Create("parent");
    // Deactivated before the child gets its component, since adding to an active hierarchy would
    // wake it at once.
    parent.SetActive(false);
    GameObject& child = GameObject::Create("child", &parent.transform());
    child.AddComponent<Recorder>(journal);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("child:Awake", "child:OnEnable"));
    // Going off and on again repeats OnDisable and OnEnable but not Awake.
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("child:Awake", "child:OnEnable", "child:OnDisable", "child:OnEnable"));
}

TEST_F(LifecycleTest, ChildInactiveItselfStaysAsleepWhenParentActivates) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", &parent.transform());
    child.SetActive(false);
    child.AddComponent<Recorder>(journal);
    // The child's own flag is still off, so switching the parent does not reach its component.
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_TRUE(child.activeSelf() == false && !child.activeInHierarchy());
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNotEnabledOrStarted) {
    GameObject& a = GameObject::Create("a");
    // The object sleeps first so that the component can be disabled before anything has run; on an
    // active object OnEnable would already be in the journal.
    a.SetActive(false);
    auto& r = a.AddComponent<Recorder>(journal, true);
    r.setEnabled(false);
    a.SetActive(true);
    frames(1);
    // The recorder also records frame hooks, so this shows that a disabled component gets neither
    // Start nor any of them, even though its object is active.
    EXPECT_THAT(journal, ElementsAre("a:Awake"));
    r.setEnabled(true);
    frames(1);
    EXPECT_THAT(journal, ElementsAre("a:Awake", "a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndEmptiesRefs) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", &parent.transform());
    auto& r = child.AddComponent<Recorder>(journal);
    // Refs are used for the checks after the frame, because the plain references parent and r must
    // not be touched once their objects are gone.
    engine::Ref<GameObject> parentRef(parent);
    engine::Ref<Recorder> recorderRef(r);
    frames(1);
    journal.clear();

    GameObject::Destroy(parent);
    EXPECT_TRUE(parentRef);  // still there until the frame ends
    frames(1);
    // Only the parent was destroyed. The child goes with it, and its component is disabled before
    // it is destroyed.
    EXPECT_THAT(journal, ElementsAre("child:OnDisable", "child:OnDestroy"));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(GameObject::Find("child"), nullptr);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    GameObject& a = GameObject::Create("a");
    auto& r = a.AddComponent<Recorder>(journal);
    engine::Ref<Recorder> ref(r);
    GameObject::Destroy(r);
    frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(a.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(GameObject::Find("a"), &a);
}

TEST_F(LifecycleTest, OnDestroyOnlyForComponentsThatWereAwake) {
    GameObject& a = GameObject::Create("a");
    // Inactive from before the component is added, so Awake never runs and neither OnDisable nor
    // OnDestroy is owed.
    a.SetActive(false);
    a.AddComponent<Recorder>(journal);
    GameObject::Destroy(a);
    frames(1);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    // Adds a recorder to its own object from inside Update, while the engine is in the middle of a
    // frame. The flag keeps it to a single recorder however many frames run.
    struct Spawner : engine::Component {
        std::vector<std::string>* journal = nullptr;
        void Update() override {
            if (!spawned) gameObject().AddComponent<Recorder>(*journal, true);
            spawned = true;
        }
        bool spawned = false;
    };
    GameObject& a = GameObject::Create("a");
    // Setting the pointer after AddComponent is early enough, as only Update reads it and that
    // waits for a frame.
    a.AddComponent<Spawner>().journal = &journal;
    frames(1);
    EXPECT_THAT(journal, ElementsAre("a:Awake", "a:OnEnable"));  // no frame hooks before Start
    journal.clear();
    frames(1);
    // Only the first entry is compared: what matters is that Start comes before any frame hook.
    EXPECT_EQ(journal.front(), "a:Start");
}

TEST_F(LifecycleTest, QuitReachesEveryAwakeComponent) {
    GameObject::Create("a").AddComponent<Recorder>(journal);
    journal.clear();
    engine.Quit();
    EXPECT_THAT(journal, ElementsAre("a:OnApplicationQuit"));
}

TEST_F(LifecycleTest, TemplateTreeIsBuiltBeforeAnyAwakeAndKeepsLocalLayout) {
    GameObject& parent = GameObject::Create("parent");
    parent.transform().setPosition({10, 0, 0});
    bool childSeenInAwake = false;
    // Looks for the child from Awake. The prefab below adds this component before it creates the
    // child, so the answer is true only if Awake is held back until the whole tree stands.
    struct Probe : engine::Component {
        bool* seen = nullptr;
        explicit Probe(bool* s) : seen(s) {}
        void Awake() override { *seen = gameObject().transform().Find("child") != nullptr; }
    };
    engine::Prefab prefab{"thing", [&](GameObject& root) {
                              root.transform().setLocalPosition({0, 1, 0});
                              root.AddComponent<Probe>(&childSeenInAwake);
                              GameObject::Create("child", &root.transform()).transform().setLocalPosition({0, 0, 2});
                          }};
    // The positions set in the prefab count as local to the new parent: (0,1,0) under (10,0,0)
    // gives (10,1,0), and the child's (0,0,2) on top of that gives (10,1,2).
    GameObject& made = engine::Instantiate(prefab, &parent.transform());
    EXPECT_TRUE(childSeenInAwake);
    EXPECT_EQ(made.transform().position(), glm::vec3(10, 1, 0));
    EXPECT_EQ(made.transform().Find("child")->position(), glm::vec3(10, 1, 2));
}

TEST_F(LifecycleTest, FindByNamePathAndTagSeesOnlyActiveObjects) {
    GameObject& canvas = GameObject::Create("Canvas");
    GameObject& panel = GameObject::Create("pausePanel", &canvas.transform());
    GameObject& resume = GameObject::Create("Resume", &panel.transform());
    resume.setTag("Finish");
    EXPECT_EQ(GameObject::Find("/Canvas/pausePanel/Resume"), &resume);
    EXPECT_EQ(GameObject::Find("Resume"), &resume);
    EXPECT_EQ(GameObject::FindWithTag("Finish"), &resume);
    // Resume keeps its own active flag; it disappears from the searches because an ancestor is
    // off.
    panel.SetActive(false);
    EXPECT_EQ(GameObject::Find("/Canvas/pausePanel/Resume"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Finish"), nullptr);
    // Canvas itself is still active, so this null comes from the missing name.
    EXPECT_EQ(GameObject::Find("/Canvas/nothing"), nullptr);
}

TEST_F(LifecycleTest, FindObjectOfTypeLooksThroughLoadedScenes) {
    GameObject& a = GameObject::Create("a");
    auto& r = a.AddComponent<Recorder>(journal);
    EXPECT_EQ(engine::FindObjectOfType<Recorder>(), &r);
    a.SetActive(false);
    EXPECT_EQ(engine::FindObjectOfType<Recorder>(), nullptr);
    // The argument true includes inactive objects in the search.
    EXPECT_EQ(engine::FindObjectOfType<Recorder>(true), &r);
}

// A search may search again from inside its visitor, and create roots while it walks:
// each level of searching walks the roots it started with, none skipped or repeated.
TEST_F(LifecycleTest, SearchesNestAndSeeTheRootsTheyStartedWith) {
    for (const char* name : {"a", "b", "c"}) GameObject::Create(name);
    std::vector<std::string> outer;
    std::vector<std::string> inner;
    engine::ForEachRootObject([&](GameObject& root) {
        outer.push_back(root.name());
        if (root.name() != "b") return;
        GameObject::Create("made-while-searching");
        engine::ForEachRootObject([&](GameObject& again) { inner.push_back(again.name()); });
    });
    // The new root appears during the visit to "b". The outer walk had begun with three roots and
    // keeps to them; the inner one begins after the creation and sees four.
    EXPECT_THAT(outer, testing::ElementsAre("a", "b", "c"));
    EXPECT_THAT(inner, testing::ElementsAre("a", "b", "c", "made-while-searching"));
}

// Frame hooks reach every override, whatever its access and wherever it sits in the
// class tree; hooks a class leaves alone are skipped, and the rest of its life cycle runs.
struct HookJournal : engine::Component {
    // Null until the test sets it, after AddComponent has returned. Awake and OnEnable run before
    // that, so a class in this family must not write to the journal from them.
    std::vector<std::string>* journal = nullptr;
    void Start() override { journal->push_back("Start"); }
    void OnDisable() override { journal->push_back("OnDisable"); }
};

struct PublicOverrides : HookJournal {
    void FixedUpdate() override { journal->push_back("FixedUpdate"); }
    void Update() override { journal->push_back("Update"); }
    void LateUpdate() override { journal->push_back("LateUpdate"); }
};

// Private overrides are still reached through a call on the base class, because access is checked
// against the static type.
class PrivateOverrides : public HookJournal {
    void FixedUpdate() override { journal->push_back("FixedUpdate"); }
    void Update() override { journal->push_back("Update"); }
    void LateUpdate() override { journal->push_back("LateUpdate"); }
};

// Declares no hooks of its own, so they have to be found in its base class.
struct InheritedOverrides : PublicOverrides {};

// One hook out of three, with protected access: the other two must not be called for it.
class ProtectedLateUpdateOnly : public HookJournal {
protected:
    void LateUpdate() override { journal->push_back("LateUpdate"); }
};

// Still has Start and OnDisable from HookJournal, which shows that skipping the frame hooks does
// not skip the rest.
struct NoFrameHooks : HookJournal {};

// The tests reach members through this-> because the fixture is a template and its names depend on
// the type parameter.
template <class T>
class FrameHookTest : public testsupport::EngineFixture {
protected:
    std::vector<std::string> journal;
};

using FrameHookClasses = testing::Types<PublicOverrides, PrivateOverrides, InheritedOverrides>;
TYPED_TEST_SUITE(FrameHookTest, FrameHookClasses);

TYPED_TEST(FrameHookTest, EveryOverrideIsCalledEachFrameAndStopsWhenDisabled) {
    auto& component = GameObject::Create("a").AddComponent<TypeParam>();
    component.journal = &this->journal;
    this->engine.RunFrame(0.02f);  // exactly one fixed step
    EXPECT_THAT(this->journal, ElementsAre("Start", "FixedUpdate", "Update", "LateUpdate"));
    component.setEnabled(false);
    this->engine.RunFrame(0.02f);
    // The second frame is long enough for all three hooks, so their absence is due to the
    // disabling alone.
    EXPECT_THAT(this->journal, ElementsAre("Start", "FixedUpdate", "Update", "LateUpdate", "OnDisable"));
}

TEST_F(LifecycleTest, ComponentsAreCalledOnlyForTheFrameHooksTheyOverride) {
    GameObject& a = GameObject::Create("a");
    auto& lateOnly = a.AddComponent<ProtectedLateUpdateOnly>();
    auto& none = a.AddComponent<NoFrameHooks>();
    // A journal of its own keeps this component's calls apart from those of its neighbour on the
    // same object.
    std::vector<std::string> noneJournal;
    lateOnly.journal = &journal;
    none.journal = &noneJournal;
    frames(2, 0.02f);
    // Two frames give one Start and two LateUpdate calls.
    EXPECT_THAT(journal, ElementsAre("Start", "LateUpdate", "LateUpdate"));
    EXPECT_THAT(noneJournal, ElementsAre("Start"));
    GameObject::Destroy(a);
    frames(1);
    EXPECT_THAT(noneJournal, ElementsAre("Start", "OnDisable"));
}

TEST_F(LifecycleTest, ComponentToggledAfterItsUpdateIsNotCalledTwiceInOneFrame) {
    // Leaving and rejoining the frame hooks' lists during the Update pass: its Update does
    // not run again, its LateUpdate runs once.
    struct Toggler : engine::Component {
        engine::Component* other = nullptr;
        void Update() override {
            other->setEnabled(false);
            other->setEnabled(true);
        }
    };
    GameObject& a = GameObject::Create("a");
    auto& recorder = a.AddComponent<Recorder>(journal, true);
    // Gets the recorder's Start out of the way, so the next frame shows frame hooks only.
    frames(1, 0.02f);
    // Added after the recorder, so that its Update comes later in the same pass; toggling before
    // the recorder's turn would test something else.
    a.AddComponent<Toggler>().other = &recorder;
    journal.clear();
    frames(1, 0.02f);  // the toggler starts this frame and toggles after the recorder's Update
    EXPECT_THAT(journal, ElementsAre("a:FixedUpdate", "a:Update", "a:OnDisable", "a:OnEnable", "a:LateUpdate"));
}

}  // namespace
