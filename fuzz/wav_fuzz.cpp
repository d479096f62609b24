// The WAV reader (sound resources) on any bytes; a clip it reads writes and reads back with the same
// shape.

#include "fuzz/support/fuzz_support.h"
#include "platform/audio/audio_clip.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Engine::AudioClipPtr clip;
  try {
    clip = Engine::DecodeWav("fuzz", Fuzz::Text(data, size));
  } catch (const Engine::AudioFormatError&) {
    return 0;  // refused as the reader documents
  }
  Fuzz::Require(clip != nullptr, "a WAV read as no clip");
  const Engine::AudioClipPtr again = Engine::DecodeWav("again", Engine::EncodeWav(*clip));
  Fuzz::Require(again->Channels() == clip->Channels() && again->SampleRate() == clip->SampleRate() &&
                    again->FrameCount() == clip->FrameCount(),
                "a decoded clip changes its shape when written and read back");
  return 0;
}
