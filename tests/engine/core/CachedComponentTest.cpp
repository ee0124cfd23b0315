#include <gtest/gtest.h>

#include "engine/core/CachedComponent.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;

namespace {

struct Part : engine::Component {};
struct OtherPart : engine::Component {};

class CachedComponentTest : public testsupport::EngineFixture {
protected:
    engine::CachedComponent<Part> cached;
};

// The remembered answer is GetComponent's at every point: the first part, also once
// another part and a component of another kind are added, and until the end of the frame
// in which it is destroyed; then the next part; none once both are gone; and another
// object's own part.
TEST_F(CachedComponentTest, AnswersAsGetComponentDoesWhileComponentsComeAndGo) {
    GameObject& a = GameObject::Create("a");
    EXPECT_EQ(cached.Of(a), nullptr);
    Part& first = a.AddComponent<Part>();
    EXPECT_EQ(cached.Of(a), &first) << "a part added after an empty answer";
    a.AddComponent<OtherPart>();
    Part& second = a.AddComponent<Part>();
    EXPECT_EQ(cached.Of(a), &first);

    GameObject::Destroy(first);
    EXPECT_EQ(cached.Of(a), a.GetComponent<Part>()) << "destroyed at the end of the frame";
    engine.RunFrame(0.02f);
    EXPECT_EQ(cached.Of(a), &second);

    GameObject& b = GameObject::Create("b");
    Part& own = b.AddComponent<Part>();
    EXPECT_EQ(cached.Of(b), &own) << "asked on another object";
    EXPECT_EQ(cached.Of(a), &second);

    GameObject::Destroy(second);
    engine.RunFrame(0.02f);
    EXPECT_EQ(cached.Of(a), nullptr);
}

}  // namespace
