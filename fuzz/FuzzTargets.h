#pragma once
// The fuzzed entry points: each takes arbitrary bytes as one input of its kind (a table's text,
// a stored list's text, a template file, a driver script, a pointer recording, another content
// file) and runs them through the code that reads such input in the game. They return 0 and
// must never crash, hang or leak; a broken invariant (say, a value that does not survive being
// written and read back) aborts, so the fuzzer reports it like a crash.
//
// The libFuzzer programs (built with clang, HEX_FUZZ=ON) call them from LLVMFuzzerTestOneInput;
// the replay test (built like every other test) feeds them every file of fuzz/corpus/<name>/ and
// fuzz/regressions/<name>/.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace hexfuzz {

using Entry = int (*)(const std::uint8_t* data, std::size_t size);

// A reference table (tab-separated text) parsed and read into every record class.
int FuzzTableText(const std::uint8_t* data, std::size_t size);
// Text found in the store under a list key, read as each list kind the game stores.
int FuzzStoredList(const std::uint8_t* data, std::size_t size);
// A template file parsed, built into a prototype hierarchy, copied into a live scene and
// destroyed again.
int FuzzTemplate(const std::uint8_t* data, std::size_t size);
// A driver script, every line through the script parser.
int FuzzScript(const std::uint8_t* data, std::size_t size);
// A pointer recording to replay, read, checked and written back.
int FuzzRecording(const std::uint8_t* data, std::size_t size);
// A content file other than a template or table: read as a material, a mesh and the SDK
// settings (each refuses what is not its kind).
int FuzzContentFile(const std::uint8_t* data, std::size_t size);

struct Target {
    std::string_view name;  // the folder name under fuzz/corpus and fuzz/regressions
    Entry entry;
};

// Every target, by name.
std::span<const Target> Targets();

// Makes the entry points quiet: log lines are still formatted (that code is fuzzed too) but go
// nowhere. The libFuzzer programs call it once; tests use a LogCapture instead.
void SilenceLog();

}  // namespace hexfuzz
