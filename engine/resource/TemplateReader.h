#pragma once
// Reads one component's fields from its JSON object in a template. A field the JSON does not
// name keeps the component's default; a field of the wrong type is logged (template, component
// type, field, what was expected) and marks the component as failed, so the caller does not
// attach it. Ref fields are JSON child paths relative to the template root; they are collected
// here and resolved by the caller once the whole hierarchy exists.
#include <nlohmann/json_fwd.hpp>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldVisitor.h"

namespace hex {

class TemplateReader final : public FieldVisitor {
  public:
    // A handle waiting for its target. `field` names it for messages ("targets[2]").
    struct PendingRef {
        RefBase* ref;
        RefResolver resolver;
        std::string path;
        std::string_view componentType;
        std::string field;
    };

    // `fields` must be a JSON object and outlive the reader.
    TemplateReader(const nlohmann::json& fields, std::string_view templatePath,
                   std::string_view componentType);

    void Visit(std::string_view name, bool& value) override;
    void Visit(std::string_view name, int& value) override;
    void Visit(std::string_view name, float& value) override;
    void Visit(std::string_view name, std::string& value) override;
    void Visit(std::string_view name, glm::vec2& value) override;
    void Visit(std::string_view name, glm::vec3& value) override;
    void Visit(std::string_view name, glm::vec4& value) override;
    void Visit(std::string_view name, glm::quat& value) override;
    void Visit(std::string_view name, Color& value) override;
    void Visit(std::string_view name, std::vector<int>& value) override;
    void Visit(std::string_view name, std::vector<float>& value) override;
    void Visit(std::string_view name, std::vector<std::string>& value) override;
    void VisitRef(std::string_view name, RefBase& ref, RefResolver resolver) override;
    void VisitRefList(std::string_view name, RefListField& list) override;

    // False once any field had the wrong type.
    bool ok() const { return ok_; }
    std::vector<PendingRef>& pendingRefs() { return pendingRefs_; }
    // Keys of the JSON object that no field claimed, other than the reserved ones.
    std::vector<std::string> UnclaimedKeys(std::initializer_list<std::string_view> reserved) const;

  private:
    template <class T>
    void ReadValue(std::string_view name, T& value);
    // The field's JSON value, or null when the template does not name it.
    const nlohmann::json* Find(std::string_view name);
    void Fail(std::string_view name, std::string_view expected, const nlohmann::json& got);
    bool ReadRefPath(const nlohmann::json& j, std::string& path) const;

    const nlohmann::json& fields_;
    std::string_view templatePath_;
    std::string_view componentType_;
    std::vector<std::string> claimed_;
    std::vector<PendingRef> pendingRefs_;
    bool ok_ = true;
};

}  // namespace hex
