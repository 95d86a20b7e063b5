// Sanitizer builds: the GL driver is loaded and unloaded by EGL with each context, and memory its
// globals still pointed to would read as leaked at exit. Before the first test a context is made
// once and every library then loaded is pinned (never unloaded), so the driver's memory stays
// reachable and only real leaks are reported. Elsewhere nothing happens.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/HeadlessGlContext.h"

#if defined(__SANITIZE_ADDRESS__) && defined(__linux__)
#include <dlfcn.h>
#include <link.h>

namespace {

int PinOne(dl_phdr_info* info, std::size_t /*size*/, void* /*unused*/) {
    if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}

class DriverPin : public ::testing::Environment {
  public:
    void SetUp() override {
        hex::HeadlessGlContext context;
        std::string error;
        if (context.Create(4, 4, error)) dl_iterate_phdr(PinOne, nullptr);
    }
};

const auto* const kPin = ::testing::AddGlobalTestEnvironment(new DriverPin);

}  // namespace
#endif
