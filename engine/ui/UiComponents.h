#pragma once

namespace hex {

// Registers the UI component types for templates (RectTransform, Canvas, CanvasGroup, Image,
// Text, Button, EventTrigger, Shadow, TextMesh). Calling it again does nothing.
void RegisterUiComponents();

}  // namespace hex
