/*
 * Adds feedback to a purchase: both TryBuy overloads let the item or product buy itself first, and
 * only a success reaches Feedback, which vibrates, plays the sound and then calls the listeners
 * held in process state.
 */
#include "meta/shop/shop_handler.h"

#include "audio/core/sound_player.h"
#include "device/vibration/vibration.h"
#include "meta/shop/shop_item.h"
#include "platform/core/process_state.h"

namespace Main::Meta::Shop {

namespace {
struct ShopState {
  Engine::CallbackList<const ShopHandler::Purchase&> purchased;
};

void Feedback(const ShopHandler::Purchase& purchase) {
  ::Core::VibrationSystem::Vibration::VibratePeek();
  SoundSystem::Core::SoundPlayer::PlaySoundFx("Upgrade_Successful");
  ShopHandler::Purchased().Invoke(purchase);
}
}  // namespace

Engine::CallbackList<const ShopHandler::Purchase&>& ShopHandler::Purchased() {
  return Engine::ProcessState<ShopState>().purchased;
}

bool ShopHandler::TryBuy(ShopItem& upgrade) {
  // The price of the purchase about to be made; its product stays in place after the purchase.
  const Economic::IPrice* price = upgrade.CanBuy() ? upgrade.NextPurchase().Price() : nullptr;
  // The price has to be read before this call: a success moves the stored index or position, and
  // NextPurchase would then pick its product from the new place.
  if (!upgrade.TryBuy()) return false;
  Feedback({upgrade.AssetName(), price});
  return true;
}

bool ShopHandler::TryBuy(Economic::IProduct& product, const std::string& item) {
  if (!product.TryBuy()) return false;
  Feedback({item, product.Price()});
  return true;
}

}  // namespace Main::Meta::Shop
