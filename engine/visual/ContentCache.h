#pragma once
// Remembers what was loaded from each resource path, successes and failures alike (so a bad file
// logs once), and forgets everything when the content root changes.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/resource/Resources.h"

namespace hex {

template <class T>
class ContentCache {
  public:
    // The value cached for path under the current root, made by load(path) the first time.
    template <class Load>
    const T& Get(std::string_view path, Load&& load) {
        if (root_ != Resources::ContentRoot()) {
            entries_.clear();
            root_ = Resources::ContentRoot();
        }
        if (auto it = entries_.find(path); it != entries_.end()) return it->second;
        T value = load(path);
        return entries_.emplace(std::string(path), std::move(value)).first->second;
    }

    void Clear() { entries_.clear(); }

  private:
    std::filesystem::path root_;
    std::map<std::string, T, std::less<>> entries_;
};

}  // namespace hex
