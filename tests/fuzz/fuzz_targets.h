#pragma once
// The fuzzed entry points. Each takes any bytes and must return without a crash, a leak or
// undefined behaviour. libFuzzer drives them (fuzz_main.cpp, `scripts/fuzz`), and the plain suite
// feeds each one every kept input in tests/fuzz/corpus/<name>/ (tests/app/fuzz_corpus_test.cpp).

#include <cstddef>
#include <cstdint>

namespace wbfuzz {

using Entry = int (*)(const std::uint8_t* data, std::size_t size);

/// The bytes as the save file: open, load every key through SaveGameController, save, reload.
int SaveStore(const std::uint8_t* data, std::size_t size);
/// The bytes as a rig's JSON; a rig that loads is posed through every clip.
int Skeleton(const std::uint8_t* data, std::size_t size);
/// The bytes as the player's settings file (keys, pad buttons, volumes).
int InputConfig(const std::uint8_t* data, std::size_t size);
/// The bytes as the services settings file.
int ServicesConfig(const std::uint8_t* data, std::size_t size);
/// The bytes as a command line, arguments split at NUL bytes.
int CommandLine(const std::uint8_t* data, std::size_t size);

struct Target {
  const char* name;  // the folder under tests/fuzz/corpus/ and the fuzz program's suffix
  Entry entry;
};

inline constexpr Target kTargets[] = {
    {"save_store", SaveStore},
    {"skeleton", Skeleton},
    {"input_config", InputConfig},
    {"services_config", ServicesConfig},
    {"command_line", CommandLine},
};

}  // namespace wbfuzz
