/*
 * Checks how the physics components meet the template system: the fields they name, their creation
 * by type name, and how a template's values reach live colliders and bodies. The first test needs
 * no world and reads the fields from bare components. The others parse JSON into a prototype held
 * in a storage scene, then look at the error log or at instances made from the prototype in the
 * live scene.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/resource/TemplateBuilder.h"

namespace hex {
namespace {

// Lists the field names a component visits.
class NameCollector final : public FieldVisitor {
  public:
    void Visit(std::string_view name, bool&) override { names.emplace_back(name); }
    void Visit(std::string_view name, int&) override { names.emplace_back(name); }
    void Visit(std::string_view name, float&) override { names.emplace_back(name); }
    void Visit(std::string_view name, glm::vec3&) override { names.emplace_back(name); }
    std::vector<std::string> names;
};

// Works on a bare component with no game object, so T must be default constructible and its Fields
// must not touch an owner. The names come back in the order visited.
template <class T>
std::vector<std::string> FieldNames() {
    T component;
    NameCollector collector;
    component.Fields(collector);
    return collector.names;
}

TEST(PhysicsComponents, NameTheirFieldsForTemplatesAndRegister) {
    using Names = std::vector<std::string>;
    // The comparison covers order as well as spelling, so moving a field within Fields fails here
    // too.
    EXPECT_EQ(FieldNames<BoxCollider>(), (Names{"center", "size", "isTrigger"}));
    EXPECT_EQ(FieldNames<SphereCollider>(), (Names{"center", "radius", "isTrigger"}));
    EXPECT_EQ(FieldNames<CapsuleCollider>(), (Names{"center", "radius", "height", "direction", "isTrigger"}));
    EXPECT_EQ(FieldNames<Rigidbody>(), (Names{"mass", "drag", "angularDrag", "useGravity", "isKinematic"}));

    RegisterPhysicsComponents();
    for (const char* type : {"BoxCollider", "SphereCollider", "CapsuleCollider", "Rigidbody"}) {
        const std::unique_ptr<Component> made = ComponentRegistry::Create(type);
        // Must stop the test on null, because the next line dereferences the component.
        ASSERT_NE(made, nullptr) << type;
        EXPECT_EQ(made->TypeName(), type);
    }
}

class PhysicsTemplateTest : public hextest::PhysicsFixture {
  protected:
    // The base SetUp has to be called by hand, since it is what adds the physics world to the
    // loop.
    void SetUp() override {
        PhysicsFixture::SetUp();
        RegisterPhysicsComponents();
    }
    // The path is not opened as a file here; it is the name that errors are expected to quote.
    // Malformed JSON throws from parse before anything is built.
    const GameObject* Build(const char* path, const char* json) {
        return TemplateBuilder(storage, path).Build(nlohmann::json::parse(json), "Crate");
    }
    Scene storage{Scene::Kind::Storage};
};

TEST_F(PhysicsTemplateTest, BadSizesAreRepairedAndReportedWithTheTemplatePath) {
    struct Case {
        const char* component;
        const char* field;  // named in the error
    };
    const Case cases[] = {
        {R"({"type": "BoxCollider", "size": [1, -2, 1]})", "size.y"},
        {R"({"type": "SphereCollider", "radius": -0.5})", "radius"},
        {R"({"type": "CapsuleCollider", "height": -1})", "height"},
        {R"({"type": "CapsuleCollider", "direction": 7})", "direction"},
        {R"({"type": "Rigidbody", "mass": -3})", "mass"},
    };
    for (const Case& c : cases) {
        // Without this, an error left by an earlier case could satisfy the checks of a later one,
        // as they all share the same path.
        log.Clear();
        const std::string json = std::string(R"({"components": [)") + c.component + "]}";
        const GameObject* prototype = Build("Prefab/BadCrate", json.c_str());
        ASSERT_NE(prototype, nullptr) << c.component;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefab/BadCrate")) << c.component;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.field)) << c.component;
    }
    const GameObject* box =
        Build("Prefab/BadCrate", R"({"components": [{"type": "BoxCollider", "size": [1, -2, 1]}]})");
    // Only the negative component is changed, and it becomes 0; the two valid ones are kept.
    EXPECT_EQ(box->GetComponent<BoxCollider>()->size(), glm::vec3(1, 0, 1));
    const GameObject* capsule =
        Build("Prefab/BadCrate", R"({"components": [{"type": "CapsuleCollider", "direction": 7}]})");
    // An axis outside the known ones falls back to y.
    EXPECT_EQ(capsule->GetComponent<CapsuleCollider>()->direction(), CapsuleCollider::kAxisY);
}

TEST_F(PhysicsTemplateTest, InstancesOfATemplateAreSimulatedOnTheirOwn) {
    const GameObject* prototype = Build("Prefab/Crate", R"({
        "layer": "Object",
        "components": [
            {"type": "BoxCollider", "center": [0, 0.5, 0], "size": [2, 1, 2], "isTrigger": true},
            {"type": "Rigidbody", "isKinematic": true}
        ]})");
    ASSERT_NE(prototype, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(world.ColliderCount(), 0u) << "prototypes never wake";

    // Instantiating into the live scene is what registers the colliders and bodies; building the
    // prototype added none.
    GameObject* first = scene.Instantiate(*prototype);
    GameObject* second = scene.Instantiate(*prototype);
    second->transform().SetPosition({10, 0, 0});
    EXPECT_EQ(world.ColliderCount(), 2u);
    EXPECT_EQ(world.BodyCount(), 2u);
    auto* box = second->GetComponent<BoxCollider>();
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(box->attachedRigidbody(), second->GetComponent<Rigidbody>());
    // Each copy's collider must point to the body on its own object, not to one shared through the
    // prototype.
    EXPECT_NE(first->GetComponent<BoxCollider>()->attachedRigidbody(), box->attachedRigidbody());
    // The box is centred at y = 0.5 and 1 high, so its top is at y = 1 and the sphere reaches down
    // to 0.9. The first instance ends at x = 1, far out of reach, so only one collider may be
    // listed.
    EXPECT_EQ(Physics::OverlapSphere({10, 1.2f, 0}, 0.3f), std::vector<Collider*>{box});
}

}  // namespace
}  // namespace hex
