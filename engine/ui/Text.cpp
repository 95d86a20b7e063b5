/*
 * Lists a label's template fields after those of Graphic, and replaces unusable values once they
 * are read.
 */
#include "engine/ui/Text.h"

#include "engine/core/Log.h"

namespace hex {

void Text::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("text", text_);
    v("fontSize", fontSize_);
    v("alignment", alignment_);
}

void Text::OnFieldsRead(std::string_view source) {
    if (fontSize_ < 1) {
        Log::Error("{}: Text.fontSize {} is below 1; using {}", source, fontSize_, kDefaultFontSize);
        fontSize_ = kDefaultFontSize;
    }
    // Checked as a number because the enum can hold a value with no enumerator: 9 becomes
    // UpperLeft, while 8 stays.
    const int alignment = static_cast<int>(alignment_);
    if (alignment < 0 || alignment > static_cast<int>(TextAnchor::LowerRight)) {
        Log::Error("{}: Text.alignment {} is not 0 (upper left) to 8 (lower right); using 0", source,
                   alignment);
        alignment_ = TextAnchor::UpperLeft;
    }
}

}  // namespace hex
