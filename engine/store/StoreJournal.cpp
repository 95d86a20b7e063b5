/*
 * Turns a list of changes into one text and back. Encoding appends a letter and length-prefixed
 * fields for each change; decoding walks the same layout with a single cursor that each field read
 * moves forward, so fields must be read in the order they were written. Decoding is all or
 * nothing: the caller gets the complete list, or an empty one and a reason.
 */
#include "engine/store/StoreJournal.h"

#include <charconv>

#include <fmt/format.h>

namespace hex {
namespace {

constexpr std::string_view kHeader = "hexjournal1\n";
constexpr char kPut = 'p';
constexpr char kDelete = 'd';
constexpr char kDeleteAll = 'c';

void AppendField(std::string& out, std::string_view bytes) {
    out += std::to_string(bytes.size());
    out += ':';
    out += bytes;
}

// Reads "<length>:<bytes>" at `at`, moving past it.
bool ReadField(std::string_view text, std::size_t& at, std::string& field) {
    // The first colon from `at` on ends the length, since digits contain none; `colon == at` means
    // there is no length at all. For "3:a:b" the colon at 1 gives length 3, the field "a:b" and a
    // new `at` of 5.
    const std::size_t colon = text.find(':', at);
    if (colon == std::string_view::npos || colon == at) return false;
    std::size_t length = 0;
    const char* end = text.data() + colon;
    const auto [stop, error] = std::from_chars(text.data() + at, end, length);
    if (error != std::errc() || stop != end) return false;
    const std::size_t start = colon + 1;
    // Compared by subtraction because start + length could wrap around for a huge length, while
    // start is at most text.size().
    if (length > text.size() - start) return false;
    field.assign(text.substr(start, length));
    at = start + length;
    return true;
}

}  // namespace

std::string StoreJournal::Encode(const std::vector<Change>& changes) {
    std::string out(kHeader);
    for (const Change& change : changes) {
        switch (change.kind) {
            case Change::Kind::Put:
                out += kPut;
                AppendField(out, change.key);
                AppendField(out, change.record);
                break;
            case Change::Kind::Delete:
                out += kDelete;
                AppendField(out, change.key);
                break;
            case Change::Kind::DeleteAll:
                out += kDeleteAll;
                break;
        }
    }
    return out;
}

bool StoreJournal::Decode(std::string_view text, std::vector<Change>& changes, std::string& problem) {
    changes.clear();
    if (!text.starts_with(kHeader)) {
        problem = "it does not start with the journal header";
        return false;
    }
    std::size_t at = kHeader.size();
    while (at < text.size()) {
        // Remembered for the error message, because `at` has moved past the letter, and perhaps a
        // field, by then.
        const std::size_t changeStart = at;
        Change change;
        const char letter = text[at++];
        bool ok = true;
        if (letter == kPut) {
            change.kind = Change::Kind::Put;
            ok = ReadField(text, at, change.key) && ReadField(text, at, change.record);
        } else if (letter == kDelete) {
            change.kind = Change::Kind::Delete;
            ok = ReadField(text, at, change.key);
        } else if (letter == kDeleteAll) {
            change.kind = Change::Kind::DeleteAll;
        } else {
            ok = false;
        }
        if (!ok) {
            problem = fmt::format("change {} at byte {} is malformed", changes.size() + 1, changeStart);
            changes.clear();
            return false;
        }
        changes.push_back(std::move(change));
    }
    return true;
}

}  // namespace hex
