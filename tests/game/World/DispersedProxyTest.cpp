/*
 * Checks that a group hands its children over to its own parent, or to the top level if it has
 * none, and then disappears. The children's world positions are recorded before the call and
 * compared after it.
 */
#include "game/World/DispersedProxy.h"

#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "engine/core/Math.h"

namespace hexgame {
namespace {

class DispersedProxyTest : public hextest::WorldFixture {};

TEST_F(DispersedProxyTest, ChildrenBecomeSiblingsInOrderKeepingTheirPlaceAndTheGroupGoes) {
    for (const bool withParent : {false, true}) {
        SCOPED_TRACE(withParent ? "under a parent" : "top level");
        hex::GameObject* holder = withParent ? hex::GameObject::Create("holder") : nullptr;
        // Held by Ref because the group is destroyed during the test, and the Ref then reads as
        // false.
        hex::Ref<hex::GameObject> group =
            hex::GameObject::Create("group", holder ? &holder->transform() : nullptr);
        group->transform().SetPosition({10, 0, 5});
        // With the group moved and turned, local and world positions differ: child b, at local (1,
        // 0, 1), is not at (11, 0, 6). A child that kept its local position would be caught.
        group->transform().SetRotation(hex::Euler(0, 90, 0));
        std::vector<glm::vec3> worldPositions;
        for (const char* name : {"a", "b", "c"}) {
            hex::GameObject* child = hex::GameObject::Create(name, &group->transform());
            // The number of positions recorded so far serves as the child's index, giving z = 0, 1
            // and 2.
            child->transform().SetLocalPosition({1, 0, static_cast<float>(worldPositions.size())});
            worldPositions.push_back(child->transform().position());
        }
        auto* proxy = group->AddComponent<DispersedProxy>();

        std::vector<hex::GameObject*> children = proxy->Dispersed();
        ASSERT_EQ(children.size(), 3u);
        for (std::size_t i = 0; i < children.size(); ++i) {
            EXPECT_EQ(children[i]->name(), std::string(1, static_cast<char>('a' + i)));
            EXPECT_EQ(children[i]->transform().parent(), holder ? &holder->transform() : nullptr);
            EXPECT_LT(glm::distance(children[i]->transform().position(), worldPositions[i]), 1e-5f);
        }
        // One step lets the group's destruction take effect. The children survive it because they
        // have already left the group.
        Steps(1);
        EXPECT_FALSE(group);
        for (hex::GameObject* child : children)
            EXPECT_TRUE(child->activeInHierarchy());
    }
}

}  // namespace
}  // namespace hexgame
