#pragma once
// One function per component type, Fields(FieldVisitor&), names its serialised fields. The same
// walk reads them from a template, writes them for a state dump, and remaps references when a
// hierarchy is cloned, so a type's field list is written once.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"

namespace hex {

class GameObject;

// Finds the object of a field's type on a game object (the object itself, its transform or one
// of its components), or null. Defined with GameObject.
using RefResolver = Object* (*)(GameObject&);
template <class T>
Object* ResolveRefAs(GameObject& gameObject);

// A list of handles seen without its element type.
class RefListField {
  public:
    virtual ~RefListField() = default;
    virtual std::size_t Size() const = 0;
    virtual RefBase& At(std::size_t index) = 0;
    virtual void Resize(std::size_t size) = 0;
    virtual RefResolver Resolver() const = 0;
};

class FieldVisitor {
  public:
    virtual ~FieldVisitor() = default;

    virtual void Visit(std::string_view, bool&) {}
    virtual void Visit(std::string_view, int&) {}
    virtual void Visit(std::string_view, float&) {}
    virtual void Visit(std::string_view, std::string&) {}
    virtual void Visit(std::string_view, glm::vec2&) {}
    virtual void Visit(std::string_view, glm::vec3&) {}
    virtual void Visit(std::string_view, glm::vec4&) {}
    virtual void Visit(std::string_view, glm::quat&) {}
    virtual void Visit(std::string_view, Color&) {}
    virtual void Visit(std::string_view, std::vector<int>&) {}
    virtual void Visit(std::string_view, std::vector<float>&) {}
    virtual void Visit(std::string_view, std::vector<std::string>&) {}
    virtual void VisitRef(std::string_view, RefBase&, RefResolver) {}
    virtual void VisitRefList(std::string_view, RefListField&) {}

    template <class T>
    void operator()(std::string_view name, T& value) {
        if constexpr (std::is_enum_v<T>) {
            int raw = static_cast<int>(value);
            Visit(name, raw);
            value = static_cast<T>(raw);
        } else {
            Visit(name, value);
        }
    }

    template <class T>
    void operator()(std::string_view name, Ref<T>& ref) {
        VisitRef(name, ref, &ResolveRefAs<T>);
    }

    template <class T>
    void operator()(std::string_view name, std::vector<Ref<T>>& refs) {
        TypedRefList<T> list(refs);
        VisitRefList(name, list);
    }

  private:
    template <class T>
    class TypedRefList final : public RefListField {
      public:
        explicit TypedRefList(std::vector<Ref<T>>& refs) : refs_(refs) {}
        std::size_t Size() const override { return refs_.size(); }
        RefBase& At(std::size_t index) override { return refs_[index]; }
        void Resize(std::size_t size) override { refs_.resize(size); }
        RefResolver Resolver() const override { return &ResolveRefAs<T>; }

      private:
        std::vector<Ref<T>>& refs_;
    };
};

}  // namespace hex
