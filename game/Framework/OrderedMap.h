#pragma once
// A map that enumerates in insertion order, never in hash order: tables keep the order of their
// text, the card draw addresses cards by position, and a replaced value keeps its place.
//
// Entries live in one vector. Small maps (rows of a table, a handful of pools) are searched
// linearly, which beats hashing at that size; past kLinearLimit entries a hash index is kept.
// Text keys are looked up by std::string_view without building a string.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace hexgame {

namespace ordered_map_detail {

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

template <class K>
using Hash = std::conditional_t<std::is_same_v<K, std::string>, TextHash, std::hash<K>>;
template <class K>
using Equal = std::conditional_t<std::is_same_v<K, std::string>, std::equal_to<>, std::equal_to<K>>;
template <class K>
using LookupKey = std::conditional_t<std::is_same_v<K, std::string>, std::string_view, K>;

}  // namespace ordered_map_detail

template <class K, class V>
class OrderedMap {
  public:
    using Entry = std::pair<K, V>;
    using Lookup = ordered_map_detail::LookupKey<K>;
    using iterator = typename std::vector<Entry>::iterator;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    static constexpr std::size_t kLinearLimit = 8;

    V* Find(const Lookup& key) {
        const std::size_t at = IndexOf(key);
        return at == kNone ? nullptr : &entries_[at].second;
    }
    const V* Find(const Lookup& key) const {
        const std::size_t at = IndexOf(key);
        return at == kNone ? nullptr : &entries_[at].second;
    }
    bool Contains(const Lookup& key) const { return IndexOf(key) != kNone; }

    // Stores the value under the key: an existing entry is replaced in its place, a new one is
    // appended.
    V& Put(K key, V value) {
        const std::size_t at = IndexOf(key);
        if (at != kNone) {
            entries_[at].second = std::move(value);
            return entries_[at].second;
        }
        return Append(std::move(key), std::move(value));
    }

    // Appends unless the key is taken; the existing value then stays. The bool says whether the
    // value was added.
    std::pair<V*, bool> TryAdd(K key, V value) {
        const std::size_t at = IndexOf(key);
        if (at != kNone) return {&entries_[at].second, false};
        return {&Append(std::move(key), std::move(value)), true};
    }

    // The value under the key, default-constructed and appended when missing.
    V& GetOrAdd(const Lookup& key) {
        const std::size_t at = IndexOf(key);
        if (at != kNone) return entries_[at].second;
        return Append(K(key), V{});
    }

    // Entry by position in insertion order.
    const Entry& At(std::size_t position) const { return entries_[position]; }
    Entry& At(std::size_t position) { return entries_[position]; }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void Clear() {
        entries_.clear();
        index_.clear();
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

  private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    std::size_t IndexOf(const Lookup& key) const {
        if (index_.empty()) {
            for (std::size_t i = 0; i < entries_.size(); ++i) {
                if (entries_[i].first == key) return i;
            }
            return kNone;
        }
        const auto found = index_.find(key);
        return found == index_.end() ? kNone : found->second;
    }

    V& Append(K key, V value) {
        entries_.emplace_back(std::move(key), std::move(value));
        if (!index_.empty()) {
            index_.emplace(entries_.back().first, entries_.size() - 1);
        } else if (entries_.size() > kLinearLimit) {
            for (std::size_t i = 0; i < entries_.size(); ++i)
                index_.emplace(entries_[i].first, i);
        }
        return entries_.back().second;
    }

    std::vector<Entry> entries_;
    std::unordered_map<K, std::size_t, ordered_map_detail::Hash<K>, ordered_map_detail::Equal<K>> index_;
};

}  // namespace hexgame
