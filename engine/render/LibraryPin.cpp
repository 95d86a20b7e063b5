/*
 * Visits each loaded library and opens it again with a flag that forbids unloading. This happens
 * only under AddressSanitizer on Linux; other builds pin nothing and return 0.
 */
#include "engine/render/LibraryPin.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HEX_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define HEX_LEAK_CHECKED 1
#endif

#if defined(HEX_LEAK_CHECKED) && defined(__linux__)
#include <dlfcn.h>
#include <link.h>

#include <cstddef>
#endif

namespace hex {

#if defined(HEX_LEAK_CHECKED) && defined(__linux__)

namespace {

// RTLD_NOLOAD: only what is loaded already; RTLD_NODELETE: never unloaded after.
int PinOne(dl_phdr_info* info, std::size_t /*size*/, void* pinned) {
    // The main program is listed with an empty name and needs no pin. Returning 0 lets
    // dl_iterate_phdr go on to the next library.
    if (info->dlpi_name == nullptr || info->dlpi_name[0] == '\0') return 0;
    if (dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE) != nullptr)
        ++*static_cast<int*>(pinned);
    return 0;
}

}  // namespace

int LibraryPin::PinLoaded() {
    int pinned = 0;
    dl_iterate_phdr(PinOne, &pinned);
    return pinned;
}

#else

int LibraryPin::PinLoaded() {
    return 0;
}

#endif

}  // namespace hex
