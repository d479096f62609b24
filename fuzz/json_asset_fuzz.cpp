// The resource loader on any text: JSON parsing (nesting, numbers, UTF-8), every asset kind its
// "$type" can name, their fields and their ranges. What reads must write, and what it writes must
// read back to the same JSON.

#include "fuzz/support/fuzz_support.h"
#include "platform/json/json.h"
#include "platform/resources/assets.h"

namespace {

constexpr const char* kSource = "fuzz.json";

Engine::Json Written(const Engine::Asset& asset) {
  Engine::Json json = Engine::Json::object();
  json["$type"] = std::string(asset.TypeName());
  asset.WriteFields(json);
  return json;
}

/// Reading what a read asset writes gives the same asset: its JSON comes out the same.
void CheckRoundTrip(const Engine::Asset& asset) {
  const Engine::Json first = Written(asset);
  std::shared_ptr<Engine::Asset> again;
  try {
    again = Engine::Assets::FromJson(first, "rewritten");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fuzz: %s\nwritten: %s\n", e.what(), first.dump().c_str());
    Fuzz::Require(false, "an asset's own JSON is refused when read back");
  }
  Fuzz::Require(Written(*again).dump() == first.dump(), "an asset's JSON changes when read back");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz::RegisterAll();
  Fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::FuzzWorld world;
  std::shared_ptr<Engine::Asset> asset;
  try {
    asset = Engine::Assets::FromJson(Engine::ParseJson(Fuzz::Text(data, size), kSource), kSource);
  } catch (const Engine::JsonError&) {
    return 0;  // refused as its reader documents
  } catch (const Engine::AssetError&) {
    return 0;
  } catch (const Engine::ResourceError&) {
    return 0;
  }
  CheckRoundTrip(*asset);
  return 0;
}
