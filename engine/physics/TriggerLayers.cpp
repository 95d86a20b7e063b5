/*
 * Turns a JSON list of which layers may trigger which into one bit row per layer. Load fetches the
 * text and hands it to Parse, which first gathers what each named layer allows and then sets a
 * pair's bit only where both sides agree. Set changes a pair in both rows at once, so the matrix
 * stays symmetric. When no matrix can be read, Load falls back to one in which every layer pairs
 * with every layer.
 */
#include "engine/physics/TriggerLayers.h"

#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/Log.h"
#include "engine/resource/Resources.h"

namespace hex {
namespace {

// The layers a list names, as a mask; false (with an error) at an entry that is not a name.
bool ReadLayerList(const nlohmann::json& list, std::string_view source, const std::string& layer,
                   std::uint32_t& mask) {
    if (!list.is_array()) {
        Log::Error("{}: the layers \"{}\" pairs with are not a list of names; it pairs with every layer", source,
                   layer);
        return false;
    }
    mask = 0;
    for (const nlohmann::json& entry : list) {
        if (!entry.is_string() || entry.get<std::string>().empty()) {
            Log::Error("{}: \"{}\" lists {}, not a layer name; it pairs with every layer", source, layer,
                       entry.dump());
            return false;
        }
        // A name listed twice just sets its bit again. An empty list never gets here and leaves
        // the mask 0, so that layer pairs with nothing.
        mask |= 1u << Layers::NameToLayer(entry.get<std::string>());
    }
    return true;
}

}  // namespace

void TriggerLayers::Set(int a, int b, bool pairs) {
    if (!Valid(a) || !Valid(b)) {
        Log::Error("Physics: layers {} and {}: a layer is a number from 0 to {}", a, b, Layers::kCount - 1);
        return;
    }
    if (pairs) {
        // Both rows must change together, since Pairs(a, b) reads only row a: Set(2, 5, true) sets
        // bit 5 in row 2 and bit 2 in row 5.
        rows_[a] |= 1u << b;
        rows_[b] |= 1u << a;
    } else {
        rows_[a] &= ~(1u << b);
        rows_[b] &= ~(1u << a);
    }
}

bool TriggerLayers::AllPair() const {
    for (std::uint32_t row : rows_)
        if (row != ~std::uint32_t{0}) return false;
    return true;
}

TriggerLayers TriggerLayers::Load(std::string_view path) {
    const std::string file = std::string(path) + ".json";
    const std::optional<std::string> text = Resources::LoadText(file);
    if (!text) {
        Log::Error("Physics: no trigger layer matrix at \"{}\"; every layer pairs with every layer", file);
        return {};
    }
    return Parse(*text, file).value_or(TriggerLayers{});
}

std::optional<TriggerLayers> TriggerLayers::Parse(std::string_view text, std::string_view source) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so fails the first test below.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object() || !root.contains("pairs") || !root.at("pairs").is_object()) {
        Log::Error("{}: not a trigger layer matrix (an object with \"pairs\": {{layer: [layers]}})", source);
        return std::nullopt;
    }
    // Each named layer's own list first; a pair then needs both sides' consent.
    std::array<std::uint32_t, Layers::kCount> allowed;
    allowed.fill(~std::uint32_t{0});
    for (const auto& [name, list] : root.at("pairs").items()) {
        if (name.empty()) {
            Log::Error("{}: a layer needs a name; entry left out", source);
            continue;
        }
        std::uint32_t mask = 0;
        // The mask is stored only when the whole list was read; after a bad entry the half-filled
        // mask is dropped and the layer keeps its full row.
        if (ReadLayerList(list, source, name, mask)) allowed[static_cast<std::size_t>(Layers::NameToLayer(name))] = mask;
    }
    TriggerLayers matrix;
    for (int a = 0; a < Layers::kCount; ++a) {
        std::uint32_t row = 0;
        for (int b = 0; b < Layers::kCount; ++b) {
            const bool aAllows = (allowed[a] >> b) & 1u;
            const bool bAllows = (allowed[b] >> a) & 1u;
            // If Enemy lists only Default and Default is not named, Default's row is full and the
            // two pair. Enemy does not pair with Enemy, because its own list leaves it out.
            if (aAllows && bAllows) row |= 1u << b;
            // Only a list that names the other layer can be one-sided; an unnamed layer allows all.
            if (aAllows && !bAllows && allowed[a] != ~std::uint32_t{0}) {
                Log::Warning("{}: \"{}\" lists \"{}\", which does not list it back; they make no trigger pairs",
                             source, Layers::LayerToName(a), Layers::LayerToName(b));
            }
        }
        matrix.rows_[a] = row;
    }
    return matrix;
}

}  // namespace hex
