#include "app/driver/StoreDump.h"

#include <cmath>
#include <cstdlib>
#include <variant>

#include <fmt/format.h>

#include "engine/store/KeyValueStore.h"

namespace hexapp {
namespace {

using Json = nlohmann::ordered_json;

Json FloatValue(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0.0f ? "Infinity" : "-Infinity";
    // The float's shortest decimal, read as a double, prints as that same decimal.
    return std::strtod(fmt::format("{}", value).c_str(), nullptr);
}

struct ValueToJson {
    Json operator()(std::int32_t value) const { return value; }
    Json operator()(float value) const { return FloatValue(value); }
    Json operator()(const std::string& value) const { return value; }
};

}  // namespace

Json StoreDump::Collect(const hex::KeyValueStore& store) {
    Json all = Json::object();
    for (const hex::KeyValueStore::Entry& entry : store.Entries())
        all[entry.key] = std::visit(ValueToJson{}, entry.value);
    return all;
}

std::string StoreDump::Line(const hex::KeyValueStore& store) {
    // Stored text may be broken UTF-8: it is replaced, never thrown over.
    return Collect(store).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace hexapp
