/*
 * Plays voices on SDL_mixer channels, with channels_ matching the mixer's channels index for
 * index. Play starts a ready clip at once through Start, or queues it in pending_ until Update
 * finds it ready. ChunkFor converts a clip once and shares the chunk between voices by the clip's
 * serial. Channels hold strong references to clips and the chunk cache weak ones, so a chunk is
 * freed only after the last holder lets go. OpenSdlMixer has to open the device before the backend
 * is constructed.
 */
#include "engine/platform/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/audio/silent_audio_backend.h"
#include "engine/core/log.h"

namespace eng::platform {
namespace {

constexpr int kInitialChannels = 32;
constexpr int kChunkBytes = 1024;  // device buffer in sample frames: ~23 ms of latency
// Counted in Update calls, so about a second at 60 updates per second.
constexpr int kSweepEveryFrames = 60;

// A RIFF/WAVE image of the clip, so that the mixer converts it to whatever the device opened with.
std::vector<Uint8> WavImage(const AudioClip& clip) {
  const auto samples = clip.samples();
  const Uint32 dataBytes = static_cast<Uint32>(samples.size() * sizeof(std::int16_t));
  const Uint16 channels = static_cast<Uint16>(clip.channels());
  const Uint32 rate = static_cast<Uint32>(clip.sampleRate());
  // The header is 12 bytes of RIFF, 24 of format and 8 of data heading. The writes below do not
  // check bounds, so this size must match them exactly.
  std::vector<Uint8> out(44 + dataBytes);
  Uint8* p = out.data();
  auto put = [&p](const void* data, std::size_t n) {
    std::memcpy(p, data, n);
    p += n;
  };
  auto u32 = [&put](Uint32 v) {
    const Uint32 le = SDL_SwapLE32(v);
    put(&le, 4);
  };
  auto u16 = [&put](Uint16 v) {
    const Uint16 le = SDL_SwapLE16(v);
    put(&le, 2);
  };
  put("RIFF", 4);
  // The RIFF size counts only what follows this field: 44 - 8 = 36, plus the samples.
  u32(36 + dataBytes);
  put("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(channels);
  u32(rate);
  // Bytes per second: 44100 Hz stereo gives 44100 * 2 * 2 = 176400.
  u32(rate * channels * 2);
  u16(static_cast<Uint16>(channels * 2));
  u16(16);
  put("data", 4);
  u32(dataBytes);
  // Going through u16 keeps the samples little-endian, as WAV requires, on any machine.
  for (std::int16_t s : samples) u16(static_cast<Uint16>(s));
  return out;
}

class SdlMixerBackend final : public AudioBackend {
 public:
  SdlMixerBackend() {
    // Sized by what the mixer reports, which can differ from what was asked.
    channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)));
  }

  ~SdlMixerBackend() override {
    // Teardown runs opposite to opening: voices stop, chunks go while the mixer is still open,
    // then the device and SDL's audio close.
    Mix_HaltChannel(-1);
    for (auto& [serial, entry] : chunks_) Mix_FreeChunk(entry.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  std::string_view name() const override { return "sdl_mixer"; }

  // Returns 0 when there is no clip or it cannot start. A queued voice gets its id before its
  // chunk is made, so it can still fail later and then simply stops counting as playing.
  VoiceId Play(const VoiceDef& def) override {
    if (!def.clip) return 0;
    // A clip still being made on a worker (the music) starts once it is ready, so that a scene
    // load never waits for the synthesis; the voice exists and answers from now on.
    if (!def.clip->ready()) {
      const VoiceId id = NewVoiceId();
      pending_.push_back({id, def});
      return id;
    }
    return Start(def, NewVoiceId());
  }

  void Stop(VoiceId voice) override {
    // A voice is either queued or on a channel, never both, so removing it from the queue is
    // enough.
    if (ErasePending(voice)) return;
    if (const int ch = ChannelOf(voice); ch >= 0) {
      Mix_HaltChannel(ch);
      channels_[static_cast<std::size_t>(ch)] = {};
    }
  }

  void StopAll() override {
    // Without this, clips still being made would start after everything was stopped.
    pending_.clear();
    Mix_HaltChannel(-1);
    for (Channel& c : channels_) c = {};
  }

  bool IsPlaying(VoiceId voice) const override {
    for (const Pending& p : pending_)
      if (p.voice == voice) return true;
    return ChannelOf(voice) >= 0;
  }

  void SetMuted(VoiceId voice, bool muted) override {
    // A queued voice keeps the change in its stored definition, which Start copies to the channel.
    if (Pending* p = FindPending(voice)) p->def.muted = muted;
    if (const int ch = ChannelOf(voice); ch >= 0) {
      channels_[static_cast<std::size_t>(ch)].muted = muted;
      Apply(ch);
    }
  }

  void SetVolume(VoiceId voice, float volume) override {
    if (Pending* p = FindPending(voice)) p->def.volume = volume;
    if (const int ch = ChannelOf(voice); ch >= 0) {
      channels_[static_cast<std::size_t>(ch)].volume = volume;
      Apply(ch);
    }
  }

  void Update(float /*realSeconds*/) override {
    for (std::size_t i = 0; i < pending_.size();) {
      if (!pending_[i].def.clip->ready()) {
        ++i;
        continue;
      }
      // Copied out because the erase destroys the entry. The index stays put, since the next entry
      // slides into its place.
      const Pending p = pending_[i];
      pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
      Start(p.def, p.voice);
    }
    if (++frames_ < kSweepEveryFrames) return;
    frames_ = 0;
    // Let go of finished voices' clips, then of chunks whose clip nobody holds any more.
    for (std::size_t i = 0; i < channels_.size(); ++i)
      if (channels_[i].voice && !Mix_Playing(static_cast<int>(i))) channels_[i] = {};
    // Runs after the channels are cleared, so a clip last held by a finished voice loses its chunk
    // in this same sweep.
    for (auto it = chunks_.begin(); it != chunks_.end();) {
      if (it->second.clip.expired()) {
        Mix_FreeChunk(it->second.chunk);
        it = chunks_.erase(it);
      } else {
        ++it;
      }
    }
  }

 protected:
  void OnGroupVolumeChanged() override {
    // The mixer knows only the final volume of a channel, so a group change has to be worked into
    // each assigned channel again.
    for (std::size_t i = 0; i < channels_.size(); ++i)
      if (channels_[i].voice) Apply(static_cast<int>(i));
  }

 private:
  struct Channel {
    VoiceId voice = 0;
    AudioClipRef clip;  // kept alive while its chunk plays
    AudioGroup group = AudioGroup::Effects;
    float volume = 1;
    bool muted = false;
  };
  struct Pending {
    VoiceId voice = 0;
    VoiceDef def;
  };
  struct CachedChunk {
    // Weak, so the cache does not keep a clip alive; its expiry is the signal to free the chunk.
    std::weak_ptr<const AudioClip> clip;
    Mix_Chunk* chunk = nullptr;
  };

  VoiceId Start(const VoiceDef& def, VoiceId voice) {
    Mix_Chunk* chunk = ChunkFor(def.clip);
    if (!chunk) return 0;
    const int channel = FreeChannel();
    if (channel < 0) return 0;
    // The entry may still name a finished voice that no sweep has cleared; overwriting it drops
    // that voice's clip. It must be filled before Apply, which reads it.
    Channel& c = channels_[static_cast<std::size_t>(channel)];
    c.voice = voice;
    c.clip = def.clip;
    c.group = def.group;
    c.volume = def.volume;
    c.muted = def.muted;
    Apply(channel);  // volume before the first sample, so nothing pops at the old level
    if (Mix_PlayChannel(channel, chunk, def.loop ? -1 : 0) < 0) {
      log::Warn("audio: cannot play \"", def.clip->name(), "\": ", Mix_GetError());
      c = {};
      return 0;
    }
    return c.voice;
  }

  Pending* FindPending(VoiceId voice) {
    for (Pending& p : pending_)
      if (p.voice == voice) return &p;
    return nullptr;
  }

  bool ErasePending(VoiceId voice) {
    for (auto it = pending_.begin(); it != pending_.end(); ++it)
      if (it->voice == voice) {
        pending_.erase(it);
        return true;
      }
    return false;
  }

  Mix_Chunk* ChunkFor(const AudioClipRef& clip) {
    auto it = chunks_.find(clip->serial());
    if (it != chunks_.end()) return it->second.chunk;
    std::vector<Uint8> wav = WavImage(*clip);
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    // The 1 makes the mixer close `rw`, on failure too. The chunk has its own copy of the sound,
    // so `wav` may go when this returns.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
      log::Warn("audio: cannot load \"", clip->name(), "\": ", Mix_GetError());
      return nullptr;
    }
    chunks_.emplace(clip->serial(), CachedChunk{clip, chunk});
    return chunk;
  }

  // Nothing caps how many sounds overlap: when every channel is busy the mixer gets twice as many.
  int FreeChannel() {
    for (std::size_t i = 0; i < channels_.size(); ++i)
      if (!Mix_Playing(static_cast<int>(i))) return static_cast<int>(i);
    const int before = static_cast<int>(channels_.size());
    // With 32 channels busy this asks for 64 and hands out index 32, the first new one. If the
    // mixer gives no more, the voice is not started.
    const int now = Mix_AllocateChannels(before * 2);
    channels_.resize(static_cast<std::size_t>(now));
    return now > before ? before : -1;
  }

  int ChannelOf(VoiceId voice) const {
    if (!voice) return -1;
    // The entry outlives the sound until the next sweep, so the mixer is asked as well. Voice 0 is
    // refused above because it marks an empty entry.
    for (std::size_t i = 0; i < channels_.size(); ++i)
      if (channels_[i].voice == voice) return Mix_Playing(static_cast<int>(i)) ? static_cast<int>(i) : -1;
    return -1;
  }

  void Apply(int channel) const {
    const Channel& c = channels_[static_cast<std::size_t>(channel)];
    const float gain = EffectiveGain(c.group, c.volume, c.muted);
    // MIX_MAX_VOLUME is 128, so a gain of 0.5 becomes 64.
    Mix_Volume(channel, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
  }

  std::vector<Channel> channels_;
  std::vector<Pending> pending_;
  std::unordered_map<std::uint64_t, CachedChunk> chunks_;
  int frames_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenSdlMixer(std::string* error) {
  auto fail = [error](const char* what) -> std::unique_ptr<AudioBackend> {
    if (error) *error = std::string(what) + ": " + SDL_GetError();
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("SDL audio");
  if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, kChunkBytes) != 0) {
    // The reason is read before the subsystem is shut down, which could change SDL's error text.
    auto result = fail("Mix_OpenAudio");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return result;
  }
  // From here the backend owns the open device and the audio subsystem; its destructor closes
  // both.
  return std::make_unique<SdlMixerBackend>();
}

std::unique_ptr<AudioBackend> OpenMixerBackend() {
  std::string error;
  if (auto mixer = OpenSdlMixer(&error)) return mixer;
  log::Info("audio: no sound device (", error, "); playing silently");
  return std::make_unique<SilentAudioBackend>();
}

}  // namespace eng::platform
