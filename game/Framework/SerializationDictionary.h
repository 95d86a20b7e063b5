#pragma once
// A dictionary wrapped for JSON as two parallel arrays, {"keys": [...], "values": [...]}, in the
// dictionary's order. Reading pairs the arrays by position and keeps the first
// min(keys, values) pairs; a key given twice keeps its first place and its last value.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/store/JsonList.h"
#include "game/Framework/OrderedMap.h"
#include "engine/resource/JsonReader.h"

namespace hexgame {

template <class... T>
class Serialization;

template <class TKey, class TValue>
class Serialization<TKey, TValue> {
  public:
    using Dictionary = OrderedMap<TKey, TValue>;

    Serialization() = default;
    explicit Serialization(Dictionary dictionary) : target(std::move(dictionary)) {}

    Dictionary& ToDictionary() { return target; }
    const Dictionary& ToDictionary() const { return target; }

    // Fills the parallel arrays from the dictionary.
    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        for (const auto& [key, value] : target) {
            keys.push_back(key);
            values.push_back(value);
        }
    }
    // Rebuilds the dictionary from the parallel arrays.
    void OnAfterDeserialize() {
        target = Dictionary{};
        const std::size_t count = std::min(keys.size(), values.size());
        for (std::size_t i = 0; i < count; ++i)
            target.Put(keys[i], values[i]);
    }

    std::string ToJson() {
        OnBeforeSerialize();
        nlohmann::json document = nlohmann::json::object();
        document["keys"] = ToArray(keys);
        document["values"] = ToArray(values);
        return hex::jsonlist::DumpSafely(document);
    }

    // False, with `out` emptied and `error` saying why, for text that is no such dictionary.
    static bool FromJson(std::string_view text, Serialization& out, std::string* error = nullptr) {
        out = Serialization{};
        if (std::string problem; !hex::WithinJsonDepth(text, problem)) {
            hex::jsonlist::SetError(error, problem);
            return false;
        }
        const nlohmann::json document = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
        if (!document.is_object()) {
            hex::jsonlist::SetError(error, "not a JSON object");
            return false;
        }
        if (!FromArray(document, "keys", out.keys, error) ||
            !FromArray(document, "values", out.values, error)) {
            out = Serialization{};
            return false;
        }
        out.OnAfterDeserialize();
        return true;
    }

    std::vector<TKey> keys;
    std::vector<TValue> values;

  private:
    template <class E>
    static nlohmann::json ToArray(const std::vector<E>& items) {
        nlohmann::json array = nlohmann::json::array();
        for (const E& item : items)
            array.push_back(hex::jsonlist::ElementToJson(item));
        return array;
    }

    template <class E>
    static bool FromArray(const nlohmann::json& document, const char* member, std::vector<E>& out,
                          std::string* error) {
        const auto found = document.find(member);
        if (found == document.end() || !found->is_array()) {
            hex::jsonlist::SetError(error, std::string("no \"") + member + "\" array");
            return false;
        }
        out.resize(found->size());
        for (std::size_t i = 0; i < found->size(); ++i) {
            if (!hex::jsonlist::ElementFromJson((*found)[i], out[i])) {
                hex::jsonlist::SetError(error, std::string(member) + " element " + std::to_string(i) +
                                                   " is not of the dictionary's kind");
                return false;
            }
        }
        return true;
    }

    Dictionary target;  // not serialised itself: the arrays carry it
};

}  // namespace hexgame
