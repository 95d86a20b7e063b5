#pragma once
// A StoreBackend over memory for the StoreTable tests: what a browser's local storage would hold,
// with every state it passed through (to stage a page closed after any write) and a quota that
// refuses writes past a count.
#include <climits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/StoreBackend.h"

namespace storetest {

struct DeviceState {
    std::map<std::string, std::string> entries;
    std::string journal;
    bool operator==(const DeviceState&) const = default;
};

struct FakeStoreDevice {
    DeviceState state;
    std::vector<DeviceState> history;  // the state after each write, in order
    int writesAllowed = INT_MAX;       // puts (entries and journal) past this many are refused
    bool readable = true;
};

class FakeBackend : public hex::StoreBackend {
  public:
    explicit FakeBackend(std::shared_ptr<FakeStoreDevice> device) : device_(std::move(device)) {}

    bool Load(std::vector<Item>& entries, std::string& journal, std::string& problem) override {
        if (!device_->readable) {
            problem = "storage blocked";
            return false;
        }
        entries.clear();
        for (const auto& [key, record] : device_->state.entries)
            entries.push_back({key, record});
        journal = device_->state.journal;
        return true;
    }
    bool Put(std::string_view key, std::string_view record, std::string& problem) override {
        if (!Spend(problem)) return false;
        device_->state.entries[std::string(key)] = record;
        return Recorded();
    }
    bool Remove(std::string_view key, std::string&) override {
        device_->state.entries.erase(std::string(key));
        return Recorded();
    }
    bool RemoveAll(std::string&) override {
        // Key by key, as local storage does it: a closed page may leave some behind.
        while (!device_->state.entries.empty()) {
            device_->state.entries.erase(device_->state.entries.begin());
            Recorded();
        }
        return true;
    }
    bool PutJournal(std::string_view journal, std::string& problem) override {
        if (!Spend(problem)) return false;
        device_->state.journal = journal;
        return Recorded();
    }
    bool ClearJournal(std::string&) override {
        device_->state.journal.clear();
        return Recorded();
    }

  private:
    bool Spend(std::string& problem) {
        if (device_->writesAllowed <= 0) {
            problem = "storage full";
            return false;
        }
        --device_->writesAllowed;
        return true;
    }
    bool Recorded() {
        device_->history.push_back(device_->state);
        return true;
    }

    std::shared_ptr<FakeStoreDevice> device_;
};

}  // namespace storetest
