#pragma once
// The browser's local storage as a StoreBackend (web build only). One store is the set of
// local-storage keys "<name>#<key>" plus its journal "<name>!journal", so stores of different
// names (data folders) share an origin without meeting. Bytes travel as strings of char codes
// 0-255, one per byte: every key and value, NUL and invalid UTF-8 included, reads back exactly.
// A key or value another script stored with wider characters is foreign: its entry is skipped
// (logged), a foreign value reads as damaged.
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/StoreBackend.h"

namespace hex {

class BrowserStorage : public StoreBackend {
  public:
    explicit BrowserStorage(std::string name);

    // Whether this page may use local storage at all (it throws when the user blocks storage).
    static bool Available();

    bool Load(std::vector<Item>& entries, std::string& journal, std::string& problem) override;
    bool Put(std::string_view key, std::string_view record, std::string& problem) override;
    bool Remove(std::string_view key, std::string& problem) override;
    bool RemoveAll(std::string& problem) override;
    bool PutJournal(std::string_view journal, std::string& problem) override;
    bool ClearJournal(std::string& problem) override;

  private:
    std::string EntryKey(std::string_view key) const;
    bool Set(const std::string& storageKey, std::string_view value, std::string& problem);
    bool Delete(const std::string& storageKey, std::string& problem);

    std::string name_;
    std::string journalKey_;
    std::string scratch_;  // the storage key of the entry being written
};

}  // namespace hex
