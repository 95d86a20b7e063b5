#pragma once
// A live world over the shipped content folder, with every component type registered and the
// template and material caches fresh for each test.
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/resource/EngineComponents.h"
#include "engine/resource/Resources.h"
#include "engine/visual/Materials.h"
#include "game/GameComponents.h"
#include "support/EngineFixture.h"
#include "support/TestPaths.h"

namespace hextest {

class ShippedContentFixture : public EngineFixture {
  protected:
    void SetUp() override {
        hex::RegisterEngineComponents();
        hexgame::RegisterGameComponents();
        hex::Resources::ClearCache();
        hex::Materials::ClearCache();
        hex::Resources::SetContentRoot(SourceDir() / "content");
        log.Clear();
    }
    void TearDown() override {
        hex::Resources::ClearCache();
        hex::Materials::ClearCache();
        hex::Resources::SetContentRoot("content");
    }
    // The template's root, throwing (so the test fails) when it does not load.
    static hex::Transform& Load(std::string_view path) {
        const hex::GameObject* prototype = hex::Resources::LoadTemplate(path);
        if (!prototype) throw std::runtime_error("no template " + std::string(path));
        return prototype->transform();
    }
    // The child at path, throwing (so the test fails) when it is missing.
    static hex::GameObject& Child(hex::Transform& root, std::string_view path) {
        hex::Transform* found = root.Find(path);
        if (!found) throw std::runtime_error("no child " + std::string(path));
        return found->gameObject();
    }
};

}  // namespace hextest
