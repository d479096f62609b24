// screenshot_check FILE.png: exits 0 when a screenshot of a level in play shows the level, else prints
// what is wrong and exits 1. The picture must not be blank: the green ground covers the largest
// share of it (and its most common colour is green), the road's sand colour and the towers' blue
// heads are both there, and it holds many distinct colours.
// screenshot_check --consent FILE.png: the same for a first start's screen: the consent popup's
// cream card and its green Accept button over the loader.
// screenshot_check --skins FILE.png: the skins popup over the start popup: its cream card, the
// yellow header and the selected element, green buttons (the theme and Selected) and the skins'
// many colours.
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <map>
#include <string_view>

#include "app/desktop/png_image.h"

namespace {

struct Rgb {
  float r, g, b;
};

bool Green(Rgb c) {
  return c.g > c.r + 0.08f && c.g > c.b + 0.08f;
}
bool Sand(Rgb c) {
  return c.r > 0.6f && c.g > 0.5f && c.r >= c.g && c.r > c.b + 0.2f && c.g > c.b + 0.1f;
}
bool Card(Rgb c) {
  return c.r > 0.95f && c.g > 0.92f && c.b > 0.82f && c.b < 0.96f;
}
bool TowerBlue(Rgb c) {
  return c.b > 0.6f && c.b > c.r + 0.35f && c.b > c.g + 0.2f;
}
bool Sky(Rgb c) {
  return c.b > c.r && c.b > c.g - 0.02f && !Green(c);
}
bool Header(Rgb c) {
  return c.r > 0.9f && c.g > 0.7f && c.g < 0.9f && c.b < 0.4f;
}

}  // namespace

int main(int argc, char** argv) {
  const bool consent = argc == 3 && std::string_view(argv[1]) == "--consent";
  const bool skins = argc == 3 && std::string_view(argv[1]) == "--skins";
  if (argc != 2 && !consent && !skins) {
    std::fprintf(stderr, "usage: screenshot_check [--consent | --skins] FILE.png\n");
    return 2;
  }
  App::PixelImage image;
  try {
    image = App::ReadPngFile(argv[argc - 1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "screenshot_check: %s\n", e.what());
    return 1;
  }
  const std::size_t total = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  std::size_t green = 0, sand = 0, tower = 0, sky = 0, card = 0, header = 0;
  std::map<int, std::size_t> colours;  // 4 bits a channel
  for (std::size_t i = 0; i < total; ++i) {
    const std::uint8_t* p = &image.pixels[i * static_cast<std::size_t>(image.channels)];
    Rgb c{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    green += Green(c);
    sand += Sand(c);
    tower += TowerBlue(c);
    card += Card(c);
    header += Header(c);
    sky += Sky(c);
    ++colours[(p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4)];
  }
  auto common =
      std::max_element(colours.begin(), colours.end(), [](auto& a, auto& b) { return a.second < b.second; });
  Rgb top{((common->first >> 8) & 15) / 15.0f, ((common->first >> 4) & 15) / 15.0f,
          (common->first & 15) / 15.0f};
  auto share = [&](std::size_t n) { return static_cast<double>(n) / static_cast<double>(total); };
  fmt::print(
      "screenshot_check: {} x {}, ground {:.1f}%, sky {:.1f}%, road {:.2f}%, towers {:.2f}%, card {:.1f}%, "
      "header {:.1f}%, {} colours, most common #{:03X}\n",
      image.width, image.height, 100 * share(green), 100 * share(sky), 100 * share(sand), 100 * share(tower),
      100 * share(card), 100 * share(header), colours.size(), common->first);

  int faults = 0;
  auto expect = [&](bool ok, const char* what) {
    if (!ok) {
      fmt::print(stderr, "screenshot_check: {}\n", what);
      ++faults;
    }
  };
  expect(image.width >= 64 && image.height >= 64, "the picture is too small");
  expect(colours.size() >= 16, "the picture has hardly any colours (blank?)");
  if (skins) {
    expect(share(card) >= 0.25, "the skins popup's card is missing");
    expect(share(header) >= 0.03, "the skins popup's yellow header is missing");
    expect(share(green) >= 0.02, "the skins popup's green buttons are missing");
    expect(colours.size() >= 24, "the skins popup shows hardly any colours");
    return faults == 0 ? 0 : 1;
  }
  if (consent) {
    expect(share(card) >= 0.15, "the consent popup's card is missing");
    expect(share(green) >= 0.01, "the consent popup's Accept button is missing");
    return faults == 0 ? 0 : 1;
  }
  expect(share(green) >= 0.30 && green > sky, "the green ground does not dominate the picture");
  expect(Green(top), "the most common colour is not the ground's green");
  expect(share(sand) >= 0.01, "the road's sand colour is missing");
  expect(share(tower) >= 0.002, "the towers' blue is missing");
  return faults == 0 ? 0 : 1;
}
