#include <glm/vec3.hpp>

#include <string>
#include <vector>

#include "engine/store/JsonList.h"
#include "engine/store/KeyValueStore.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTargets.h"
#include "game/Framework/LocalSave.h"
#include "game/Framework/Serialization.h"
#include "game/Framework/SerializationDictionary.h"

namespace hexfuzz {
namespace {

constexpr std::string_view kKey = "FuzzList";

// An in-memory store bound to LocalSave for one input; whatever was bound before is bound again.
class BoundMemoryStore {
  public:
    BoundMemoryStore() : previous_(hexgame::LocalSave::BoundStore()) {
        if (!Store().IsOpen()) Store().OpenInMemory();
        hexgame::LocalSave::Bind(Store());
    }
    ~BoundMemoryStore() {
        if (previous_ != nullptr) {
            hexgame::LocalSave::Bind(*previous_);
        } else {
            hexgame::LocalSave::Unbind();
        }
    }
    BoundMemoryStore(const BoundMemoryStore&) = delete;
    BoundMemoryStore& operator=(const BoundMemoryStore&) = delete;

  private:
    static hex::KeyValueStore& Store() {
        static hex::KeyValueStore store;
        return store;
    }
    hex::KeyValueStore* previous_;
};

// The text as stored under a list key, read as a list of T the way the game reads it. Whatever
// list comes out must survive being written and read back: the second writing equals the first.
template <class T>
void ReadStoredAs(std::string_view text) {
    using hexgame::LocalSave;
    LocalSave::SetString(kKey, text);
    const std::vector<T> list = LocalSave::GetList<T>(kKey);
    LocalSave::SetList<T>(kKey, list);
    const std::string written = LocalSave::GetString(kKey, {});
    const std::vector<T> again = LocalSave::GetList<T>(kKey);
    Require(again.size() == list.size(), "a stored list changed length when read back");
    LocalSave::SetList<T>(kKey, again);
    Require(LocalSave::GetString(kKey, {}) == written, "a stored list changed when written again");
}

// Lists of records and dictionaries have no store key of their own; their decoding is checked
// the same way without the store.
template <class T>
void DecodeAs(std::string_view text) {
    std::vector<T> list;
    if (!hex::DecodeTargetList(text, list)) return;
    const std::string written = hex::EncodeTargetList(list);
    std::vector<T> again;
    Require(hex::DecodeTargetList(written, again), "an encoded list does not decode");
    Require(hex::EncodeTargetList(again) == written, "a list changed when encoded again");
}

template <class K, class V>
void DecodeDictionaryAs(std::string_view text) {
    using Dictionary = hexgame::Serialization<K, V>;
    Dictionary dictionary;
    if (!Dictionary::FromJson(text, dictionary)) return;
    const std::string written = dictionary.ToJson();
    Dictionary again;
    Require(Dictionary::FromJson(written, again), "an encoded dictionary does not decode");
    Require(again.ToJson() == written, "a dictionary changed when encoded again");
}

}  // namespace

int FuzzStoredList(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = AsText(data, size);
    {
        BoundMemoryStore store;
        hexgame::LocalSave::SetString(kKey, text);
        Require(hexgame::LocalSave::GetString(kKey, {}) == text, "stored text did not read back as written");
        ReadStoredAs<std::int32_t>(text);
        ReadStoredAs<float>(text);
        ReadStoredAs<std::string>(text);
    }
    DecodeAs<glm::vec3>(text);
    DecodeDictionaryAs<std::string, std::int32_t>(text);
    DecodeDictionaryAs<std::int32_t, float>(text);
    return 0;
}

}  // namespace hexfuzz
