/*
 * Turns JSON files into shared asset objects and keeps them in one cache for the process. Load
 * asks the cache first, then reads the text through Resources, parses it and hands it to FromJson,
 * which creates the object by its "$type" and fills it. Errors from reading and parsing are
 * rethrown as AssetError with the path added.
 */
#include "platform/resources/assets.h"

#include <fmt/format.h>

#include <map>

#include "platform/core/process_state.h"

namespace Engine {

namespace {
struct AssetCache {
  // The transparent `std::less<>` lets find and contains take a string_view without building a
  // string.
  std::map<std::string, std::shared_ptr<Asset>, std::less<>> assets;
};

AssetCache& Cache() {
  return ProcessState<AssetCache>();
}
}  // namespace

std::shared_ptr<Asset> Assets::FromJson(const Json& json, std::string_view source) {
  if (!json.is_object() || !json.contains("$type") || !json["$type"].is_string())
    throw AssetError(
        AssetError::Reason::WrongKind,
        fmt::format("Assets.FromJson: the asset does not name its class in \"$type\" (got {})", source));
  std::string kind = json["$type"].get<std::string>();
  auto created = SerializableTypes::Create(kind);
  // The cast gives null both for a null object and for a serializable class that is not an Asset.
  auto asset = std::dynamic_pointer_cast<Asset>(created);
  if (!asset)
    throw AssetError(AssetError::Reason::WrongKind,
                     fmt::format("Assets.FromJson: \"{}\" is not an asset class (got {})", kind, source));
  // A value of the wrong shape is a data error in the file: report it with the file's name.
  try {
    asset->ReadFields(json);
    asset->Validate();
  } catch (const JsonError& e) {
    throw AssetError(AssetError::Reason::Malformed,
                     fmt::format("Assets.FromJson: cannot read the asset \"{}\" ({})", source, e.what()));
  }
  return asset;
}

std::shared_ptr<Asset> Assets::Load(std::string_view path) {
  auto& cache = Cache().assets;
  // The cache comes before the path check, so a name given to Add is found even when it is no
  // valid resource path.
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  if (!Resources::IsSafePath(path))
    throw AssetError(
        AssetError::Reason::UnsafePath,
        fmt::format("Assets.Load: not a resource path inside the resource root (got \"{}\")", path));
  auto file = Resources::FileOf(path).string();
  std::optional<std::string> text;
  // A file that cannot be read is a fault of this asset: its error says so with the asset's reason.
  try {
    // This limit is the 1 MiB of Assets, not the larger default of Resources.
    text = Resources::ReadText(path, ".json", kMaxFileBytes);
  } catch (const ResourceError& e) {
    throw AssetError(e.GetReason() == ResourceError::Reason::UnsafePath ? AssetError::Reason::UnsafePath
                                                                        : AssetError::Reason::Unreadable,
                     fmt::format("Assets.Load: cannot read the asset \"{}\" ({})", path, e.what()));
  }
  if (!text)
    throw AssetError(AssetError::Reason::Missing,
                     fmt::format("Assets.Load: there is no such asset (got \"{}\", {})", path, file));
  Json json;
  try {
    json = ParseJson(*text, file);
  } catch (const JsonError& e) {
    throw AssetError(AssetError::Reason::Malformed,
                     fmt::format("Assets.Load: cannot read the asset \"{}\" ({})", path, e.what()));
  }
  auto asset = FromJson(json, file);
  // The name must be set before the asset is handed out: an AssetRef built from it copies the name
  // as its path.
  asset->SetName(std::string(path));
  cache.emplace(std::string(path), asset);
  return asset;
}

std::vector<std::shared_ptr<Asset>> Assets::LoadAll(std::string_view folder) {
  std::vector<std::shared_ptr<Asset>> out;
  // When one load throws, the assets loaded before it stay cached.
  for (const auto& path : Resources::List(folder)) out.push_back(Load(path));
  return out;
}

void Assets::Add(const std::string& name, std::shared_ptr<Asset> asset) {
  if (asset) asset->SetName(name);
  Cache().assets[name] = std::move(asset);
}

bool Assets::IsCached(std::string_view path) {
  return Cache().assets.contains(path);
}

void Assets::Clear() {
  // Assets already handed out live on with their holders; a later Load of the same path builds a
  // new object.
  Cache().assets.clear();
}

void Assets::ThrowWrongKind(std::string_view path, std::string_view found, std::string_view wanted) {
  throw AssetError(AssetError::Reason::WrongKind,
                   fmt::format("Assets.Load: the asset is a {}, not a {} (got \"{}\")", found, wanted, path));
}

}  // namespace Engine
