#include "platform/json/json.h"

#include <fmt/format.h>

#include <algorithm>

namespace Engine {

namespace {
std::string JoinPath(std::string_view outer, const std::string& inner) {
  if (inner.empty()) return std::string(outer);
  if (inner.front() == '[') return std::string(outer) + inner;
  return std::string(outer) + "." + inner;
}

std::string ComposeMessage(const std::string& path, const std::string& detail) {
  return path.empty() ? detail : "at '" + path + "': " + detail;
}

struct KindRegistry {
  std::map<std::string, SerializableTypes::Factory, std::less<>> factories;
};

KindRegistry& Kinds() {
  static KindRegistry registry;
  return registry;
}
}  // namespace

JsonError::JsonError(std::string path, std::string detail)
    : std::runtime_error(ComposeMessage(path, detail)), _path(std::move(path)), _detail(std::move(detail)) {}

JsonError JsonError::Within(std::string_view outer) const { return JsonError(JoinPath(outer, _path), _detail); }

Json ParseJson(std::string_view text, std::string_view source) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    // Turn the byte offset into a line and column a person can find.
    std::size_t offset = std::min<std::size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
    std::size_t line = 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + offset, '\n'));
    auto lastNewline = text.rfind('\n', offset == 0 ? 0 : offset - 1);
    std::size_t column = lastNewline == std::string_view::npos || offset == 0 ? offset + 1 : offset - lastNewline;
    std::string what = e.what();
    auto colon = what.find("; ");
    std::string reason = colon == std::string::npos ? what : what.substr(colon + 2);
    throw JsonError("", fmt::format("{}:{}:{}: invalid JSON: {}", source, line, column, reason));
  }
}

std::string_view JsonKindName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "a number";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    default: return "a value";
  }
}

namespace Detail {
void ThrowKind(std::string_view expected, const Json& found) {
  throw JsonError("", fmt::format("expected {}, found {}", expected, JsonKindName(found)));
}

std::shared_ptr<Serializable> CreateKind(const Json& j, std::string_view expectedBase) {
  if (!j.is_object()) ThrowKind("an object", j);
  auto it = j.find("$type");
  if (it == j.end() || !it->is_string())
    throw JsonError("", fmt::format("missing \"$type\" naming a kind of {}", expectedBase));
  auto created = SerializableTypes::Create(it->get<std::string>());
  if (!created) throw JsonError("$type", fmt::format("unknown kind \"{}\"", it->get<std::string>()));
  return created;
}
}  // namespace Detail

void JsonCodec<Quaternion>::Read(const Json& j, Quaternion& q) {
  if (j.is_object() && j.contains("euler")) {
    Vector3 e{0.0f};
    FromJson(j["euler"], e);
    q = FromEuler(e);
    return;
  }
  Vector4 v{q.x, q.y, q.z, q.w};
  Detail::ReadVector<4>(j, v);
  q = glm::normalize(Quaternion(v.w, v.x, v.y, v.z));
}

Json JsonCodec<Quaternion>::Write(const Quaternion& q) {
  return Json{{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}};
}

bool SerializableTypes::Register(std::string_view name, Factory factory) {
  auto [it, inserted] = Kinds().factories.emplace(std::string(name), factory);
  // Two kinds under one name would make stored data ambiguous: the first one keeps the name.
  return inserted;
}

std::shared_ptr<Serializable> SerializableTypes::Create(std::string_view name) {
  auto it = Kinds().factories.find(name);
  return it == Kinds().factories.end() ? nullptr : it->second();
}

bool SerializableTypes::Contains(std::string_view name) { return Kinds().factories.contains(name); }

std::vector<std::string> SerializableTypes::Names() {
  std::vector<std::string> names;
  for (const auto& [name, factory] : Kinds().factories) names.push_back(name);
  return names;
}

}  // namespace Engine
