/*
 * Builds the tagged audio object, a looping music source followed by a controller whose clip
 * fields are filled from the shared sound bank. Registration passes the same bank to the audio
 * service and files the builder under the template path.
 */
#include "content/sounds/audio_object_template.h"

#include <string>

#include "content/sounds/sound_bank.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/audio/audio_controller.h"

namespace content {

eng::GameObject& BuildAudioObject(eng::Engine& engine) {
  const SoundBank& bank = SoundBank::Shared();
  eng::GameObject& object = engine.CreateObject("Audio");
  object.setTag("Audio");

  // First: the battle reaches the music as the object's first audio source.
  auto& music = object.AddComponent<eng::AudioSource>();
  music.loop = true;
  music.group = eng::AudioGroup::Music;

  auto& controller = object.AddComponent<game::AudioController>();
  controller.MusicBackground = &music;
  for (const game::AudioCue& row : game::kAudioCues) {
    // Each row holds a pointer to a controller member, so one loop fills every listed field; a
    // missing clip is logged and building goes on.
    controller.*row.clip = bank.Cue(row.clipName);
    if (!(controller.*row.clip)) eng::log::Error("audio: no clip \"", row.clipName, "\" in the sound bank");
  }
  return object;
}

void RegisterAudioTemplate(eng::Engine& engine) {
  SoundBank::Shared().RegisterIn(eng::AudioService::Of(engine));
  engine.resources().Register(std::string(kAudioTemplatePath),
                              [](eng::Engine& e) -> eng::GameObject& { return BuildAudioObject(e); });
}

}  // namespace content
