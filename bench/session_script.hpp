// The scripted session the byte, CPU and memory tools drive: the title
// screen, an invalid menu choice, one lookup in each series and the end.
// Each step is the keys typed and, where the screen has a fixed text, the
// text that shows the step is drawn; the rest is known by a quiet period.
#pragma once

#include <string>
#include <vector>

#include "pty_session.hpp"

namespace bench {

struct Step {
  std::string keys;
  std::string needle;
  std::string label;
  bool echo = false;  // a typed glyph, echoed on the line
};

inline void AddTyped(std::vector<Step>& steps, const std::string& text) {
  for (char glyph : text)
    steps.push_back({std::string(1, glyph), std::string(1, glyph), "key", true});
}

inline void AddLookup(std::vector<Step>& steps, const std::string& choice,
                      const std::vector<std::string>& replies) {
  AddTyped(steps, choice);
  steps.push_back({"\r", "", "question " + choice});
  for (size_t i = 0; i < replies.size(); ++i) {
    AddTyped(steps, replies[i]);
    const bool last = i + 1 == replies.size();
    steps.push_back({"\r", last ? "return to the MAIN MENU." : "",
                     last ? "result " + choice : "unit " + choice});
  }
  steps.push_back({"\r", "MAIN MENU then", "main menu"});
}

inline std::vector<Step> SessionSteps() {
  std::vector<Step> steps;
  steps.push_back({"", "continue.", "title"});
  steps.push_back({"\r", "MAIN MENU then", "main menu"});
  AddTyped(steps, "7");
  steps.push_back({"\r", "return to the MAIN MENU.", "invalid selection"});
  steps.push_back({"\r", "MAIN MENU then", "main menu"});
  AddLookup(steps, "1", {"4700"});
  AddLookup(steps, "2", {"5000"});
  AddLookup(steps, "3", {"5200"});
  AddLookup(steps, "4", {"30000"});
  AddLookup(steps, "5", {"u", "4.5"});
  AddTyped(steps, "6");
  return steps;
}

// Runs the steps and gives the bytes each one wrote; the child is left at
// the menu with "6" typed, for the caller to end with Enter.
inline std::vector<size_t> RunSteps(const PtyChild& child, const std::vector<Step>& steps,
                                    int quiet_ms, int bound_ms) {
  std::vector<size_t> bytes;
  for (const Step& step : steps) {
    if (!step.keys.empty()) Send(child.fd, step.keys);
    bytes.push_back(ReadFrame(child.fd, step.needle, quiet_ms, bound_ms).size());
  }
  return bytes;
}

}  // namespace bench
