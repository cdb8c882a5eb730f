// What partseek-find --help writes.
#pragma once

#include <string_view>

namespace partseek::find {

std::string_view HelpText();

}  // namespace partseek::find
