// Checks FormatNumber on every finite single against the reference, in
// parallel. Each magnitude is worked out once and checked with both signs.
// Exit status 0 only when no text differs. Run with `make check-exhaustive`.
#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "console/number_text.hpp"
#include "tests/format_oracle.hpp"

namespace {

using partseek::testing::FormatPaths;
using partseek::testing::NumberText;

// Magnitudes 0 to the largest single; above it are infinity and the NaNs.
constexpr std::uint64_t kMagnitudeEnd = 0x7f80'0000;
// Set on a magnitude's bits, this gives the same value with a minus: 0 becomes 0x80000000, which
// is minus zero.
constexpr std::uint32_t kSignBit = 0x8000'0000;
// 0x7f800000 / 2^20 is 2040, so the range splits into 2040 whole chunks.
constexpr std::uint64_t kChunk = 1 << 20;  // magnitudes a thread takes at a time
// Limits both what each thread keeps and what the final report prints.
constexpr std::size_t kKeptMismatches = 10;
constexpr auto kProgressInterval = std::chrono::seconds(10);

struct Mismatch {
  std::uint32_t bits;
  std::string actual;
  std::string expected;
};

// Workers merge into this under `lock`; the main thread reads it without the lock, which holds
// only because it has joined them first.
struct Results {
  std::mutex lock;
  std::uint64_t mismatchCount = 0;
  std::vector<Mismatch> mismatches;  // the first few each thread met
  FormatPaths paths;
};

// Counts every difference but stores texts only while `kept` has room, so a formatter wrong
// everywhere doesn't fill memory.
void Compare(std::uint32_t bits, const NumberText& expected, std::uint64_t& count,
             std::vector<Mismatch>& kept) {
  const std::string actual = partseek::FormatNumber(std::bit_cast<float>(bits));
  if (actual == expected.View()) return;
  ++count;
  if (kept.size() < kKeptMismatches) kept.push_back({bits, actual, std::string(expected.View())});
}

void Work(std::atomic<std::uint64_t>& next, std::atomic<std::uint64_t>& done, Results& results) {
  FormatPaths paths;
  std::uint64_t count = 0;
  std::vector<Mismatch> kept;
  for (;;) {
    // The atomic add hands each chunk to exactly one thread. Each thread's last add goes past the
    // end, which 64 bits hold without wrapping.
    const std::uint64_t begin = next.fetch_add(kChunk);
    if (begin >= kMagnitudeEnd) break;
    const std::uint64_t end = std::min(begin + kChunk, kMagnitudeEnd);
    for (std::uint64_t magnitude = begin; magnitude < end; ++magnitude) {
      const auto bits = static_cast<std::uint32_t>(magnitude);
      // One reference call serves both signs, so `paths` counts a magnitude once, not twice.
      const auto texts = partseek::testing::ReferenceFormatBothSigns(bits, &paths);
      Compare(bits, texts.positive, count, kept);
      Compare(bits | kSignBit, texts.negative, count, kept);
    }
    // Added only after the chunk is compared. The sizes sum to exactly kMagnitudeEnd, the value
    // that ends the wait in main.
    done.fetch_add(end - begin);
  }
  // Totals are gathered locally and merged once per thread, so the lock is never taken inside the
  // loop.
  const std::lock_guard<std::mutex> guard(results.lock);
  results.mismatchCount += count;
  results.mismatches.insert(results.mismatches.end(), kept.begin(), kept.end());
  results.paths.Add(paths);
}

void PrintPaths(const FormatPaths& paths) {
  std::printf("branches taken, per magnitude:\n");
  for (const FormatPaths::Branch& branch : paths.Branches()) {
    std::printf("  %-40s %llu\n", branch.name, static_cast<unsigned long long>(branch.count));
  }
}

}  // namespace

int main() {
  // hardware_concurrency may return 0 when the number is unknown; at least one worker must run or
  // `done` would never advance.
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  const auto start = std::chrono::steady_clock::now();
  std::printf("checking %llu finite singles (both signs) on %u threads\n",
              static_cast<unsigned long long>(2 * kMagnitudeEnd), threads);
  std::fflush(stdout);

  std::atomic<std::uint64_t> next{0};
  std::atomic<std::uint64_t> done{0};
  Results results;
  std::vector<std::thread> workers;
  for (unsigned i = 0; i < threads; ++i) {
    // std::thread copies its arguments, so std::ref is needed for all workers to share these
    // objects.
    workers.emplace_back(Work, std::ref(next), std::ref(done), std::ref(results));
  }

  // Progress while the workers run; the main thread only watches.
  auto lastReport = start;
  while (done.load() < kMagnitudeEnd) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto now = std::chrono::steady_clock::now();
    if (now - lastReport >= kProgressInterval) {
      lastReport = now;
      std::printf("  %5.1f%% after %.0f s\n",
                  100.0 * static_cast<double>(done.load()) / kMagnitudeEnd,
                  std::chrono::duration<double>(now - start).count());
      std::fflush(stdout);
    }
  }
  // `done` can be complete while workers are still merging, so the results may be read only after
  // these joins.
  for (auto& worker : workers) worker.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  PrintPaths(results.paths);
  // Threads merge in the order they finish; sorting by bits puts positives before negatives, each
  // by rising magnitude.
  std::sort(results.mismatches.begin(), results.mismatches.end(),
            [](const Mismatch& a, const Mismatch& b) { return a.bits < b.bits; });
  std::printf("mismatches: %llu\n", static_cast<unsigned long long>(results.mismatchCount));
  for (std::size_t i = 0; i < results.mismatches.size() && i < kKeptMismatches; ++i) {
    const Mismatch& m = results.mismatches[i];
    std::printf("  0x%08x: FormatNumber \"%s\", reference \"%s\"\n", static_cast<unsigned>(m.bits),
                m.actual.c_str(), m.expected.c_str());
  }
  std::printf("elapsed: %.1f s on %u threads\n", seconds, threads);
  // Uses the full count, not the shortened list.
  return results.mismatchCount == 0 ? 0 : 1;
}
