#pragma once
// Field lists whose JSON member names differ from the C++ member names.
//
// The meta layer's assets carry editor fields that share their name with an interface property
// (ShopItem's "Upgrades" field and IUpgradeHolder::Upgrades(), "UnlockConditions" and
// IUnlockable::UnlockConditions()). C++ cannot hold both under one name, so the member is renamed
// and the field list keeps the stored name:
//   QUILLON_SERIALIZABLE_ENTRIES(ShopItem, Engine::Asset,
//                                QUILLON_FIELD_ENTRY(ShopItem, IsMultiply),
//                                QUILLON_FIELD_AS(ShopItem, _upgradeProducts, "Upgrades"))
// Members are read and written in the order listed, as with QUILLON_SERIALIZABLE.

#include <tuple>

#include "platform/json/json.h"

/// The member `member` of `Self`, stored under the JSON name `jsonName`.
#define QUILLON_FIELD_AS(Self, member, jsonName)  \
  ::Engine::Field<Self, decltype(Self::member)> { \
    jsonName, &Self::member                       \
  }

/// A plain record whose field entries are spelled out (QUILLON_FIELD_ENTRY, QUILLON_FIELD_AS).
#define QUILLON_FIELDS_ENTRIES(Self, ...) \
 public:                                  \
  static auto QuillonFields() {           \
    return std::make_tuple(__VA_ARGS__);  \
  }

/// A kind of a "$type" hierarchy whose field entries are spelled out; see QUILLON_SERIALIZABLE.
#define QUILLON_SERIALIZABLE_ENTRIES(Self, Base, ...) \
  QUILLON_FIELDS_ENTRIES(Self, __VA_ARGS__)           \
  QUILLON_SERIALIZABLE_BODY(Self, Base)               \
  QUILLON_FIELD_OVERRIDES(Base)
