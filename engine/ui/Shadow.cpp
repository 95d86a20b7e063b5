/*
 * Names the shadow's three settings for a field visitor.
 */
#include "engine/ui/Shadow.h"

namespace hex {

void Shadow::Fields(FieldVisitor& v) {
    v("effectColor", effectColor_);
    v("effectDistance", effectDistance_);
    v("useGraphicAlpha", useGraphicAlpha_);
}

}  // namespace hex
