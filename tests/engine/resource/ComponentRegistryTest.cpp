/*
 * Checks that component types register once under a name, keep their order and can be created by
 * that name. The name list is reached through static calls, so the tests compare relative
 * positions and counts instead of expecting an exact list.
 */
#include "engine/resource/ComponentRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/resource/EngineComponents.h"
#include "tests/engine/resource/TestComponents.h"

namespace hex {
namespace first {
// The two Twin classes are distinct C++ types that differ only by namespace, so both ask for the
// same registered name.
class Twin : public Component {
    HEX_COMPONENT(Twin)
};
}  // namespace first
namespace second {
class Twin : public Component {
    HEX_COMPONENT(Twin)
};
}  // namespace second

namespace {

using fixture::Probe;

// Returns -1 for an absent name, which sorts before every real position. The order checks below
// therefore rely on Probe having been created first.
std::ptrdiff_t IndexOf(std::string_view name) {
    const auto& names = ComponentRegistry::Names();
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : it - names.begin();
}

TEST(ComponentRegistryTest, CreatesRegisteredTypesByNameInRegistrationOrder) {
    fixture::RegisterTestComponents();
    fixture::RegisterTestComponents();  // again: no duplicates, no complaint

    std::unique_ptr<Component> probe = ComponentRegistry::Create("Probe");
    ASSERT_NE(probe, nullptr);
    EXPECT_NE(dynamic_cast<Probe*>(probe.get()), nullptr);
    EXPECT_EQ(ComponentRegistry::Create("Nobody"), nullptr);
    EXPECT_EQ(ComponentRegistry::Create(""), nullptr);
    EXPECT_TRUE(ComponentRegistry::Has("Linkage"));
    EXPECT_FALSE(ComponentRegistry::Has("linkage"));

    EXPECT_LT(IndexOf("Probe"), IndexOf("Linkage"));
    EXPECT_LT(IndexOf("Linkage"), IndexOf("Marker"));
    EXPECT_EQ(std::count(ComponentRegistry::Names().begin(), ComponentRegistry::Names().end(), "Probe"), 1);
}

TEST(ComponentRegistryTest, ASecondTypeUnderATakenNameIsRefusedAndTheFirstStays) {
    LogCapture capture;
    ComponentRegistry::Register<first::Twin>();
    ComponentRegistry::Register<second::Twin>();

    EXPECT_TRUE(capture.Contains(LogLevel::Error, "two component types are named \"Twin\""));
    std::unique_ptr<Component> twin = ComponentRegistry::Create("Twin");
    // The name is the same for both types, so only the cast can tell which one the registry kept.
    EXPECT_NE(dynamic_cast<first::Twin*>(twin.get()), nullptr);
}

TEST(ComponentRegistryTest, EngineComponentsRegisterOnceHoweverOftenCalled) {
    LogCapture capture;
    RegisterEngineComponents();
    // Counted after the first call, so names registered earlier do not matter.
    const std::size_t count = ComponentRegistry::Names().size();
    RegisterEngineComponents();
    EXPECT_EQ(ComponentRegistry::Names().size(), count);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
    EXPECT_FALSE(ComponentRegistry::Has("Transform")) << "every object has its transform already";
}

}  // namespace
}  // namespace hex
