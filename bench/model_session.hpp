// The scripted session run on the screen model in this process, with the
// least bytes of each step counted on the screen as it stands when the
// program waits for the next step's keys, and at the end.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/program.hpp"
#include "least_bytes.hpp"
#include "session_script.hpp"
#include "tests/program_run.hpp"

namespace bench {

struct LeastSession {
  std::vector<std::size_t> steps;  // one count per step
  std::size_t end = 0;             // after `end_keys`, to the program's end
};

inline LeastSession CountLeastBytes(const std::vector<Step>& steps, const std::string& end_keys) {
  partseek::testing::ProgramRun run;
  // The first step's screen comes before any key: the program shows it and
  // waits, so each later step's keys are the burst typed at that wait.
  for (std::size_t i = 1; i < steps.size(); ++i) run.keyboard.Type(steps[i].keys);
  run.keyboard.Type(end_keys);
  const partseek::ProgramEnd end = run.Start();
  if (end.status != 0)
    throw std::runtime_error("the session ended with status " + std::to_string(end.status));
  if (run.keyboard.waits().size() != steps.size())
    throw std::runtime_error("the session ended early");

  LeastSession session;
  LeastBytes least;
  for (const partseek::TextScreen& screen : run.keyboard.waits())
    session.steps.push_back(least.Update(screen));
  session.end = least.Update(run.screen);
  return session;
}

}  // namespace bench
