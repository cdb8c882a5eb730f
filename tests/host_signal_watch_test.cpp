// The signal watch: each watched signal sets its flag and wakes the wait
// through the pipe, a continue cancels a stop request not acted on yet, a
// signal ignored at the start stays ignored, and Restore puts the previous
// handlers back. (What the ending signals do is seen from a child process,
// in the terminal session's tests.)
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
    EXPECT_FALSE(watch.stopRequested());
  }
}

TEST(SignalWatch, AContinueCancelsAStopNotMadeYet) {
  signal(SIGTSTP, SIG_DFL);
  signal(SIGCONT, SIG_DFL);
  SignalWatch watch;
  raise(SIGTSTP);  // caught: the process goes on
  EXPECT_TRUE(Woken(watch));
  EXPECT_TRUE(watch.stopRequested());
  raise(SIGCONT);
  EXPECT_FALSE(watch.stopRequested());
  EXPECT_TRUE(watch.TakeContinue());
  // Nothing is requested any more, so this does not stop the test.
  watch.StopAsRequested();
  EXPECT_FALSE(watch.stopRequested());
}

TEST(SignalWatch, IgnoredSignalStaysIgnored) {
  signal(SIGHUP, SIG_IGN);
  {
    SignalWatch watch;
    EXPECT_EQ(HandlerOf(SIGHUP), SIG_IGN);
    raise(SIGHUP);  // would end the test if it were not ignored
    EXPECT_FALSE(Woken(watch));
  }
  EXPECT_EQ(HandlerOf(SIGHUP), SIG_IGN);
  signal(SIGHUP, SIG_DFL);
}

TEST(SignalWatch, RestorePutsThePreviousHandlersBack) {
  const int signals[] = {SIGINT,  SIGWINCH, SIGCONT, SIGTSTP, SIGTERM, SIGHUP,   SIGQUIT, SIGUSR1,
                         SIGALRM, SIGPIPE,  SIGXFSZ, SIGSEGV, SIGABRT, SIGRTMIN, SIGRTMAX};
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
