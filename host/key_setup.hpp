// What the key decoder is told about this terminal: the key sequences its
// description names, and the keys of the bytes from 0x80 when the locale's
// character set is a single-byte one.
#pragma once

#include "host/key_decoder.hpp"
#include "host/locale_charset.hpp"

namespace partseek::host {

// `fromDescription`: a terminal description is loaded (a started curses
// screen), and its key sequences come first. `charset`: the locale's, as
// ReadLocaleCharset gives it.
KeyDecoderSetup TerminalKeySetup(bool fromDescription, const LocaleCharset& charset);

}  // namespace partseek::host
