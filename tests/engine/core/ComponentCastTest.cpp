#include <array>
#include <utility>

#include <gtest/gtest.h>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

using engine::Component;
using engine::ComponentCast;
using engine::GameObject;

namespace {

// An interface beside Component, as the physics events' listener is: a component that
// implements it holds it at some distance from its Component part.
struct Hearing {
    virtual ~Hearing() = default;
    virtual int Heard() const { return 1; }
};

struct Plain : Component {};
struct Listening : Component, Hearing {
    int Heard() const override { return 2; }
};
struct ListeningMore : Listening {
    int Heard() const override { return 3; }
};
template <int N>
struct Numbered : Component {};

class ComponentCastTest : public testsupport::EngineFixture {};

// Every question asked twice, the second answered from what the first found, and
// interleaved so that answers for one class cannot stand in for another's.
template <class T>
void ExpectAsDynamicCast(const std::array<Component*, 3>& components) {
    for (int round = 0; round < 2; ++round)
        for (Component* c : components) EXPECT_EQ(ComponentCast<T>(c), dynamic_cast<T*>(c)) << "round " << round;
}

TEST_F(ComponentCastTest, AnswersAsDynamicCastForBasesInterfacesAndUnrelatedClasses) {
    GameObject& object = GameObject::Create("object");
    const std::array<Component*, 3> components{&object.AddComponent<Plain>(), &object.AddComponent<Listening>(),
                                               &object.AddComponent<ListeningMore>()};
    // The interface part of a listener lies elsewhere than its Component part.
    ASSERT_NE(static_cast<void*>(dynamic_cast<Hearing*>(components[1])), static_cast<void*>(components[1]));

    ExpectAsDynamicCast<Component>(components);
    ExpectAsDynamicCast<Plain>(components);
    ExpectAsDynamicCast<Listening>(components);
    ExpectAsDynamicCast<ListeningMore>(components);
    ExpectAsDynamicCast<Hearing>(components);
    ExpectAsDynamicCast<const Hearing>(components);
    EXPECT_EQ(ComponentCast<Hearing>(components[2])->Heard(), 3);
    EXPECT_EQ(ComponentCast<Hearing>(nullptr), nullptr);
}

// More classes than the answers kept: the oldest give way, and every answer stays right
// when asked again after they did.
TEST_F(ComponentCastTest, StaysRightWithMoreClassesThanItRemembers) {
    GameObject& object = GameObject::Create("object");
    std::vector<Component*> many;
    [&]<int... N>(std::integer_sequence<int, N...>) {
        (many.push_back(&object.AddComponent<Numbered<N>>()), ...);
    }(std::make_integer_sequence<int, 40>{});
    Listening& listener = object.AddComponent<Listening>();
    many.push_back(&listener);
    for (int round = 0; round < 3; ++round)
        for (Component* c : many) {
            EXPECT_EQ(ComponentCast<Hearing>(c), dynamic_cast<Hearing*>(c));
            EXPECT_EQ(ComponentCast<Numbered<7>>(c), dynamic_cast<Numbered<7>*>(c));
        }
    EXPECT_EQ(object.GetComponent<Hearing>(), &static_cast<Hearing&>(listener));
}

}  // namespace
