#pragma once
// The game's only way into the device key-value store: static operations over one process-wide
// store, adding booleans (stored as 1/0), keys derived from values (an enumeration's name, an
// integer's digits) and lists kept as JSON text of a wrapper object {"target": [...]}.
//
// The application opens the store and binds it here once; tests bind a store in a temporary
// folder. While nothing is bound every read gives its default and every write is dropped with an
// error, so a start-up fault cannot crash the game.
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/JsonList.h"
#include "engine/store/KeyValueStore.h"
#include "game/Framework/EnumText.h"
#include "game/Framework/Serialization.h"

namespace hexgame {

// A value that names a key: an enumeration with names, or an integer.
template <class V>
concept SaveKeyValue = NamedEnum<V> ||(std::is_integral_v<V> && !std::is_same_v<V, bool>);

// Element kinds a stored list may hold.
template <class T>
concept SaveListElement =
    std::is_same_v<T, std::int32_t> || std::is_same_v<T, float> || std::is_same_v<T, std::string>;

class LocalSave {
  public:
    LocalSave() = default;

    static void Bind(hex::KeyValueStore& store);
    static void Unbind();
    static hex::KeyValueStore* BoundStore();

    static void DeleteAll();
    static void SaveAll();
    static bool HasKey(std::string_view key);

    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
    static float GetFloat(std::string_view key, float defaultValue);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    // True only for a stored 1.
    static bool GetBool(std::string_view key, bool defaultValue);

    static void SetInt(std::string_view key, std::int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void SetBool(std::string_view key, bool value);

    template <SaveKeyValue V>
    static std::int32_t GetInt(V keyValue, std::int32_t defaultValue) {
        return GetInt(KeyOf(keyValue), defaultValue);
    }
    template <SaveKeyValue V>
    static void SetInt(V keyValue, std::int32_t value) {
        SetInt(KeyOf(keyValue), value);
    }

    // The key a value stands for: an enumeration value's name, an integer's decimal digits.
    template <SaveKeyValue V>
    static std::string KeyOf(V keyValue) {
        if constexpr (NamedEnum<V>) {
            return EnumToText(keyValue);
        } else {
            return std::to_string(keyValue);
        }
    }

    // Encoded into one kept buffer: saving a run makes no new strings.
    template <SaveListElement T>
    static void SetList(std::string_view key, const std::vector<T>& list) {
        std::string& text = ListText();
        hex::EncodeTargetListInto(std::span<const T>(list), text);
        SetString(key, text);
    }

    // A missing key or empty text gives an empty list. Text that is no list of T (written by
    // something else) is logged and also gives an empty list.
    template <SaveListElement T>
    static std::vector<T> GetList(std::string_view key) {
        const std::string text = GetString(key, {});
        if (text.empty()) return {};
        Serialization<T> wrapper;
        std::string error;
        if (!Serialization<T>::FromJson(text, wrapper, &error)) {
            ReportBadList(key, error);
            return {};
        }
        return std::move(wrapper.ToList());
    }

    // A run is saved as one batch: all of its keys or none survive a crash. Batches nest.
    static bool BeginBatch();
    static bool CommitBatch();
    static void RollbackBatch();

  private:
    static std::string& ListText();
    static hex::KeyValueStore* WritableStore(std::string_view key);
    // A read that fell back to its default because the key holds another kind of value (written
    // by something else, or damaged) is reported: the stored value is lost to the game.
    static void ReportOtherKind(std::string_view key, hex::KeyValueStore::ValueKind wanted);
    static void ReportBadList(std::string_view key, std::string_view error);
};

}  // namespace hexgame
