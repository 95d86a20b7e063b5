/*
 * Checks how materials load from JSON under the fixture's temporary content root, what a bad file
 * turns into, and who shares a material with whom. Materials::Load takes a path without its
 * extension and caches what it returns, so a repeated load gives the same object, fallbacks
 * included. Renderers point at that shared object until material() gives one of them a copy of its
 * own.
 */
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "engine/visual/MeshRenderer.h"

namespace hex {
namespace {

class MaterialTest : public hextest::ContentFixture {};

TEST_F(MaterialTest, LoadsColourTextureAndEmissionFromContent) {
    Write("Materials/LV 3.json",
          R"({"color": "#FF000080", "texture": "Atlas/Skin", "emission": [0, 0.5, 1]})");
    std::shared_ptr<Material> m = Materials::Load("Materials/LV 3");
    ASSERT_NE(m, nullptr);
    // The last hex pair is alpha: 80 is 128, and 128 / 255 is about 0.5. The emission array has
    // only three numbers, so its alpha becomes 1.
    EXPECT_EQ(m->color(), Color(1.0f, 0.0f, 0.0f, 128.0f / 255.0f));
    EXPECT_EQ(m->texture(), "Atlas/Skin");
    EXPECT_EQ(m->emissionColor(), Color(0.0f, 0.5f, 1.0f, 1.0f));
    EXPECT_EQ(m->name(), "Materials/LV 3");
    // This compares pointers, not contents.
    EXPECT_EQ(Materials::Load("Materials/LV 3"), m) << "loaded once and shared";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

struct BadMaterial {
    const char* name;
    const char* text;  // null: no file
    // Text that the logged error must contain, next to the path.
    const char* fragment;
};

TEST_F(MaterialTest, AMissingOrMalformedMaterialIsLoggedOnceAndLoadsWhite) {
    // The names double as file names under Materials, so each case gets a path, and a cache entry,
    // of its own.
    const BadMaterial cases[] = {
        {"missing", nullptr, "no file"},
        {"syntax", R"({"color": [1, 0)", "syntax error at byte"},
        {"not an object", "[1, 0, 0]", "expected a JSON object"},
        {"bad colour", R"({"color": "red", "texture": "Atlas/Kept"})", "\"color\" expected"},
    };
    for (const BadMaterial& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string("Materials/") + c.name;
        if (c.text) Write(path + ".json", c.text);
        // Emptied for each case, so that the count of 1 below covers this file alone.
        log.Clear();
        std::shared_ptr<Material> m = Materials::Load(path);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->color(), Color::white);
        EXPECT_TRUE(log.Contains(LogLevel::Error, path));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.fragment)) << log.Texts(LogLevel::Error).front();
        // The fallback is cached as well, so this second load neither reads the file again nor
        // adds another error.
        Materials::Load(path);
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << "a bad file logs once";
    }
    // Keys are judged one by one: the unreadable colour falls back to white while the texture from
    // the same file is kept.
    EXPECT_EQ(Materials::Load("Materials/bad colour")->texture(), "Atlas/Kept")
        << "the good keys still apply";
}

TEST_F(MaterialTest, AnUnsafePathNeverReachesTheFileSystem) {
    std::shared_ptr<Material> m = Materials::Load("../outside");
    // A refused path still yields a usable white material, so callers get no null to handle.
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->color(), Color::white);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "../outside"));
}

TEST_F(MaterialTest, ARenderersOwnMaterialIsIndependentOfTheSharedOne) {
    Write("Materials/Body.json", R"({"color": [0, 1, 0]})");
    auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("b")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(Materials::Load("Materials/Body"));
    b->SetSharedMaterial(Materials::Load("Materials/Body"));
    const Color green(0, 1, 0, 1);

    // Assigning a shared material makes no copy; the first call to material() does. From then on
    // renderMaterial() returns the copy, and sharedMaterial() still gives the untouched green one.
    EXPECT_FALSE(a->HasMaterialInstance());
    a->material()->SetColor(Color::red);
    EXPECT_EQ(a->renderMaterial().color(), Color::red);
    EXPECT_EQ(a->sharedMaterial()->color(), green);
    EXPECT_EQ(b->renderMaterial().color(), green);

    b->sharedMaterial()->SetColor(Color::black);  // the shared one changes for all who share it
    EXPECT_EQ(b->renderMaterial().color(), Color::black);
    EXPECT_EQ(a->renderMaterial().color(), Color::red);

    // The clone must receive its own copy of the instance. If it held the same pointer as the
    // source, painting the clone white would turn the source white too.
    GameObject* clone = scene.Instantiate(a->gameObject());
    auto* c = clone->GetComponent<MeshRenderer>();
    ASSERT_TRUE(c->HasMaterialInstance());
    c->material()->SetColor(Color::white);
    EXPECT_EQ(a->renderMaterial().color(), Color::red) << "clones never tint each other";
}

TEST_F(MaterialTest, TemplatesNameTheirMaterialByPath) {
    Write("Materials/Stone.json", R"({"color": "#808080FF"})");
    Write("Prefab/Rock.json",
          R"({"components": [{"type": "MeshRenderer", "mesh": "sphere", "material": "Materials/Stone"}]})");
    const GameObject* prototype = Resources::LoadTemplate("Prefab/Rock");
    ASSERT_NE(prototype, nullptr);
    auto* renderer = scene.Instantiate(*prototype)->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // Pointer equality shows that the template resolves its path through the same cache as a
    // direct load.
    EXPECT_EQ(renderer->sharedMaterial(), Materials::Load("Materials/Stone"));
    EXPECT_EQ(renderer->mesh().name(), "sphere");
}

}  // namespace
}  // namespace hex
