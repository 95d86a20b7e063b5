#pragma once
// Static helpers for UI widgets and transforms. The text and sprite setters do nothing when the
// label or image given is absent.
#include <chrono>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace hexgame {

class Util {
  public:
    // The label shows RefLanguage::GetValue(text): the text itself while no language table is
    // loaded (the miss is logged by the lookup).
    static void SetText(hex::Text* label, std::string_view text);
    // The float's shortest text that reads back exactly, with a point as decimal separator.
    static void SetText(hex::Text* label, float value);
    // "year-month-day" without leading zeros ("2024-3-7").
    static void SetText(hex::Text* label, const std::chrono::year_month_day& date);

    // The label shows the format ("{0}", "{1}", ...) filled with the values, without a language
    // lookup. A format that does not fit its values is logged and shown as it is.
    template <class... Values>
    static void SetTextFormat(hex::Text* label, std::string_view format, const Values&... values) {
        if (!label) return;
        ShowFormatted(*label, format, fmt::make_format_args(values...));
    }

    // Loads "Atlas/<atlas>/<sprite>" and sets it (or nothing, when missing: logged) on the image;
    // with nativeSize the image takes the sprite's own size.
    static void SetSprite(hex::Image* image, std::string_view spriteName, std::string_view atlasName,
                          bool nativeSize = false);
    // Replaces the alpha of the colour, keeping red, green and blue.
    static void SetAlpha(hex::Graphic* graphic, float alpha);
    static void SetScale(hex::Transform* transform, float scale);

    // Adds the action to the trigger's first entry of the type (appending an entry when there is
    // none). The id is what RemoveListener takes back.
    static hex::ListenerId AddListener(hex::EventTrigger* trigger, hex::EventTriggerType type,
                                       hex::EventTrigger::Callback::Callback action);
    static void RemoveListener(hex::EventTrigger* trigger, hex::EventTriggerType type,
                               hex::ListenerId action);

    // The object's component of class T, added first when it has none.
    template <class T>
    static T* AddMissingComponent(hex::GameObject& object) {
        if (T* existing = object.GetComponent<T>()) return existing;
        return object.AddComponent<T>();
    }
    template <class T>
    static T* AddMissingComponent(hex::Component& component) {
        return AddMissingComponent<T>(component.gameObject());
    }

    // The component of class T on the descendant at path ("a/b", relative to the object); null,
    // without a message, when either is missing. T may also be hex::Transform or hex::GameObject.
    template <class T>
    static T* GetChildControl(const hex::GameObject& object, std::string_view path) {
        hex::Transform* child = object.transform().Find(path);
        return child ? static_cast<T*>(hex::ResolveRefAs<T>(child->gameObject())) : nullptr;
    }

  private:
    // Formats into a buffer on the stack and assigns it in place: a label refreshed every hit
    // allocates nothing.
    static void ShowFormatted(hex::Text& label, std::string_view format, fmt::format_args arguments);
};

}  // namespace hexgame
