/*
 * Lists the world label's template fields and replaces sizes that cannot be drawn with defaults,
 * logging each one.
 */
#include "engine/ui/TextMesh.h"

#include <cmath>

#include "engine/core/Log.h"

namespace hex {

void TextMesh::Fields(FieldVisitor& v) {
    v("text", text_);
    v("color", color_);
    v("fontSize", fontSize_);
    v("characterSize", characterSize_);
    v("faceCamera", faceCamera_);
}

void TextMesh::OnFieldsRead(std::string_view source) {
    if (fontSize_ < 1) {
        Log::Error("{}: TextMesh.fontSize {} is below 1; using {}", source, fontSize_, kDefaultFontSize);
        fontSize_ = kDefaultFontSize;
    }
    // NaN fails every ordered comparison, so the test against zero alone would let it pass.
    if (!std::isfinite(characterSize_) || characterSize_ <= 0.0f) {
        Log::Error("{}: TextMesh.characterSize {} is not a positive number; using 1", source, characterSize_);
        characterSize_ = 1.0f;
    }
}

}  // namespace hex
