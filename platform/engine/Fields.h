#pragma once
// Serialized fields. Each component declares its fields once:
//
//   void Fields(platform::FieldVisitor& v) override {
//     v("speed", speed);
//     v("target", target);        // Ref<GameObject>: a path inside the template, or "res:Path" for a template
//     v("icons", icons);          // std::vector<std::shared_ptr<Sprite>>: resource paths
//   }
//
// The same visitor reads templates and writes copies, so the two can never disagree.
//
// An enum field reads its number; it also reads its enumerator's name once the enum declares its names, with a
// function found next to the enum (in its namespace, or as a friend of the class it is declared in):
//
//   enum class Spell { Ghost = 0, Fire = 1 };
//   constexpr auto EnumNames(Spell) {
//     return std::to_array<platform::EnumName<Spell>>({{Spell::Ghost, "Ghost"}, {Spell::Fire, "Fire"}});
//   }
//
// A LayerMask field reads its bits, one layer name or a list of layer names.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Resources.h"

namespace platform {

class FieldVisitor;

template <class T>
concept HasFields = requires(T& t, FieldVisitor& v) {
  t.Fields(v);
};

// One enumerator and the name files may use for it.
template <class E>
struct EnumName {
  E value;
  std::string_view name;
};

// An enum whose names are declared with EnumNames(E) (see above).
template <class E>
concept HasEnumNames = std::is_enum_v<E> && requires(E e) {
  {EnumNames(e)};
};

// Base of the attributes that tell an authoring tool how to present a field; nothing at run time reads them.
struct PropertyAttribute {
  virtual ~PropertyAttribute() = default;
};

// The names of an enum as plain numbers, for the visitor.
struct EnumEntry {
  int value;
  std::string_view name;
};

// Where a reference field points, and how to set it once its target is known.
struct RefSlot {
  Object* current = nullptr;
  std::function<void(GameObject* target, int componentIndex)> assign;
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual bool reading() const = 0;

  // An empty name means the current array element.
  virtual void Field(std::string_view name, bool& v) = 0;
  virtual void Field(std::string_view name, int& v) = 0;
  virtual void Field(std::string_view name, float& v) = 0;
  virtual void Field(std::string_view name, double& v) = 0;
  virtual void Field(std::string_view name, std::string& v) = 0;
  virtual void Field(std::string_view name, Vector2& v) = 0;
  virtual void Field(std::string_view name, Vector3& v) = 0;
  virtual void Field(std::string_view name, Vector4& v) = 0;
  virtual void Field(std::string_view name, Quaternion& v) = 0;  // Euler degrees in files
  virtual void Field(std::string_view name, Color& v) = 0;       // [r, g, b, a] or "#RRGGBB[AA]"
  virtual void Field(std::string_view name, LayerMask& v) = 0;   // bits, a layer name or a list of layer names
  // An enum field with its names (number or name in files; written as the number).
  virtual void EnumField(std::string_view name, int& v, std::span<const EnumEntry> names) = 0;
  virtual void RefField(std::string_view name, RefSlot slot) = 0;
  // Resource path of a resource field; false when the file does not set it (reading).
  virtual bool ResourcePath(std::string_view name, std::string& path) = 0;

  // Arrays: BeginArray returns the element count (reading: -1 when absent).
  virtual int BeginArray(std::string_view name, int writeCount) = 0;
  virtual void BeginElement(int index) = 0;
  virtual void EndElement() = 0;
  virtual void EndArray() = 0;
  // Nested records: false when absent (reading).
  virtual bool BeginObject(std::string_view name) = 0;
  virtual void EndObject() = 0;

  template <class T>
  void operator()(std::string_view name, T& value) {
    if constexpr (HasEnumNames<T>) {
      const auto table = EnumNames(T{});  // a std::array of EnumName<T>
      std::array<EnumEntry, std::tuple_size_v<decltype(table)>> names{};
      for (size_t i = 0; i < names.size(); ++i) names[i] = EnumEntry{static_cast<int>(table[i].value), table[i].name};
      int raw = static_cast<int>(value);
      EnumField(name, raw, names);
      value = static_cast<T>(raw);
    } else if constexpr (std::is_enum_v<T>) {
      int raw = static_cast<int>(value);
      Field(name, raw);
      value = static_cast<T>(raw);
    } else if constexpr (HasFields<T>) {
      if (BeginObject(name)) {
        value.Fields(*this);
        EndObject();
      }
    } else {
      Field(name, value);
    }
  }

  template <class T>
  void operator()(std::string_view name, Ref<T>& ref) {
    RefField(name, RefSlot{ref.get(), [&ref](GameObject* target, int index) { ref = Pick<T>(target, index); }});
  }

  template <class T>
  requires std::is_base_of_v<Resource, T>
  void operator()(std::string_view name, std::shared_ptr<T>& res) {
    std::string path = res ? res->path() : std::string();
    if (ResourcePath(name, path) && reading()) res = path.empty() ? nullptr : Resources::Load<T>(path);
  }

  template <class T>
  void operator()(std::string_view name, std::vector<T>& values) {
    const int n = BeginArray(name, static_cast<int>(values.size()));
    if (n < 0) return;
    if (reading()) values.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      BeginElement(i);
      if constexpr (std::is_same_v<T, bool>) {
        bool b = values[i];
        (*this)("", b);
        values[i] = b;
      } else {
        (*this)("", values[i]);
      }
      EndElement();
    }
    EndArray();
  }

  template <class T>
  static T* Pick(GameObject* target, int index) {
    if (!target) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
      return target;
    } else {
      if (index >= 0 && index < static_cast<int>(target->components().size()))
        return dynamic_cast<T*>(target->components()[static_cast<size_t>(index)].get());
      return target->GetComponent<T>();
    }
  }
};

// Reads the fields of one JSON object's text through visit (for data that is not a template, such as the
// scripts of an animation state). False, with one error naming source and field, when the text or a field is
// bad; references may only name templates ("res:Path").
bool ReadJsonFields(std::string_view text, std::string_view source, const std::function<void(FieldVisitor&)>& visit);
// Writes the fields visit declares as one compact JSON object's text (the counterpart of ReadJsonFields).
std::string WriteJsonFields(const std::function<void(FieldVisitor&)>& visit);

}  // namespace platform
