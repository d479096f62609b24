#include "platform/json/json.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/json/json_preflight.h"

namespace Engine {

namespace {
// The names of the non-finite floats, which JSON numbers cannot express.
constexpr const char* kNaNName = "NaN";
constexpr const char* kInfinityName = "Infinity";
constexpr const char* kMinusInfinityName = "-Infinity";

std::string JoinPath(std::string_view outer, const std::string& inner) {
  if (inner.empty()) return std::string(outer);
  if (inner.front() == '[') return std::string(outer) + inner;
  return std::string(outer) + "." + inner;
}

// A syntax error names the parse as its method; every other error is found reading values.
constexpr std::string_view kParseContext = "Json.Parse: ";

std::string ComposeMessage(const std::string& path, const std::string& detail) {
  if (detail.starts_with(kParseContext)) return detail;
  return "Json.Read: " + (path.empty() ? detail : "at '" + path + "': " + detail);
}

/// The parser's reason without its prefix ("[json.exception.parse_error.101] parse error at line 1,
/// column 2: "), which the message gives in its own form.
std::string ParseReason(std::string_view what) {
  const auto column = what.find("column ");
  const auto colon = what.find(": ", column == std::string_view::npos ? 0 : column);
  return std::string(colon == std::string_view::npos ? what : what.substr(colon + 2));
}

/// `text` with every byte that is not printable ASCII written as \xNN: the parser quotes what it
/// read last, which may be the very bytes that are not UTF-8.
std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f)
      out.push_back(c);
    else
      out += fmt::format("\\x{:02X}", byte);
  }
  return out;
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

JsonError JsonError::Within(std::string_view outer) const {
  return JsonError(JoinPath(outer, _path), _detail);
}

Json ParseJson(std::string_view text, std::string_view source) {
  // Nesting and number overflow are refused before a tree exists; the parser finds the rest.
  JsonPreflight::Check(text, source);
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    std::size_t offset = std::min<std::size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
    const std::string reason = Printable(ParseReason(e.what()));
    const std::string path = JsonPreflight::PathAt(text, offset);
    throw JsonError(
        "", fmt::format("Json.Parse: invalid JSON{}: {} (in {})", path.empty() ? "" : " at '" + path + "'",
                        reason, JsonPreflight::Position(text, source, offset)));
  } catch (const Json::exception& e) {
    // Whatever else the parser refuses (a number it cannot hold) is still a fault of this text.
    throw JsonError("", fmt::format("Json.Parse: invalid JSON: {} (in {})", e.what(), source));
  }
}

std::string_view JsonKindName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return "a number";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::object:
      return "an object";
    default:
      return "a value";
  }
}

namespace Detail {
void ThrowKind(std::string_view expected, const Json& found) {
  throw JsonError("", fmt::format("expected {} (got {})", expected, JsonKindName(found)));
}

void ThrowOutOfRange(std::string_view expected, const Json& found) {
  throw JsonError("", fmt::format("expected {} (got {})", expected, found.dump()));
}

std::optional<double> NonFiniteFromJson(const Json& j) {
  if (j.is_null()) return std::numeric_limits<double>::quiet_NaN();
  if (!j.is_string()) return std::nullopt;
  const auto& name = j.get_ref<const std::string&>();
  if (name == kNaNName) return std::numeric_limits<double>::quiet_NaN();
  if (name == kInfinityName) return std::numeric_limits<double>::infinity();
  if (name == kMinusInfinityName) return -std::numeric_limits<double>::infinity();
  return std::nullopt;
}

Json NonFiniteToJson(double value) {
  if (std::isnan(value)) return kNaNName;
  return value > 0 ? kInfinityName : kMinusInfinityName;
}

std::shared_ptr<Serializable> CreateKind(const Json& j, std::string_view expectedBase) {
  if (!j.is_object()) ThrowKind("an object", j);
  auto it = j.find("$type");
  if (it == j.end() || !it->is_string())
    throw JsonError("", fmt::format("missing \"$type\" naming a kind of {}", expectedBase));
  auto created = SerializableTypes::Create(it->get<std::string>());
  if (!created) throw JsonError("$type", fmt::format("unknown kind (got \"{}\")", it->get<std::string>()));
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
  return Json{{"x", ToJson(q.x)}, {"y", ToJson(q.y)}, {"z", ToJson(q.z)}, {"w", ToJson(q.w)}};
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

bool SerializableTypes::Contains(std::string_view name) {
  return Kinds().factories.contains(name);
}

std::vector<std::string> SerializableTypes::Names() {
  std::vector<std::string> names;
  for (const auto& [name, factory] : Kinds().factories) names.push_back(name);
  return names;
}

}  // namespace Engine
