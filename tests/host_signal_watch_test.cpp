// The signal watch: each watched signal sets its flag and wakes the wait
// through the pipe, a signal ignored at the start stays ignored, and Restore
// puts the previous handlers back.
#include <gtest/gtest.h>
#include <poll.h>

#include <csignal>
#include <iterator>

#include "host/signal_watch.hpp"

namespace partseek::host {
namespace {

bool Woken(const SignalWatch& watch) {
  pollfd wake{watch.wakeFd(), POLLIN, 0};
  return poll(&wake, 1, 0) == 1;
}

void (*HandlerOf(int signal))(int) {
  struct sigaction current {};
  sigaction(signal, nullptr, &current);
  return current.sa_handler;
}

TEST(SignalWatch, EachSignalSetsItsFlagAndWakesTheWait) {
  struct Case {
    int signal;
    bool (SignalWatch::*take)();
  };
  const Case cases[] = {{SIGINT, &SignalWatch::TakeInterrupt},
                        {SIGWINCH, &SignalWatch::TakeResize},
                        {SIGCONT, &SignalWatch::TakeContinue}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.signal);
    signal(c.signal, SIG_DFL);  // the test runner may have started with it ignored
    SignalWatch watch;
    EXPECT_FALSE(Woken(watch));
    EXPECT_FALSE((watch.*c.take)());
    raise(c.signal);
    EXPECT_TRUE(Woken(watch));
    watch.DrainWake();
    EXPECT_FALSE(Woken(watch));
    EXPECT_TRUE((watch.*c.take)());
    EXPECT_FALSE((watch.*c.take)());  // taken once
    EXPECT_EQ(watch.ending(), 0);
  }
}

TEST(SignalWatch, TheFirstEndingSignalIsKept) {
  signal(SIGHUP, SIG_DFL);
  signal(SIGTERM, SIG_DFL);
  SignalWatch watch;
  raise(SIGHUP);
  raise(SIGTERM);
  EXPECT_TRUE(Woken(watch));
  EXPECT_EQ(watch.ending(), SIGHUP);
  EXPECT_FALSE(watch.TakeInterrupt());
}

TEST(SignalWatch, IgnoredSignalStaysIgnored) {
  signal(SIGHUP, SIG_IGN);
  {
    SignalWatch watch;
    EXPECT_EQ(HandlerOf(SIGHUP), SIG_IGN);
    raise(SIGHUP);
    EXPECT_EQ(watch.ending(), 0);
    EXPECT_FALSE(Woken(watch));
  }
  EXPECT_EQ(HandlerOf(SIGHUP), SIG_IGN);
  signal(SIGHUP, SIG_DFL);
}

TEST(SignalWatch, RestorePutsThePreviousHandlersBack) {
  const int signals[] = {SIGINT, SIGWINCH, SIGCONT, SIGTERM, SIGHUP, SIGQUIT};
  void (*before[std::size(signals)])(int);
  for (std::size_t i = 0; i < std::size(signals); ++i) before[i] = HandlerOf(signals[i]);
  SignalWatch watch;
  for (std::size_t i = 0; i < std::size(signals); ++i) {
    if (before[i] != SIG_IGN) {
      EXPECT_NE(HandlerOf(signals[i]), before[i]) << signals[i];
    }
  }
  watch.Restore();
  for (std::size_t i = 0; i < std::size(signals); ++i) {
    EXPECT_EQ(HandlerOf(signals[i]), before[i]) << signals[i];
  }
  watch.Restore();  // idempotent
  EXPECT_EQ(watch.wakeFd(), -1);
}

}  // namespace
}  // namespace partseek::host
