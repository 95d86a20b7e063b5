// The batch guard, shared by the SQLite store and the browser one.
#include "engine/store/KeyValueStore.h"

namespace hex {

KeyValueStore::Batch::Batch(KeyValueStore& store) : store_(store) {
    store_.BeginBatch();
}

KeyValueStore::Batch::~Batch() {
    if (open_) store_.RollbackBatch();
}

bool KeyValueStore::Batch::Commit() {
    if (!open_) return false;
    open_ = false;
    return store_.CommitBatch();
}

}  // namespace hex
