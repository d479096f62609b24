#pragma once
// ISavingType: a saving back end of the save system, and the value encodings the back ends share.
//
// Save<T> and Load<T> choose the stored kind from T, first match wins:
//   int                       store integer
//   float                     store float
//   text (std::string, literals, std::string_view on save)   store text, unchanged
//   bool                      as the back end decides (SaveBool / LoadBool; by default the JSON row)
//   anything else             store text holding the value's JSON form, without white space: records
//                             (QUILLON_FIELDS) with their members in declaration order, lists, numbers.
//                             An empty std::optional or a null std::shared_ptr is the empty text.
// Loading a JSON value: a missing key, a key of another kind and the empty text answer the default;
// otherwise the value starts from T's own defaults, members the text lacks keep them and members T
// lacks are ignored. Text that is not JSON for T throws SaveParseError, which names the key.
// Values go to the running world's preference store (Engine::World::Current().Preferences()).

#include <concepts>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/type_name.h"
#include "platform/json/json.h"
#include "platform/prefs/preference_store.h"

namespace Main::Saving {

/// Stored text that cannot be read as the type asked for. The message names the key and the reason.
class SaveParseError : public std::runtime_error {
 public:
  SaveParseError(std::string key, const std::string& message)
      : std::runtime_error(message), _key(std::move(key)) {}
  const std::string& Key() const { return _key; }

 private:
  std::string _key;
};

/// A lazily produced sequence of keys. Every begin() starts a fresh walk, which reads the store as it
/// goes: keys registered while walking are met too.
class KeySequence {
 public:
  /// Answers the key found at or after `position` and moves `position` past it; nothing at the end.
  using Walk = std::function<std::optional<std::string>(int& position)>;

  class iterator {
   public:
    using value_type = std::string;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    const std::string& operator*() const { return *_current; }
    const std::string* operator->() const { return &*_current; }
    iterator& operator++() {
      _current = (*_walk)(_position);
      return *this;
    }
    void operator++(int) { ++*this; }
    friend bool operator==(const iterator& it, std::default_sentinel_t) { return !it._current; }

   private:
    friend class KeySequence;
    explicit iterator(std::shared_ptr<const Walk> walk) : _walk(std::move(walk)) { ++*this; }
    std::shared_ptr<const Walk> _walk;
    int _position = 0;
    std::optional<std::string> _current;
  };

  /// An empty sequence.
  KeySequence() = default;
  explicit KeySequence(Walk walk) : _walk(std::make_shared<const Walk>(std::move(walk))) {}

  iterator begin() const { return _walk && *_walk ? iterator(_walk) : iterator(); }
  std::default_sentinel_t end() const { return {}; }
  /// One whole walk, collected.
  std::vector<std::string> ToVector() const {
    std::vector<std::string> keys;
    for (auto it = begin(); it != end(); ++it) keys.push_back(*it);
    return keys;
  }

 private:
  std::shared_ptr<const Walk> _walk;
};

namespace Detail {
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
concept Text = std::is_same_v<std::remove_cvref_t<T>, std::string> ||
               std::is_same_v<std::remove_cvref_t<T>, std::string_view> || std::is_same_v < std::decay_t<T>,
const char* > || std::is_same_v<std::decay_t<T>, char*>;

template <class T>
std::string JsonTextOf(const T& value) {
  if constexpr (IsOptional<T>::value) {
    return value ? JsonTextOf(*value) : std::string();
  } else if constexpr (IsSharedPtr<T>::value) {
    using Pointee = typename T::element_type;
    if (!value) return {};
    // A kind of a "$type" hierarchy keeps its kind; a plain record is written as itself.
    if constexpr (std::is_base_of_v<Engine::Serializable, Pointee>)
      return Engine::ToJson(value).dump();
    else
      return JsonTextOf(*value);
  } else {
    return Engine::ToJson(value).dump();
  }
}

template <class T>
constexpr bool IsRecordPointer() {
  if constexpr (IsSharedPtr<T>::value)
    return !std::is_base_of_v<Engine::Serializable, typename T::element_type>;
  else
    return false;
}

template <class T>
T FromStoredJson(const Engine::Json& json) {
  if constexpr (IsOptional<T>::value) {
    if (json.is_null()) return std::nullopt;
    return FromStoredJson<typename T::value_type>(json);
  } else if constexpr (IsRecordPointer<T>()) {
    if (json.is_null()) return nullptr;
    auto value = std::make_shared<typename T::element_type>();
    Engine::FromJson(json, *value);
    return value;
  } else {
    T value{};
    Engine::FromJson(json, value);
    return value;
  }
}

[[noreturn]] void ThrowParseError(std::string_view key, const std::string& typeName, std::string_view reason);
Engine::Json ParseStoredText(std::string_view key, const std::string& typeName, std::string_view text);

/// `text` read back as a T; throws SaveParseError naming `key`.
template <class T>
T ParseStored(std::string_view key, std::string_view text) {
  const std::string& typeName = Engine::QualifiedTypeName<T>();
  const Engine::Json json = ParseStoredText(key, typeName, text);
  // The serializer's errors name the member at fault but not the entry; add the key, so that the
  // error the engine logs says which saved value is bad.
  try {
    return FromStoredJson<T>(json);
  } catch (const Engine::JsonError& e) {
    ThrowParseError(key, typeName, e.what());
  } catch (const Engine::Json::exception& e) {
    ThrowParseError(key, typeName, e.what());
  }
}
}  // namespace Detail

/// A saving back end. The operations are those of the save system; see SaveSystem.
class ISavingType : public Engine::Serializable {
 public:
  /// Stores `value` under `key` in the kind T calls for (see the table at the top).
  template <class T>
  void Save(std::string_view key, const T& value) {
    if constexpr (std::is_same_v<T, int>) {
      SaveInt(key, value);
    } else if constexpr (std::is_same_v<T, float>) {
      SaveFloat(key, value);
    } else if constexpr (Detail::Text<T>) {
      if constexpr (std::is_pointer_v<T>)
        SaveText(key, value != nullptr ? std::string_view(value) : std::string_view());
      else
        SaveText(key, std::string_view(value));
    } else if constexpr (std::is_same_v<T, bool>) {
      SaveBool(key, value);
    } else {
      SaveText(key, Detail::JsonTextOf(value));
    }
  }

  /// The value stored under `key` as a T, or `defaultValue` when there is none of T's kind.
  template <class T>
  T Load(std::string_view key, T defaultValue = T{}) {
    static_assert(!std::is_same_v<T, std::string_view> && !std::is_pointer_v<T>, "load text as std::string");
    if constexpr (std::is_same_v<T, int>) {
      return LoadInt(key, defaultValue);
    } else if constexpr (std::is_same_v<T, float>) {
      return LoadFloat(key, defaultValue);
    } else if constexpr (std::is_same_v<T, std::string>) {
      return LoadText(key, defaultValue);
    } else if constexpr (std::is_same_v<T, bool>) {
      return LoadBool(key, defaultValue);
    } else {
      const auto text = LoadStoredText(key);
      if (!text || text->empty()) return defaultValue;
      return Detail::ParseStored<T>(key, *text);
    }
  }
  /// Text with a literal default: Load("LEVELNUM", "1").
  std::string Load(std::string_view key, const char* defaultValue) { return LoadText(key, defaultValue); }

  /// Whether the store holds `key` itself.
  virtual bool HasKey(std::string_view key) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  /// Clears the whole preference store.
  virtual void DeleteAll() = 0;
  /// The stored value of `key` as text, whatever its kind.
  virtual std::string LoadRaw(std::string_view key) = 0;
  /// Stores `value` as an integer, a float or text, whichever it reads as first.
  virtual void SaveRaw(std::string_view key, std::string_view value) = 0;
  /// The keys this back end has registered.
  virtual KeySequence GetAllKeys() = 0;

 protected:
  // One operation per row of the encoding table. JSON values are saved through SaveText.
  virtual void SaveInt(std::string_view key, int value) = 0;
  virtual void SaveFloat(std::string_view key, float value) = 0;
  virtual void SaveText(std::string_view key, std::string_view value) = 0;
  /// By default a bool takes the JSON row: the text true or false.
  virtual void SaveBool(std::string_view key, bool value) { SaveText(key, value ? "true" : "false"); }

  virtual int LoadInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
  virtual float LoadFloat(std::string_view key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
  }
  virtual std::string LoadText(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
  }
  /// The text stored under `key`; nothing when the key is missing or holds another kind.
  virtual std::optional<std::string> LoadStoredText(std::string_view key);
  virtual bool LoadBool(std::string_view key, bool defaultValue);

  /// The preference store values go to: the running world's.
  static Engine::PreferenceStore& Store();
};

}  // namespace Main::Saving
