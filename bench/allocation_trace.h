#pragma once
// WB_ALLOC_TRACE=1: the call stacks of the allocations made between Start and Stop, most
// frequent first, on stderr (a tool for hunting them down; the timings of such a run mean
// nothing). WB_ALLOC_TRACE_TOP=N prints N stacks (default 12). Include after
// allocation_counter.h. Resolve the +0x offsets with addr2line.

#include <execinfo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

namespace bench {

struct AllocationTrace {
  static constexpr int kDepth = 20;
  struct Stack {
    void* frames[kDepth];
    int depth;
    bool operator<(const Stack& o) const {
      return std::lexicographical_compare(frames, frames + depth, o.frames, o.frames + o.depth);
    }
  };
  static inline std::map<Stack, long>* counts = nullptr;
  static inline bool inside = false;
  /// Set while work that the counters leave out runs (the bot thinking between frames).
  static inline bool paused = false;
  static void Hook(std::size_t) {
    if (inside || paused) return;
    inside = true;
    Stack s{};
    s.depth = backtrace(s.frames, kDepth);
    ++(*counts)[s];
    inside = false;
  }
  static void Start() {
    if (!std::getenv("WB_ALLOC_TRACE")) return;
    inside = true;
    counts = new std::map<Stack, long>();
    void* warm[2];
    backtrace(warm, 2);  // loads what backtrace needs before the hook is on
    inside = false;
    g_allocation_hook = &Hook;
  }
  static void Stop(long long frames) {
    if (!counts) return;
    g_allocation_hook = nullptr;
    std::vector<std::pair<long, Stack>> top;
    for (const auto& [stack, n] : *counts) top.emplace_back(n, stack);
    std::sort(top.begin(), top.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    const char* shown = std::getenv("WB_ALLOC_TRACE_TOP");
    const std::size_t limit = shown ? std::strtoul(shown, nullptr, 10) : 12;
    for (std::size_t i = 0; i < top.size() && i < limit; ++i) {
      std::fprintf(stderr, "--- %.3f allocations/frame\n", static_cast<double>(top[i].first) / static_cast<double>(frames));
      backtrace_symbols_fd(top[i].second.frames, top[i].second.depth, 2);
    }
    delete counts;
    counts = nullptr;
  }
};

}  // namespace bench
