#pragma once
// Where a StoreTable keeps its records: a device that holds text values under text keys and
// writes each one whole or not at all (the browser's local storage), plus one slot for the
// journal of a batch being committed. Keys and records are byte strings of any content.
// Every call reports failure (storage unavailable, quota reached) with a reason; none throws.
#include <string>
#include <string_view>
#include <vector>

namespace hex {

class StoreBackend {
  public:
    struct Item {
        std::string key;
        std::string record;
    };

    virtual ~StoreBackend() = default;

    // Everything held: the entries in any order, and the journal slot (empty when clear).
    virtual bool Load(std::vector<Item>& entries, std::string& journal, std::string& problem) = 0;
    virtual bool Put(std::string_view key, std::string_view record, std::string& problem) = 0;
    virtual bool Remove(std::string_view key, std::string& problem) = 0;
    // Every entry (the journal slot stays).
    virtual bool RemoveAll(std::string& problem) = 0;
    virtual bool PutJournal(std::string_view journal, std::string& problem) = 0;
    virtual bool ClearJournal(std::string& problem) = 0;
};

}  // namespace hex
