// One libFuzzer program: HEX_FUZZ_ENTRY names its entry point in FuzzTargets.h.
#include <cstdlib>

#include "engine/resource/Resources.h"
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // HEX_FUZZ_LOG=1 shows the log, for a look at what one input does.
    if (std::getenv("HEX_FUZZ_LOG") == nullptr) hexfuzz::SilenceLog();
    hex::Resources::SetContentRoot(HEX_CONTENT_DIR);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return hexfuzz::HEX_FUZZ_ENTRY(data, size);
}
