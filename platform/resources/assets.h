#pragma once
// Assets: named objects loaded from JSON files under the resource root, or added in code.
//
// An asset file names its class first: {"$type": "EnemiesConfig", ...}. Assets::Load reads a file once
// and hands out the same object to every caller for the rest of the run. A failed load caches nothing.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/json.h"
#include "platform/resources/resources.h"

namespace Engine {

/// Base of every asset kind.
class Asset : public Serializable {
 public:
  /// The resource path it was loaded from, or the name it was added under.
  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

 private:
  std::string _name;
};

/// A load that went wrong: the asset is missing, not valid JSON, of an unexpected kind, outside the
/// resource root, or a file that cannot be read (not a regular file, too large). Constructing one
/// records it as a fault of the run (ResourceFaults).
class AssetError : public std::runtime_error {
 public:
  enum class Reason { Missing, Malformed, WrongKind, UnsafePath, Unreadable };
  AssetError(Reason reason, const std::string& message) : std::runtime_error(message), _reason(reason) {
    ResourceFaults::Note(message);
  }
  Reason GetReason() const { return _reason; }

 private:
  Reason _reason;
};

class Assets {
 public:
  /// Largest asset file read: 1 MiB. Its JSON tree stays within a few tens of megabytes.
  static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

  /// The asset at `path`, from the cache or loaded now. Throws AssetError.
  static std::shared_ptr<Asset> Load(std::string_view path);
  /// The asset at `path` as a T. Throws AssetError (WrongKind when it is not a T).
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    auto asset = Load(path);
    auto typed = std::dynamic_pointer_cast<T>(asset);
    if (!typed) ThrowWrongKind(path, asset->TypeName(), ShortTypeName<T>());
    return typed;
  }
  /// Every asset directly inside `folder`, sorted by name. Throws AssetError on the first bad one.
  static std::vector<std::shared_ptr<Asset>> LoadAll(std::string_view folder);

  /// Makes `asset` available under `name`, replacing what was cached there.
  static void Add(const std::string& name, std::shared_ptr<Asset> asset);
  static bool IsCached(std::string_view path);
  /// Drops every cached asset (tests, and a changed resource root).
  static void Clear();

  /// Builds an asset from JSON that names its kind and checks its ranges (Serializable::Validate),
  /// without caching it. Throws AssetError naming `source`.
  static std::shared_ptr<Asset> FromJson(const Json& json, std::string_view source);

 private:
  [[noreturn]] static void ThrowWrongKind(std::string_view path, std::string_view found,
                                          std::string_view wanted);
};

/// A reference to an asset by path, resolved on first use. In JSON: the path as a string, or an
/// inline asset object with its "$type".
template <class T>
class AssetRef {
 public:
  AssetRef() = default;
  explicit AssetRef(std::string path) : _path(std::move(path)) {}
  AssetRef(std::shared_ptr<T> asset) : _asset(std::move(asset)) {
    if (_asset) _path = _asset->Name();
  }

  const std::string& Path() const { return _path; }
  bool IsSet() const { return _asset != nullptr || !_path.empty(); }
  /// The asset; null when unset. Throws AssetError when the path cannot be loaded as a T.
  const std::shared_ptr<T>& Get() const {
    if (!_asset && !_path.empty()) _asset = Assets::Load<T>(_path);
    return _asset;
  }
  T* operator->() const { return Get().get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return IsSet(); }

 private:
  std::string _path;
  mutable std::shared_ptr<T> _asset;
};

/// An asset reference reads as the asset's type.
template <class T>
struct FieldTypeNameOf<AssetRef<T>> {
  static std::string Get() { return FieldTypeName<T>(); }
};

template <class T>
struct JsonCodec<AssetRef<T>> {
  static void Read(const Json& j, AssetRef<T>& ref) {
    if (j.is_null()) {
      ref = AssetRef<T>();
    } else if (j.is_string()) {
      ref = AssetRef<T>(j.get<std::string>());
    } else if (j.is_object()) {
      std::shared_ptr<T> inlineAsset;
      JsonCodec<std::shared_ptr<T>>::Read(j, inlineAsset);
      ref = AssetRef<T>(std::move(inlineAsset));
    } else {
      Detail::ThrowKind("an asset path or an asset object", j);
    }
  }
  static Json Write(const AssetRef<T>& ref) {
    if (!ref.IsSet()) return nullptr;
    if (!ref.Path().empty()) return ref.Path();
    return JsonCodec<std::shared_ptr<T>>::Write(ref.Get());
  }
};

}  // namespace Engine
