#pragma once
// A live world reading content from a fresh temporary root, with the visual components
// registered for templates.
#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/resource/Resources.h"
#include "engine/visual/Materials.h"
#include "engine/visual/Mesh.h"
#include "engine/visual/VisualComponents.h"
#include "support/EngineFixture.h"
#include "support/TestPaths.h"

namespace hextest {

class ContentFixture : public EngineFixture {
  protected:
    ContentFixture() : previousRoot_(hex::Resources::ContentRoot()) {
        hex::RegisterVisualComponents();
        hex::Resources::SetContentRoot(content_.Path());
    }
    ~ContentFixture() override {
        hex::Resources::ClearCache();
        hex::Resources::SetContentRoot(previousRoot_);
        hex::Materials::ClearCache();
        hex::Mesh::ClearCache();
    }

    // Writes <root>/<relative>, making its folders.
    void Write(std::string_view relative, std::string_view text) {
        const std::filesystem::path file = content_.Path() / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

  private:
    TempDir content_;
    std::filesystem::path previousRoot_;
};

}  // namespace hextest
