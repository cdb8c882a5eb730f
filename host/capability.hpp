// Terminal description strings as bytes to write: looked up by name, their
// padding worked out, for output written beside the curses library's own.
// Needs a loaded terminal description.
#pragma once

#include <string>

namespace partseek::host {

// The capability is in the description and not empty.
bool Present(const char* capability);

// What the string sends, padding worked out ("$<2>" and the like removed
// or turned into the terminal's pad characters); empty when absent.
std::string Expanded(const char* capability);

// Expanded(tigetstr(name)).
std::string Capability(const char* name);

}  // namespace partseek::host
