// What the tests' helpers do over and over while another process works: wait
// until something holds, checking again and again with a bound, never for a
// fixed time; and read back a whole file that something else wrote.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace partseek::testing {

using namespace std::chrono_literals;

// How long a wait lasts at the most, and how often it looks, unless a
// caller says otherwise: long enough for a loaded machine, short enough
// that a failing test ends.
inline constexpr std::chrono::milliseconds kWaitBound = 10s;
inline constexpr std::chrono::milliseconds kPollInterval = 10ms;

// Checks `condition` every `interval` until it holds, at least once even for
// a bound of zero. Fails with "waiting for <what> timed out after <bound>"
// when `bound` has passed with the condition still false. An interval of
// zero suits a condition that waits by itself (a read with a timeout). A
// caller that states its own failure can leave `what` out.
inline ::testing::AssertionResult PollUntil(const std::function<bool()>& condition,
                                            std::string_view what = "the condition",
                                            std::chrono::milliseconds bound = kWaitBound,
                                            std::chrono::milliseconds interval = kPollInterval) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  for (;;) {
    if (condition()) return ::testing::AssertionSuccess();
    if (std::chrono::steady_clock::now() >= deadline) {
      return ::testing::AssertionFailure()
             << "waiting for " << what << " timed out after " << bound.count() << " ms";
    }
    std::this_thread::sleep_for(interval);
  }
}

// The whole file, byte for byte; nothing when it cannot be opened (not
// there yet, for a file another process writes).
inline std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace partseek::testing
