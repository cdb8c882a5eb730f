// Expansion through tputs into a string.
#include "host/capability.hpp"

#include <cstddef>

// Last: term.h defines macros with short names (lines, columns, bell, ...).
#include <curses.h>
#include <term.h>

namespace partseek::host {

namespace {

// tputs hands out one byte at a time to a plain function, which must not
// throw through the library: it fills a fixed buffer.
char expansion[512];
std::size_t expansionLength = 0;

int AppendToExpansion(int byte) {
  if (expansionLength < sizeof expansion) expansion[expansionLength++] = static_cast<char>(byte);
  return byte;
}

}  // namespace

bool Present(const char* capability) {
  return capability != nullptr && capability != reinterpret_cast<const char*>(-1) &&
         *capability != '\0';
}

std::string Expanded(const char* capability) {
  if (!Present(capability)) return {};
  expansionLength = 0;
  tputs(capability, 1, AppendToExpansion);
  return std::string(expansion, expansionLength);
}

std::string Capability(const char* name) { return Expanded(tigetstr(name)); }

}  // namespace partseek::host
