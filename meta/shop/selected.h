#pragma once
// ISelected: what selecting a shop item does. A field of this type holds any kind, stored with its
// "$type" (SkinSelect for a skin).

#include "platform/json/json.h"

namespace Main::Meta::Shop {

class ISelected : public Engine::Serializable {
 public:
  virtual void Select() = 0;
  virtual void Deselect() = 0;
  virtual bool IsSelected() const = 0;
};

}  // namespace Main::Meta::Shop
