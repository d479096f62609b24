#pragma once
// JSON forms of records and polymorphic objects.
//
// A plain record lists its fields once; the list gives its JSON form, members in declaration order:
//   struct SkinRecord { int selected = 0; std::vector<int> opened;
//                       QUILLON_FIELDS(SkinRecord, selected, opened) };
// A class of a kind hierarchy (prices, rewards, assets) derives from Serializable and names its base:
//   class CurrencyPrice : public IPrice { ... QUILLON_SERIALIZABLE(CurrencyPrice, IPrice, _count) };
// Held through std::shared_ptr<Base>, such an object is written with its kind first: {"$type":
// "CurrencyPrice", ...}. Reading keeps the current value of every member the JSON does not mention.

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/enum_names.h"
#include "platform/core/type_name.h"
#include "platform/json/for_each.h"
#include "platform/math/math.h"

namespace Engine {

using Json = nlohmann::ordered_json;

/// A JSON value that does not fit the field it is read into. `Path()` names the field ("prices[2].count").
class JsonError : public std::runtime_error {
 public:
  JsonError(std::string path, std::string detail);
  const std::string& Path() const { return _path; }
  const std::string& Detail() const { return _detail; }
  /// The same error one level further out: `outer` + "." + path (or `outer` + path for an index).
  JsonError Within(std::string_view outer) const;

 private:
  std::string _path;
  std::string _detail;
};

/// Parses JSON text; a syntax error names `source` with the line and column.
Json ParseJson(std::string_view text, std::string_view source);

/// The kind of a JSON value, for messages ("a number", "a string", ...).
std::string_view JsonKindName(const Json& j);

template <class C, class M>
struct Field {
  const char* name;
  M C::*member;
};

/// One field seen through reflection: its name, its value as JSON and its type's name for tools
/// (FieldTypeName).
struct FieldAccess {
  std::string_view name;
  std::function<Json()> get;
  std::function<void(const Json&)> set;
  std::string_view typeName = "";
};
using FieldVisitor = std::function<void(const FieldAccess&)>;

/// Base of every class that belongs to a kind hierarchy stored with "$type".
class Serializable {
 public:
  virtual ~Serializable() = default;
  /// The registered kind name written as "$type".
  virtual std::string_view TypeName() const = 0;
  virtual void ReadFields(const Json&) {}
  virtual void WriteFields(Json&) const {}
  virtual void VisitFields(const FieldVisitor&) {}
  /// Checks the fields just read against their documented ranges; throws JsonError naming the member
  /// and the range. Called once after ReadFields whenever the object is read from JSON.
  virtual void Validate() const {}
};

/// Creates objects by kind name. A kind is added by its layer's Register function (Engine::Registry).
class SerializableTypes {
 public:
  using Factory = std::shared_ptr<Serializable> (*)();
  static bool Register(std::string_view name, Factory factory);
  /// A new object of the named kind, or null when no such kind exists.
  static std::shared_ptr<Serializable> Create(std::string_view name);
  static bool Contains(std::string_view name);
  static std::vector<std::string> Names();
};

template <class T>
struct JsonCodec;

/// How tools name a field's type: "int", "float", "bool", "string", "vector3", "quaternion",
/// "list of <item>", "map of <value>", a pointer as what it points to, anything else by its short
/// class name. Specialise it beside a type that should read otherwise.
template <class T>
struct FieldTypeNameOf {
  static std::string Get() {
    if constexpr (std::is_same_v<T, bool>)
      return "bool";
    else if constexpr (std::is_same_v<T, std::string>)
      return "string";
    else if constexpr (std::is_integral_v<T>)
      return "int";
    else if constexpr (std::is_floating_point_v<T>)
      return "float";
    else
      return ShortTypeName<T>();
  }
};
template <class T>
const std::string& FieldTypeName() {
  static const std::string name = FieldTypeNameOf<T>::Get();
  return name;
}
template <class T>
struct FieldTypeNameOf<std::vector<T>> {
  static std::string Get() { return "list of " + FieldTypeName<T>(); }
};
template <class T>
struct FieldTypeNameOf<std::map<std::string, T>> {
  static std::string Get() { return "map of " + FieldTypeName<T>(); }
};
template <class T>
struct FieldTypeNameOf<std::shared_ptr<T>> {
  static std::string Get() { return FieldTypeName<T>(); }
};
template <int N, class V>
struct FieldTypeNameOf<glm::vec<N, V, glm::defaultp>> {
  static std::string Get() { return "vector" + std::to_string(N) + (std::is_integral_v<V> ? "int" : ""); }
};
template <>
struct FieldTypeNameOf<Quaternion> {
  static std::string Get() { return "quaternion"; }
};

template <class T>
concept Record = requires {
  T::QuillonFields();
}
&&!std::is_base_of_v<Serializable, T>;

template <class T>
void FromJson(const Json& j, T& out) {
  JsonCodec<T>::Read(j, out);
}
template <class T>
Json ToJson(const T& value) {
  return JsonCodec<T>::Write(value);
}

namespace Detail {
[[noreturn]] void ThrowKind(std::string_view expected, const Json& found);
/// "expected `expected` (got <the value>)" for a number outside the range a field takes.
[[noreturn]] void ThrowOutOfRange(std::string_view expected, const Json& found);
/// The non-finite value `j` names ("NaN", "Infinity", "-Infinity", or null), if it names one.
std::optional<double> NonFiniteFromJson(const Json& j);
/// The name of non-finite `value`.
Json NonFiniteToJson(double value);

template <class Tuple, class F>
void ForEachField(const Tuple& t, F&& f) {
  std::apply([&](const auto&... field) { (f(field), ...); }, t);
}

template <class Self>
void ReadRecordFields(const Json& j, Self& self) {
  if (!j.is_object()) ThrowKind("an object", j);
  ForEachField(Self::QuillonFields(), [&](const auto& field) {
    auto it = j.find(field.name);
    if (it == j.end()) return;
    // Add the member's name to an error from inside it, so the message names the whole path.
    try {
      FromJson(*it, self.*(field.member));
    } catch (const JsonError& e) {
      throw e.Within(field.name);
    }
  });
}

template <class Self>
void WriteRecordFields(Json& j, const Self& self) {
  ForEachField(Self::QuillonFields(),
               [&](const auto& field) { j[field.name] = ToJson(self.*(field.member)); });
}

template <class Self>
void VisitRecordFields(Self& self, const FieldVisitor& visit) {
  ForEachField(Self::QuillonFields(), [&](const auto& field) {
    auto* member = &(self.*(field.member));
    using Member = std::remove_cvref_t<decltype(*member)>;
    visit(FieldAccess{field.name, [member] { return ToJson(*member); },
                      [member](const Json& j) { FromJson(j, *member); }, FieldTypeName<Member>()});
  });
}

template <class T>
std::shared_ptr<Serializable> MakeSerializable() {
  return std::make_shared<T>();
}

template <class T>
bool RegisterSerializable(const char* name) {
  if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>) {
    return false;
  } else {
    return SerializableTypes::Register(name, &MakeSerializable<T>);
  }
}
}  // namespace Detail

/// Throws JsonError at `member` unless `low <= value <= high` ("expected a number from 0 to 1000
/// (got 10000000)"); NaN is never inside. For the Validate of kinds and records.
template <class T>
requires std::is_arithmetic_v<T>
void CheckRange(std::string_view member, T value, T low, T high) {
  if (!(value >= low && value <= high))
    throw JsonError(std::string(member),
                    fmt::format("expected a number from {} to {} (got {})", +low, +high, +value));
}

/// Visits the fields of a plain record.
template <Record T>
void VisitFields(T& record, const FieldVisitor& visit) {
  Detail::VisitRecordFields(record, visit);
}

}  // namespace Engine

#define QUILLON_FIELD_ENTRY(Self, name)         \
  ::Engine::Field<Self, decltype(Self::name)> { \
#name, &Self::name                          \
  }

/// Lists a plain record's fields: its JSON members, in this order. Place it at the end of the class.
#define QUILLON_FIELDS(Self, ...)                                                     \
 public:                                                                              \
  static auto QuillonFields() {                                                       \
    return std::make_tuple(QUILLON_FOR_EACH(QUILLON_FIELD_ENTRY, Self, __VA_ARGS__)); \
  }

/// Lists the own fields of a kind in a "$type" hierarchy; the kind is named after its class, and
/// Engine::Registry::AddKind<Self>() adds it. Base fields come first in the JSON form. Place it at the
/// end of the class.
#define QUILLON_SERIALIZABLE(Self, Base, ...) \
  QUILLON_FIELDS(Self, __VA_ARGS__)           \
  QUILLON_SERIALIZABLE_BODY(Self, Base)       \
  QUILLON_FIELD_OVERRIDES(Base)

/// A kind's field overrides: the base's fields first, then the class's own QuillonFields().
#define QUILLON_FIELD_OVERRIDES(Base)                              \
  void ReadFields(const ::Engine::Json& j) override {              \
    Base::ReadFields(j);                                           \
    ::Engine::Detail::ReadRecordFields(j, *this);                  \
  }                                                                \
  void WriteFields(::Engine::Json& j) const override {             \
    Base::WriteFields(j);                                          \
    ::Engine::Detail::WriteRecordFields(j, *this);                 \
  }                                                                \
  void VisitFields(const ::Engine::FieldVisitor& visit) override { \
    Base::VisitFields(visit);                                      \
    ::Engine::Detail::VisitRecordFields(*this, visit);             \
  }

/// A kind in a "$type" hierarchy that adds no fields of its own.
#define QUILLON_SERIALIZABLE_NO_FIELDS(Self, Base) \
 public:                                           \
  QUILLON_SERIALIZABLE_BODY(Self, Base)

#define QUILLON_SERIALIZABLE_BODY(Self, Base)           \
  using QuillonKind = Self;                             \
  static constexpr const char* QuillonKindName = #Self; \
  std::string_view TypeName() const override {          \
    return #Self;                                       \
  }

namespace Engine {

template <>
struct JsonCodec<bool> {
  static void Read(const Json& j, bool& v) {
    if (j.is_boolean())
      v = j.get<bool>();
    else if (j.is_number_integer())
      v = j.get<long long>() != 0;
    else
      Detail::ThrowKind("a boolean", j);
  }
  static Json Write(bool v) { return v; }
};

/// Whole numbers: an integer, or a float that is finite and integral, inside T's range. Anything else
/// is refused with the range and the value found, never converted into something else.
template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct JsonCodec<T> {
  static void Read(const Json& j, T& v) {
    using Limits = std::numeric_limits<T>;
    if (j.is_number_unsigned()) {
      const auto u = j.get<std::uint64_t>();
      if (std::in_range<T>(u)) return void(v = static_cast<T>(u));
    } else if (j.is_number_integer()) {
      const auto s = j.get<std::int64_t>();
      if (std::in_range<T>(s)) return void(v = static_cast<T>(s));
    } else if (j.is_number_float()) {
      // T holds [-2^digits, 2^digits) when signed and [0, 2^digits) when not; both ends are exact doubles.
      const double d = j.get<double>();
      const double end = std::ldexp(1.0, Limits::digits);
      const double begin = Limits::is_signed ? -end : 0.0;
      if (std::isfinite(d) && std::trunc(d) == d && d >= begin && d < end) return void(v = static_cast<T>(d));
    } else {
      Detail::ThrowKind("a whole number", j);
    }
    Detail::ThrowOutOfRange(fmt::format("a whole number from {} to {}", +Limits::min(), +Limits::max()), j);
  }
  static Json Write(T v) { return v; }
};

/// Floats: a number inside T's range, or one of the names NonFiniteToJson writes ("NaN", "Infinity",
/// "-Infinity"); null reads as NaN, the form older saves used for every non-finite value. Writing
/// gives a non-finite value its name, so that what is written reads back.
template <class T>
requires std::is_floating_point_v<T>
struct JsonCodec<T> {
  static void Read(const Json& j, T& v) {
    if (j.is_number()) {
      const double d = j.get<double>();
      if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
        Detail::ThrowOutOfRange(fmt::format("a number from {} to {}", std::numeric_limits<T>::lowest(),
                                            std::numeric_limits<T>::max()),
                                j);
      v = static_cast<T>(d);
      return;
    }
    if (auto named = Detail::NonFiniteFromJson(j)) return void(v = static_cast<T>(*named));
    Detail::ThrowKind("a number", j);
  }
  static Json Write(T v) {
    return std::isfinite(v) ? Json(v) : Detail::NonFiniteToJson(static_cast<double>(v));
  }
};

template <>
struct JsonCodec<std::string> {
  static void Read(const Json& j, std::string& v) {
    if (!j.is_string()) Detail::ThrowKind("a string", j);
    v = j.get<std::string>();
  }
  static Json Write(const std::string& v) { return v; }
};

/// Enumerations are written as their number; reading also takes a constant's name.
template <class E>
requires std::is_enum_v<E>
struct JsonCodec<E> {
  static void Read(const Json& j, E& v) {
    if (j.is_number()) {
      std::underlying_type_t<E> number{};
      JsonCodec<std::underlying_type_t<E>>::Read(j, number);
      v = static_cast<E>(number);
      return;
    }
    if constexpr (NamedEnum<E>) {
      if (j.is_string()) {
        if (auto e = EnumFromName<E>(j.get<std::string>())) {
          v = *e;
          return;
        }
        throw JsonError("", "unknown constant (got \"" + j.get<std::string>() + "\")");
      }
    }
    Detail::ThrowKind("an enumeration constant", j);
  }
  static Json Write(E v) { return static_cast<int>(v); }
};

namespace Detail {
template <int N>
inline constexpr const char* kAxisNames[] = {"x", "y", "z", "w"};

template <int N, class V>
void ReadVector(const Json& j, V& v) {
  if (j.is_array()) {
    if (j.size() != static_cast<std::size_t>(N))
      throw JsonError("",
                      "expected " + std::to_string(N) + " numbers (got " + std::to_string(j.size()) + ")");
    for (int i = 0; i < N; ++i) FromJson(j[i], v[i]);
    return;
  }
  if (!j.is_object()) ThrowKind("a vector", j);
  for (int i = 0; i < N; ++i) {
    auto it = j.find(kAxisNames<N>[i]);
    if (it == j.end()) continue;
    try {
      FromJson(*it, v[i]);
    } catch (const JsonError& e) {
      throw e.Within(kAxisNames<N>[i]);
    }
  }
}

template <int N, class V>
Json WriteVector(const V& v) {
  Json j = Json::object();
  for (int i = 0; i < N; ++i) j[kAxisNames<N>[i]] = ToJson(v[i]);
  return j;
}
}  // namespace Detail

/// Vectors are written as {"x": …, "y": …, "z": …}; reading also takes [x, y, z].
template <int N>
struct JsonCodec<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static void Read(const Json& j, V& v) { Detail::ReadVector<N>(j, v); }
  static Json Write(const V& v) { return Detail::WriteVector<N>(v); }
};

template <int N>
struct JsonCodec<glm::vec<N, int, glm::defaultp>> {
  using V = glm::vec<N, int, glm::defaultp>;
  static void Read(const Json& j, V& v) { Detail::ReadVector<N>(j, v); }
  static Json Write(const V& v) { return Detail::WriteVector<N>(v); }
};

/// Rotations are written as {"x", "y", "z", "w"}; reading also takes {"euler": [x, y, z]} in degrees.
template <>
struct JsonCodec<Quaternion> {
  static void Read(const Json& j, Quaternion& q);
  static Json Write(const Quaternion& q);
};

template <class T>
struct JsonCodec<std::vector<T>> {
  static void Read(const Json& j, std::vector<T>& v) {
    if (!j.is_array()) Detail::ThrowKind("an array", j);
    std::vector<T> out(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      try {
        FromJson(j[i], out[i]);
      } catch (const JsonError& e) {
        throw e.Within("[" + std::to_string(i) + "]");
      }
    }
    v = std::move(out);
  }
  static Json Write(const std::vector<T>& v) {
    Json j = Json::array();
    for (const auto& item : v) j.push_back(ToJson(item));
    return j;
  }
};

template <class T>
struct JsonCodec<std::map<std::string, T>> {
  static void Read(const Json& j, std::map<std::string, T>& m) {
    if (!j.is_object()) Detail::ThrowKind("an object", j);
    std::map<std::string, T> out;
    for (auto it = j.begin(); it != j.end(); ++it) {
      try {
        FromJson(it.value(), out[it.key()]);
      } catch (const JsonError& e) {
        throw e.Within(it.key());
      }
    }
    m = std::move(out);
  }
  static Json Write(const std::map<std::string, T>& m) {
    Json j = Json::object();
    for (const auto& [k, v] : m) j[k] = ToJson(v);
    return j;
  }
};

/// A record with a `Validate() const` checks its ranges once its fields are read.
template <Record T>
struct JsonCodec<T> {
  static void Read(const Json& j, T& v) {
    Detail::ReadRecordFields(j, v);
    if constexpr (requires(const T& r) { r.Validate(); }) v.Validate();
  }
  static Json Write(const T& v) {
    Json j = Json::object();
    Detail::WriteRecordFields(j, v);
    return j;
  }
};

/// A kind held by value: its fields without "$type".
template <class T>
requires std::is_base_of_v<Serializable, T>
struct JsonCodec<T> {
  static void Read(const Json& j, T& v) {
    if (!j.is_object()) Detail::ThrowKind("an object", j);
    v.ReadFields(j);
    v.Validate();
  }
  static Json Write(const T& v) {
    Json j = Json::object();
    v.WriteFields(j);
    return j;
  }
};

namespace Detail {
std::shared_ptr<Serializable> CreateKind(const Json& j, std::string_view expectedBase);
}

/// A kind held through a pointer to its base: {"$type": name, fields...}, or null.
/// Reading creates the named kind; a name that is unknown or not a T is an error.
template <class T>
requires std::is_base_of_v<Serializable, T>
struct JsonCodec<std::shared_ptr<T>> {
  static void Read(const Json& j, std::shared_ptr<T>& v) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    auto created = Detail::CreateKind(j, ShortTypeName<T>());
    auto typed = std::dynamic_pointer_cast<T>(created);
    if (!typed)
      throw JsonError(
          "", "not a kind of " + ShortTypeName<T>() + " (got \"" + j["$type"].get<std::string>() + "\")");
    typed->ReadFields(j);
    typed->Validate();
    v = std::move(typed);
  }
  static Json Write(const std::shared_ptr<T>& v) {
    if (!v) return nullptr;
    Json j = Json::object();
    j["$type"] = std::string(v->TypeName());
    v->WriteFields(j);
    return j;
  }
};

}  // namespace Engine
