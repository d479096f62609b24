// The PNG reader on any bytes; an image it reads writes and reads back to the same pixels.

#include <stdexcept>

#include "app/desktop/png_image.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  App::PixelImage image;
  try {
    image = App::DecodePng(Fuzz::Text(data, size));
  } catch (const std::runtime_error&) {
    return 0;  // refused as the reader documents
  }
  // Huge but valid images are a cost, not a finding; round-trip the ones of a sane size.
  if (image.pixels.size() > (std::size_t{1} << 22)) return 0;
  const App::PixelImage again = App::DecodePng(App::EncodePng(image));
  Fuzz::Require(again.width == image.width && again.height == image.height &&
                    again.channels == image.channels && again.pixels == image.pixels,
                "a decoded image changes when written and read back");
  return 0;
}
