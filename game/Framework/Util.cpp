/*
 * Puts text, sprites, alpha, scale and listeners onto UI objects, letting callers pass a null
 * target. Plain text goes through the language lookup first, while numbers, dates and formatted
 * text are shown without one. SetTextFormat in the header checks for null before it calls
 * ShowFormatted, which therefore takes a reference.
 */
#include "game/Framework/Util.h"

#include "game/Framework/LocalAssetMgr.h"
#include "game/Framework/RefLanguage.h"

namespace hexgame {

void Util::SetText(hex::Text* label, std::string_view text) {
    if (label) label->SetText(RefLanguage::GetValue(text));
}

void Util::SetText(hex::Text* label, float value) {
    if (label) label->SetText(fmt::format("{}", value));
}

void Util::SetText(hex::Text* label, const std::chrono::year_month_day& date) {
    if (!label) return;
    label->SetText(fmt::format("{0}-{1}-{2}", static_cast<int>(date.year()),
                               static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day())));
}

void Util::ShowFormatted(hex::Text& label, std::string_view format, fmt::format_args arguments) {
    // The label is touched only once formatting has succeeded, so a bad format never leaves
    // half-built text; catching the error keeps faulty content from stopping the caller.
    try {
        fmt::memory_buffer text;
        fmt::vformat_to(fmt::appender(text), format, arguments);
        label.SetText(std::string_view(text.data(), text.size()));
    } catch (const fmt::format_error& error) {
        hex::Log::Error("SetTextFormat: \"{}\" does not fit its values: {}", format, error.what());
        label.SetText(format);
    }
}

void Util::SetSprite(hex::Image* image, std::string_view spriteName, std::string_view atlasName,
                     bool nativeSize) {
    if (!image) return;
    std::shared_ptr<const hex::Sprite> sprite =
        LocalAssetMgr::Instance().Load_UISprite(atlasName, spriteName);
    if (!sprite) hex::Log::Error("Sprite is null {}/{}", atlasName, spriteName);
    // A missing sprite is still assigned, so the old picture does not stay. The size call must
    // follow, since it uses the sprite just set.
    image->SetSprite(std::move(sprite));
    if (nativeSize) image->SetNativeSize();
}

void Util::SetAlpha(hex::Graphic* graphic, float alpha) {
    if (graphic) graphic->SetAlpha(alpha);
}

void Util::SetScale(hex::Transform* transform, float scale) {
    if (transform) transform->SetLocalScale({scale, scale, scale});
}

hex::ListenerId Util::AddListener(hex::EventTrigger* trigger, hex::EventTriggerType type,
                                  hex::EventTrigger::Callback::Callback action) {
    // Without a trigger the action is dropped and the id is 0.
    return trigger ? trigger->AddListener(type, std::move(action)) : 0;
}

void Util::RemoveListener(hex::EventTrigger* trigger, hex::EventTriggerType type, hex::ListenerId action) {
    if (trigger) trigger->RemoveListener(type, action);
}

}  // namespace hexgame
