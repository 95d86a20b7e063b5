/*
 * Enters nine UI component types in the ComponentRegistry, one call per type. Each type is a
 * template argument, so its header has to be included here; a new UI component needs both an
 * include and a Register line before templates can use it.
 */
#include "engine/ui/UiComponents.h"

#include "engine/resource/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"

namespace hex {

void RegisterUiComponents() {
    ComponentRegistry::Register<RectTransform>();
    ComponentRegistry::Register<Canvas>();
    ComponentRegistry::Register<CanvasGroup>();
    ComponentRegistry::Register<Image>();
    ComponentRegistry::Register<Text>();
    ComponentRegistry::Register<Button>();
    ComponentRegistry::Register<EventTrigger>();
    ComponentRegistry::Register<Shadow>();
    ComponentRegistry::Register<TextMesh>();
}

}  // namespace hex
