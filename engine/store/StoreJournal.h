#pragma once
// The changes of one committed batch as a single text, for a store whose device keeps one value
// per key and writes each key on its own (the browser's local storage). Writing the journal is
// the batch's commit point: one value, stored whole or not at all. Its changes are then applied
// key by key and the journal is cleared; a store that finds a journal when it opens applies it
// again (applying is idempotent), so a batch is never half there after the tab is closed.
//
// Text form: "hexjournal1\n", then per change a letter ('p' put, 'd' delete, 'c' delete all)
// and, for put and delete, "<length>:<key bytes>", for put also "<length>:<record bytes>".
// Lengths make every byte (line breaks, colons, NUL) safe in keys and records.
#include <string>
#include <string_view>
#include <vector>

namespace hex {

class StoreJournal {
  public:
    struct Change {
        enum class Kind { Put, Delete, DeleteAll };
        Kind kind = Kind::Put;
        std::string key;
        std::string record;  // what a put stores (a StoreRecord)

        bool operator==(const Change&) const = default;
    };

    static std::string Encode(const std::vector<Change>& changes);
    // False with the reason in `problem` when the text is no journal of this form.
    static bool Decode(std::string_view text, std::vector<Change>& changes, std::string& problem);
};

}  // namespace hex
