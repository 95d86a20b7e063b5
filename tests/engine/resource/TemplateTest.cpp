/*
 * Checks how a JSON template becomes a prototype object and how instantiated copies come alive
 * from it. Templates come from the fixture folder or are written to a scratch root, then go
 * through Resources::LoadTemplate, after which the tests read the tree, the component fields and
 * the log. Errors cost as little as possible: a bad component is left out, a bad object key keeps
 * its default, and a reference that finds nothing stays empty. A file that does not hold a JSON
 * object gives null.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/resource/TemplateBuilder.h"
#include "tests/engine/resource/ResourceFixture.h"

namespace hex::fixture {
namespace {

class TemplateTest : public ResourceFixture {
  protected:
    // Tests index into the result, so they depend on GetComponents keeping the order in which the
    // components were attached.
    static std::vector<Probe*> Probes(const GameObject& object) {
        std::vector<Probe*> probes;
        object.GetComponents(probes);
        return probes;
    }
    // Compares with a tolerance because rotations go through floating-point trigonometry: the
    // cosine of 90 degrees comes out as a tiny non-zero float, so exact equality could fail.
    static void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-5f);
        EXPECT_NEAR(actual.y, expected.y, 1e-5f);
        EXPECT_NEAR(actual.z, expected.z, 1e-5f);
    }
};

TEST_F(TemplateTest, BuildsTheHierarchyWithPoseLayerTagAndComponents) {
    const GameObject* snake = Resources::LoadTemplate("Prefab/Snake");
    ASSERT_NE(snake, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Unknown keys and fields are logged as warnings, so this also shows that every name used in
    // the template was recognised.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    EXPECT_EQ(snake->name(), "Snake") << "the root is named after its file";
    EXPECT_EQ(snake->LayerName(), "SnakeBody");
    EXPECT_EQ(snake->tag(), "Player");
    const Transform& root = snake->transform();
    ExpectNear(root.localPosition(), {1, 2, 3});
    ExpectNear(root.localScale(), {2, 2, 2});
    ExpectNear(root.forward(), {1, 0, 0});  // Euler [0, 90, 0] turns +z to +x

    Transform* head = root.Find("Body/Head");
    ASSERT_NE(head, nullptr);
    ExpectNear(head->parent()->localPosition(), {0, 0, -1});
    ExpectNear(head->localScale(), {1, 2, 3});
    ExpectNear(head->localEulerAngles(), {0, 90, 0});  // the quaternion form
    EXPECT_EQ(head->gameObject().GetComponent<Probe>()->count, 3);
    // Find reaches inactive objects too, or the lookup would give nothing to ask.
    EXPECT_FALSE(root.Find("Shadow")->gameObject().activeSelf());
    EXPECT_FALSE(root.Find("Body")->gameObject().GetComponent<Probe>()->enabled());

    const Probe* probe = snake->GetComponent<Probe>();
    EXPECT_FLOAT_EQ(probe->speed, 4.5f);
    EXPECT_EQ(probe->label, "root");
    // Instantiated copies do have this flag set, so waking belongs to Instantiate and not to
    // loading.
    EXPECT_FALSE(probe->awoken) << "a prototype never wakes";
    EXPECT_FALSE(snake->activeInHierarchy());
}

TEST_F(TemplateTest, ComponentsRepairWhatCannotStandNamingTheTemplate) {
    const GameObject* object = Resources::LoadTemplate("Prefab/Negative");
    ASSERT_NE(object, nullptr);
    ASSERT_NE(object->GetComponent<Sized>(), nullptr);
    // The negative radius is raised to zero and the component stays attached, unlike a field of
    // the wrong type, which costs the whole component.
    EXPECT_FLOAT_EQ(object->GetComponent<Sized>()->radius, 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefab/Negative: Sized radius -2.5 is negative"));
}

TEST_F(TemplateTest, InstantiatedCopiesPointIntoThemselves) {
    const GameObject* snake = Resources::LoadTemplate("Prefab/Snake");
    ASSERT_NE(snake, nullptr);
    const Linkage* original = snake->GetComponent<Linkage>();
    // Inside the prototype, references point at the prototype's own nodes. Copying them unchanged
    // would leave every clone tied to this shared object.
    EXPECT_EQ(original->head.Get(), snake->transform().Find("Body/Head"));

    GameObject* copy = scene.Instantiate(*snake);
    // Only the root's name gets the suffix; the child below it keeps its plain name, so paths such
    // as "Body/Head" work in the copy as well.
    EXPECT_EQ(copy->name(), "Snake(Clone)");
    EXPECT_EQ(copy->transform().Find("Body/Head")->gameObject().name(), "Head");
    EXPECT_TRUE(copy->GetComponent<Probe>()->awoken);

    const Linkage* link = copy->GetComponent<Linkage>();
    Transform* head = copy->transform().Find("Body/Head");
    // The expected targets are looked up in the copy, so a reference still aimed at the prototype
    // would fail here although the names match.
    EXPECT_EQ(link->head.Get(), head);
    EXPECT_EQ(link->self.Get(), copy);
    EXPECT_EQ(link->probe.Get(), head->gameObject().GetComponent<Probe>());
    EXPECT_FALSE(link->none);
    ASSERT_EQ(link->chain.size(), 3u);
    EXPECT_EQ(link->chain[0].Get(), copy->transform().Find("Body"));
    EXPECT_EQ(link->chain[1].Get(), head);
    // An empty entry keeps its place in the list, which is why the size is still three.
    EXPECT_FALSE(link->chain[2]);

    GameObject* second = scene.Instantiate(*snake);
    EXPECT_EQ(second->GetComponent<Linkage>()->self.Get(), second);
}

TEST_F(TemplateTest, ReadsEveryFieldKindAndKeepsDefaultsForMissingOnes) {
    const GameObject* valued = Resources::LoadTemplate("Prefab/Values");
    ASSERT_NE(valued, nullptr);
    EXPECT_EQ(valued->name(), "Valued");
    const std::vector<Probe*> probes = Probes(*valued);
    ASSERT_EQ(probes.size(), 3u);

    const Probe& all = *probes[0];
    EXPECT_FLOAT_EQ(all.speed, 2.0f);
    EXPECT_EQ(all.count, 7);
    EXPECT_EQ(all.label, "hi");
    EXPECT_TRUE(all.flag);
    EXPECT_EQ(all.uv, glm::vec2(1, 2));
    EXPECT_EQ(all.offset, glm::vec3(1, 2, 3));
    EXPECT_EQ(all.plane, glm::vec4(1, 2, 3, 4));
    ExpectNear(all.spin * glm::vec3(0, 0, 1), {0, -1, 0});  // Euler [90, 0, 0] turns +z to -y
    // These channels are bytes over 255, so 128 gives about 0.502 and not exactly 0.5.
    EXPECT_EQ(all.tint, Color(1.0f, 128 / 255.0f, 0.0f, 64 / 255.0f));
    EXPECT_EQ(all.shade, Color(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(all.weights, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(all.levels, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(all.names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(all.kind, Kind::Large);

    const Probe& other = *probes[1];
    ExpectNear(other.spin * glm::vec3(1, 0, 0),
               {-1, 0, 0});  // {"z": 2, "w": 0} normalised: half turn about z
    EXPECT_EQ(other.tint, Color(0, 1, 0, 1));
    EXPECT_EQ(other.shade, Color(1, 0, 0, 0.5f));

    // A freshly constructed Probe supplies the expected values, so the test keeps up when the
    // defaults in the class change.
    const Probe defaults;
    const Probe& bare = *probes[2];
    EXPECT_EQ(bare.speed, defaults.speed);
    EXPECT_EQ(bare.count, defaults.count);
    EXPECT_EQ(bare.label, defaults.label);
    EXPECT_EQ(bare.tint, defaults.tint);
    EXPECT_EQ(bare.spin, defaults.spin);
}

TEST_F(TemplateTest, BadComponentsAreLoggedAndSkippedAndTheRestLoads) {
    const GameObject* mixed = Resources::LoadTemplate("Prefab/Mixed");
    ASSERT_NE(mixed, nullptr);

    EXPECT_TRUE(log.Contains(LogLevel::Error, "Template Prefab/Mixed: unknown component type \"Ghost\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Template Prefab/Mixed: component Probe field \"speed\": expected a number"));
    // A name the component lacks is only a warning, while a value of the wrong type is an error.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "component Probe has no field \"sped\""));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "component Linkage field \"head\": no object at path \"Body/Nope\""));
    // Here the path does find an object, but that object lacks the component the field needs. The
    // log keeps this apart from a path that leads nowhere.
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "component Linkage field \"probe\": object at path \"Body\" has nothing"));

    const std::vector<Probe*> probes = Probes(*mixed);
    ASSERT_EQ(probes.size(), 1u) << "only the well-typed Probe is attached";
    EXPECT_EQ(probes[0]->count, 3);
    const Linkage* link = mixed->GetComponent<Linkage>();
    ASSERT_NE(link, nullptr) << "a ref that finds nothing leaves the field empty, not the component out";
    EXPECT_FALSE(link->head);
    EXPECT_FALSE(link->probe);
    // References are resolved one by one: this one is filled in although two others of the same
    // component failed.
    EXPECT_EQ(link->self.Get(), mixed);
}

// The json text is pasted into the template as it stands, so a string value must bring its own
// quotes. The expected text need only be part of the logged message.
struct WrongType {
    const char* component;
    const char* field;
    const char* json;
    const char* expected;
};

TEST_F(TemplateTest, AFieldOfTheWrongTypeDropsItsComponentOnly) {
    // Several cases sit just past a limit. A float ends near 3.4e38, so 1e39 does not fit, and a
    // 32-bit int ends at 2147483647, so 3000000000 does not fit either. Numbers are not rounded to
    // make an integer, and true is not taken as 1. An all-zero quaternion has no length to
    // normalise by, and "#12345" has one digit too few for a six-digit colour.
    const WrongType cases[] = {
        {"Probe", "speed", R"("fast")", "expected a number"},
        {"Probe", "speed", "1e39", "expected a number"},  // beyond float range
        {"Probe", "speed", "null", "expected a number"},
        {"Probe", "count", "2.5", "expected an integer"},
        {"Probe", "count", "3000000000", "expected an integer"},
        {"Probe", "count", "-3000000000", "expected an integer"},
        {"Probe", "count", "true", "expected an integer"},
        {"Probe", "kind", R"("Large")", "expected an integer"},
        {"Probe", "flag", "1", "expected true or false"},
        {"Probe", "label", "5", "expected a string"},
        {"Probe", "uv", "[1, 2, 3]", "expected [x, y]"},
        {"Probe", "offset", "[1, 2]", "expected [x, y, z]"},
        {"Probe", "offset", R"({"x": 1, "y": 2})", "expected [x, y, z]"},
        {"Probe", "offset", R"([1, "2", 3])", "expected [x, y, z]"},
        {"Probe", "plane", "4", "expected [x, y, z, w]"},
        {"Probe", "spin", R"({"x": 0, "y": 0, "z": 0, "w": 0})", "expected Euler degrees"},
        {"Probe", "spin", "[0, 1e40, 0]", "expected Euler degrees"},
        {"Probe", "tint", R"("#12345")", "expected [r, g, b, a]"},
        {"Probe", "tint", R"("#GG0000")", "expected [r, g, b, a]"},
        {"Probe", "tint", "[1, 0]", "expected [r, g, b, a]"},
        {"Probe", "weights", R"([0.5, "x"])", "expected a list of numbers"},
        {"Probe", "levels", "[1, 2.5]", "expected a list of integers"},
        {"Probe", "names", R"("a")", "expected a list of strings"},
        {"Linkage", "head", "5", "expected a child path"},
        {"Linkage", "chain", R"("Body")", "expected a list of child paths"},
        {"Linkage", "chain", R"(["Body", 3])", "expected a list of child paths"},
    };
    int index = 0;
    for (const WrongType& c : cases) {
        // Every case needs a file name of its own, because templates are cached by path: a reused
        // name would return the first case's object.
        const std::string name = "Case" + std::to_string(index++);
        SCOPED_TRACE(name + ": " + c.field + " = " + c.json);
        // Doubled braces are how fmt writes a literal brace. The first case becomes {"components":
        // [{"type": "Probe", "speed": "fast"}, {"type": "Marker"}]}. The Marker comes after the
        // bad component to show that loading carries on past it.
        WriteScratch("Prefab/" + name + ".json",
                     fmt::format(R"({{"components": [{{"type": "{}", "{}": {}}}, {{"type": "Marker"}}]}})",
                                 c.component, c.field, c.json));
        log.Clear();
        const GameObject* object = Resources::LoadTemplate("Prefab/" + name);
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(
            log.Contains(LogLevel::Error, fmt::format("Template Prefab/{}: component {} field \"{}\": {}",
                                                      name, c.component, c.field, c.expected)))
            << (log.Lines().empty() ? "nothing logged" : log.Lines().front().text);
        EXPECT_EQ(object->components().size(), 2u) << "the transform and the Marker, not the bad component";
        EXPECT_NE(object->GetComponent<Marker>(), nullptr);
    }
}

TEST_F(TemplateTest, BadObjectKeysAreLoggedAndTheObjectKeepsItsDefaults) {
    // Each known key holds a value of the wrong kind or, for "children", a list with a bad entry.
    // The misspelt "postion" is there to be reported as unknown.
    WriteScratch("Prefab/Keys.json", R"({"name": 5, "layer": ["Enemy"], "active": "yes", "position": [1, 2],
                                         "rotation": "north", "scale": "big", "postion": [1, 2, 3],
                                         "components": {"type": "Marker"},
                                         "children": [7, {"name": "Kept", "layer": ""}, {"components": [3]}]})");
    const GameObject* object = Resources::LoadTemplate("Prefab/Keys");
    ASSERT_NE(object, nullptr);
    for (const char* key :
         {"name", "layer", "active", "position", "rotation", "scale", "components", "children"}) {
        EXPECT_TRUE(log.Contains(LogLevel::Error, fmt::format("object \"Keys\" key \"{}\"", key))) << key;
    }
    // A nested object is named in the log by its path from the root, so equal names in different
    // branches can be told apart.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "object \"Keys/Kept\" key \"layer\": expected a layer name"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown key \"postion\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "a component must be an object with a \"type\" string"));
    // The number given as a name is rejected, so the root falls back to the name of its file.
    EXPECT_EQ(object->name(), "Keys");
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(object->transform().localPosition(), glm::vec3(0));
    EXPECT_EQ(object->transform().localScale(), glm::vec3(1));
    // Of the three entries the 7 is dropped without leaving a gap, so "Kept" moves up to index 0.
    // The last entry has no name and gets the default one.
    ASSERT_EQ(object->transform().childCount(), 2);
    EXPECT_EQ(object->transform().GetChild(0)->gameObject().name(), "Kept");
    EXPECT_EQ(object->transform().GetChild(1)->gameObject().name(), "GameObject");
}

TEST_F(TemplateTest, ATemplateThatIsNotAnObjectFails) {
    WriteScratch("Prefab/List.json", "[1, 2]");
    WriteScratch("Prefab/Empty.json", "");
    EXPECT_EQ(Resources::LoadTemplate("Prefab/List"), nullptr);
    EXPECT_EQ(Resources::LoadTemplate("Prefab/Empty"), nullptr);
    // The list is valid JSON with the wrong kind of root, while the empty file already fails in
    // the parser, so the two messages differ.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Template Prefab/List: expected a JSON object"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Template Prefab/Empty: JSON syntax error at byte"));
}

TEST_F(TemplateTest, DeepNestingIsCutOffInsteadOfExhaustingTheStack) {
    const int levels = TemplateBuilder::kMaxDepth + 10;
    // Each level wraps the next as its only child. Two levels would give {"name": "n", "children":
    // [{"name": "n", "children": [{}]}]}, so uncut the chain would be as many steps deep as there
    // are levels.
    std::string json;
    for (int i = 0; i < levels; ++i)
        json += R"({"name": "n", "children": [)";
    json += "{}";
    for (int i = 0; i < levels; ++i)
        json += "]}";
    WriteScratch("Prefab/Deep.json", json);

    const GameObject* deep = Resources::LoadTemplate("Prefab/Deep");
    ASSERT_NE(deep, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "nested deeper than"));
    int depth = 0;
    // Counts the steps from the root down to the last object. The root is at depth 0, so a chain
    // of kMaxDepth steps holds kMaxDepth + 1 objects; what lies deeper is dropped and the rest of
    // the template still loads.
    for (const Transform* t = &deep->transform(); t->childCount() > 0; t = t->GetChild(0))
        ++depth;
    EXPECT_EQ(depth, TemplateBuilder::kMaxDepth);
}

}  // namespace
}  // namespace hex::fixture
