// The bytes of the stock list --stock names: a regular file, or with "-"
// all of standard input, which may be a pipe. A name that is no regular
// file (a directory, a FIFO, a device) is refused before it is opened, and
// the descriptor is checked again once open, without waiting on it.
#pragma once

#include <string>

namespace partseek::find {

// Throws std::runtime_error whose text is the whole message without the
// program's name: "parts.txt: No such file or directory", "parts: not a
// regular file", "standard input: ..." for a failed read of it.
std::string ReadStockFile(const std::string& name);

}  // namespace partseek::find
