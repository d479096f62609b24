#pragma once
// PrefsSavingType: the default saving back end. It stores each value under its own key and keeps an
// index of every key it has written, so that the saved keys can be listed and read back as raw text.
//
// Layout beside the values (the persisted format; stored data relies on it):
//   "ss.keysCount"     integer  number of slots ever handed out (N)
//   "ss.<n>"           text     the key registered in slot n, n = 0 ... N-1
//   "ss i." + key      integer  the slot number of that key, or -1 once the key was deleted
// Slots are never reused or compacted: a deleted key keeps its slot and its name, only its holder
// becomes -1, and it stays unlisted even when it is saved again. DeleteAll starts the index afresh.

#include <optional>
#include <string>
#include <string_view>

#include "saving/saving_type.h"

namespace Main::Saving {

class PrefsSavingType : public ISavingType {
 public:
  /// Key of the number of index slots.
  static constexpr std::string_view NUMBERS_COUNTER_KEY = "ss.keysCount";
  /// The slot that holds the name of the index-th registered key: "ss." + index in decimal.
  static std::string INDEX_HOLDER_KEY(int index);
  /// The holder of `key`'s slot number: "ss i." + key.
  static std::string KEY_HOLDER_INDEX(std::string_view key);

  /// The number of slots: read from the store on first use, then from the in-memory copy.
  static int Counts();
  /// Sets the copy and writes it to the store at once.
  static void SetCounts(int counts);

  bool HasKey(std::string_view key) override;
  /// Deletes the value, then marks the key deleted in the index (holder -1).
  void DeleteKey(std::string_view key) override;
  /// Clears the store and forgets the copy of the slot count.
  void DeleteAll() override;
  /// The value as text: an integer or float in the current culture, else the stored text ("" if none).
  std::string LoadRaw(std::string_view key) override;
  /// Stores an integer if `value` reads as one (current culture), else a float if it reads as one,
  /// else the text. The index is not touched.
  void SaveRaw(std::string_view key, std::string_view value) override;
  /// The registered keys that are not deleted, slot by slot. The slot count is read at every step.
  KeySequence GetAllKeys() override;

 protected:
  void SaveInt(std::string_view key, int value) override;
  void SaveFloat(std::string_view key, float value) override;
  void SaveText(std::string_view key, std::string_view value) override;

 private:
  /// Gives `key` the next slot unless it has a holder already (also one holding -1).
  static void Register(std::string_view key);

  struct State {
    std::optional<int> counts;  // the in-memory copy of "ss.keysCount"; empty until first read
  };

  QUILLON_SERIALIZABLE_NO_FIELDS(PrefsSavingType, ISavingType)
};

}  // namespace Main::Saving
