#include "engine/audio/audio_clip.h"

#include <atomic>
#include <cassert>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>

#if defined(__linux__)
#include <malloc.h>
#include <sys/resource.h>
#endif

namespace eng {
namespace {

std::atomic<std::uint64_t> g_nextSerial{1};
std::atomic<bool> g_onFirstRead{false};

// Rendering a music loop needs several times its finished size in float buffers; three at once
// took the game's start-up past 120 MB resident. Workers take turns by ticket, oldest first.
std::mutex g_renderMutex;
std::condition_variable g_renderTurn;
std::uint64_t g_nextTicket = 0, g_nowServing = 0;

std::vector<std::int16_t> Convert(std::span<const float> samples) {
  std::vector<std::int16_t> out(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) out[i] = AudioClip::ToInt16(samples[i]);
  return out;
}

void NextTurn() {
#if defined(__linux__)
  // The render's float buffers came from this worker's own malloc arena, which keeps them after
  // they are freed (tens of MB for the game's lifetime); hand them back to the system.
  malloc_trim(0);
#endif
  {
    const std::lock_guard lock(g_renderMutex);
    ++g_nowServing;
  }
  g_renderTurn.notify_all();
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::size_t frames)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), frames_(frames),
      serial_(g_nextSerial.fetch_add(1)) {
  assert((channels == 1 || channels == 2) && sampleRate > 0);
}

AudioClip::~AudioClip() {
  if (dropped_) dropped_->store(true);
  // The worker writes into nothing of ours, but let it end; a clip never read is never rendered.
  if (pending_.valid() && pending_.wait_for(std::chrono::seconds(0)) != std::future_status::deferred)
    pending_.wait();
}

std::int16_t AudioClip::ToInt16(float sample) {
  const float scaled = std::round(sample * 32767.0f);
  if (!(scaled > -32768.0f)) return -32768;  // also catches NaN
  if (scaled > 32767.0f) return 32767;
  return static_cast<std::int16_t>(scaled);
}

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, int channels, std::span<const float> samples,
                                                int sampleRate) {
  return FromInt16(std::move(name), channels, Convert(samples), sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::FromInt16(std::string name, int channels, std::vector<std::int16_t> samples,
                                                int sampleRate) {
  const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
  auto clip = std::make_shared<AudioClip>(std::move(name), channels, sampleRate, frames);
  samples.resize(frames * static_cast<std::size_t>(channels));
  clip->pcm_ = std::move(samples);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Deferred(std::string name, int channels, std::size_t frames,
                                               std::function<std::vector<float>()> render, int sampleRate) {
  auto clip = std::make_shared<AudioClip>(std::move(name), channels, sampleRate, frames);
  const std::size_t count = frames * static_cast<std::size_t>(channels);
  clip->ready_ = false;
  if (g_onFirstRead.load()) {
    clip->pending_ = std::async(std::launch::deferred, [render = std::move(render), count] {
      std::vector<float> samples = render();
      samples.resize(count, 0.0f);
      return Convert(samples);
    });
    return clip;
  }
  std::uint64_t ticket = 0;
  {
    const std::lock_guard lock(g_renderMutex);
    ticket = g_nextTicket++;
  }
  clip->dropped_ = std::make_shared<std::atomic<bool>>(false);
  clip->pending_ = std::async(std::launch::async, [render = std::move(render), count, ticket,
                                                   dropped = clip->dropped_] {
#if defined(__linux__)
    // Linux nice is per thread: the game's own thread keeps the core while this one renders.
    (void)setpriority(PRIO_PROCESS, 0, 10);
#endif
    {
      std::unique_lock lock(g_renderMutex);
      g_renderTurn.wait(lock, [ticket] { return g_nowServing == ticket; });
    }
    std::vector<std::int16_t> pcm;
    if (dropped->load()) {
      NextTurn();
      return pcm;
    }
    try {
      std::vector<float> samples = render();
      samples.resize(count, 0.0f);
      pcm = Convert(samples);
    } catch (...) {
      NextTurn();
      throw;
    }
    NextTurn();
    return pcm;
  });
  return clip;
}

void AudioClip::RenderDeferredOnFirstRead(bool on) { g_onFirstRead.store(on); }
bool AudioClip::RendersDeferredOnFirstRead() { return g_onFirstRead.load(); }

bool AudioClip::ready() const {
  if (ready_) return true;
  return pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::span<const std::int16_t> AudioClip::samples() const {
  if (!ready_) {
    pcm_ = pending_.get();
    ready_ = true;
  }
  return pcm_;
}

}  // namespace eng
