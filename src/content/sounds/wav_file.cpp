/*
 * Serializes a clip's samples as a 44-byte header followed by the sample data. The two helpers
 * emit each number low byte first, so the bytes come out the same on a host of either byte order.
 */
#include "content/sounds/wav_file.h"

#include <cstdint>
#include <fstream>

namespace content {
namespace {

void Put32(std::ofstream& out, std::uint32_t v) {
  const char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                     static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
  out.write(b, 4);
}

void Put16(std::ofstream& out, std::uint16_t v) {
  const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
  out.write(b, 2);
}

}  // namespace

bool WriteWav(const std::string& path, const eng::AudioClip& clip) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  const auto samples = clip.samples();
  const auto channels = static_cast<std::uint16_t>(clip.channels());
  const auto rate = static_cast<std::uint32_t>(clip.sampleRate());
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // Counts the bytes after this field: 200 samples take 400 bytes, so 436 is written.
  Put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, channels);
  Put32(out, rate);
  Put32(out, rate * channels * 2u);
  Put16(out, static_cast<std::uint16_t>(channels * 2u));
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, dataBytes);
  // The cast keeps the bit pattern, so -1 goes out as FF FF.
  for (std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
  return static_cast<bool>(out);
}

}  // namespace content
