#pragma once
// WB_ALLOC_TRACE=1: the call stacks of the allocations made between Start and Stop, most
// frequent first, on stderr (a tool for hunting them down; the timings of such a run mean
// nothing). Include after allocation_counter.h. Resolve the +0x offsets with addr2line.

#include <execinfo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

namespace bench {

struct AllocationTrace {
  static constexpr int kDepth = 12;
  struct Stack {
    void* frames[kDepth];
    int depth;
    bool operator<(const Stack& o) const {
      return std::lexicographical_compare(frames, frames + depth, o.frames, o.frames + o.depth);
    }
  };
  static inline std::map<Stack, long>* counts = nullptr;
  static inline bool inside = false;
  static void Hook(std::size_t) {
    if (inside) return;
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
    for (std::size_t i = 0; i < top.size() && i < 12; ++i) {
      std::fprintf(stderr, "--- %.3f allocations/frame\n", static_cast<double>(top[i].first) / static_cast<double>(frames));
      backtrace_symbols_fd(top[i].second.frames, top[i].second.depth, 2);
    }
    delete counts;
    counts = nullptr;
  }
};

}  // namespace bench
