#pragma once
// AudioClip: a sound held in memory as 16-bit PCM, mono or interleaved stereo, 44100 Hz.
//
// Clips are shared (std::shared_ptr<const AudioClip>): the bank that made them, the sources that
// play them and the backend's voices each keep one alive. A deferred clip knows its length at once
// and gets its samples from a worker thread; the first read of the samples waits for them.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  /// From float samples in [-1, 1] (interleaved when stereo); clamped and rounded to 16 bits.
  static std::shared_ptr<AudioClip> FromFloat(std::string name, int channels, std::span<const float> samples,
                                              int sampleRate = kSampleRate);
  /// From 16-bit samples (interleaved when stereo).
  static std::shared_ptr<AudioClip> FromInt16(std::string name, int channels, std::vector<std::int16_t> samples,
                                              int sampleRate = kSampleRate);
  /// A clip of `frames` frames whose float samples `render` makes on a worker thread, started now.
  /// `render` must return frames x channels samples. Deferred clips render one at a time, in the
  /// order they were asked for, so the working buffers of long clips never pile up.
  static std::shared_ptr<AudioClip> Deferred(std::string name, int channels, std::size_t frames,
                                             std::function<std::vector<float>()> render,
                                             int sampleRate = kSampleRate);

  /// When on, deferred clips made from now on render on the first read of their samples, on the
  /// reading thread, instead of on a worker at once: a run whose audio is silent never reads
  /// them, so never spends the time or the memory.
  static void RenderDeferredOnFirstRead(bool on);
  static bool RendersDeferredOnFirstRead();

  AudioClip(std::string name, int channels, int sampleRate, std::size_t frames);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  /// 1 (mono) or 2 (stereo).
  int channels() const { return channels_; }
  /// Frames per second (44100).
  int sampleRate() const { return sampleRate_; }
  /// Sample frames (one sample per channel each).
  std::size_t frames() const { return frames_; }
  /// Length in seconds.
  float length() const { return static_cast<float>(static_cast<double>(frames_) / sampleRate_); }
  /// A number unique to this clip in the process (backends key their caches with it).
  std::uint64_t serial() const { return serial_; }

  /// True when the samples can be read without waiting for a worker.
  bool ready() const;
  /// The interleaved 16-bit samples; waits for a deferred clip's worker. Game thread only.
  std::span<const std::int16_t> samples() const;

  /// Float to 16 bits, clamped to the 16-bit range.
  static std::int16_t ToInt16(float sample);

 private:
  std::string name_;
  int channels_;
  int sampleRate_;
  std::size_t frames_;
  std::uint64_t serial_;
  mutable std::vector<std::int16_t> pcm_;
  mutable std::future<std::vector<std::int16_t>> pending_;
  mutable bool ready_ = true;
  // Set when the clip goes before its turn to render came: the worker then skips the work.
  std::shared_ptr<std::atomic<bool>> dropped_;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace eng
