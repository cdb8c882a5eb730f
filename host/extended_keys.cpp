// Lookup of the extended key codes by terminfo capability name.
#include "host/extended_keys.hpp"

#include <string_view>

// Last: term.h defines macros with short names (lines, columns, bell, ...).
#include <curses.h>
#include <term.h>

namespace partseek::host {

namespace {

struct NamedKey {
  const char* capability;
  Key key;
};

// The xterm names of the keys with Ctrl held (modifier 5).
constexpr NamedKey kNamedKeys[] = {
    {"kLFT5", Key::kCtrlLeft}, {"kRIT5", Key::kCtrlRight},  {"kHOM5", Key::kCtrlHome},
    {"kEND5", Key::kCtrlEnd},  {"kPRV5", Key::kCtrlPageUp}, {"kNXT5", Key::kCtrlPageDown},
};

}  // namespace

ExtendedKeyCodes LookUpExtendedKeys() {
  ExtendedKeyCodes codes;
  for (const NamedKey& named : kNamedKeys) {
    const char* sequence = tigetstr(named.capability);
    if (sequence == nullptr || sequence == reinterpret_cast<const char*>(-1)) continue;
    const int code = key_defined(sequence);
    if (code > 0) codes.push_back({code, named.key});
  }
  return codes;
}

}  // namespace partseek::host
