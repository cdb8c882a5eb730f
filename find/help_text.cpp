// The help: the synopsis, the options, the notation, the series and the
// exit statuses, in the words of the manual page.
#include "find/help_text.hpp"

#include <string>

#include "find/command_line.hpp"

namespace partseek::find {

// The text is put together on the first call and kept for the rest of the run, so every call
// returns a view of the same characters. main writes it to standard output and exits with 0 before
// it would build a Finder, so the help needs no series file.
std::string_view HelpText() {
  // UsageLine() supplies the synopsis, the same one main prints after a usage error, so the two
  // cannot drift apart. The literal's first line break ends that line and the second leaves a
  // blank one; its last line break ends the output, as main adds none. The rest repeats by hand
  // what other code decides: the defaults of DefaultSeries, the limits of IecRange, main's exit
  // statuses. A change there needs one here. Quotes and backslashes stand as typed, but a closing
  // parenthesis followed directly by a double quote would end the literal.
  static const std::string text = std::string(UsageLine()) + R"(

Finds the standard resistor, potentiometer or capacitor value nearest each
VALUE, with the neighbours below and above and their errors. Without a
VALUE, reads values from standard input, one a line. With --combine, finds
the combination of resistors nearest each VALUE instead; with --divider,
the pair of resistors nearest a ratio.

Options:
  -s, --series SERIES  answer from this series (repeatable):
                         E3 E6 E12 E24 E48 E96 E192   the IEC 60063 series
                         1% 5% 10% pot cap            partseek's own series
                       default: E96, E24 and E12 for a resistance,
                       cap for a capacitance
  -c, --capacitance    every value is a capacitance in farads
  -q, --quiet          print only the standard value, in ohms or farads;
                       with --combine the topology and its parts, with
                       --divider the top and the bottom
      --json           print one JSON object a line
      --combine N      the combination of at most N (2 or 3) resistors of each
                       series nearest each VALUE: one part, parts in series
                       or in parallel, or one in series or in parallel with
                       a pair; fewer parts win a tie, then the smaller largest
      --divider RATIO  the top and bottom resistors of each series whose
                       bottom / (top + bottom) is nearest RATIO, a number
                       between 0 and 1 or VIN:VOUT (12:3.3, 5V:3V3)
      --total-min VALUE, --total-max VALUE
                       the bounds of top + bottom (default 1k and 1M); of
                       pairs as near the ratio, the total nearest the middle
                       of the bounds wins
  -h, --help           print this help
  -V, --version        print the version

Values: 4700  4.7e3  4.7k  4k7  4R7  R47  2M2  100n  4n7  4.7uF  10p  4.7 kOhm
  A value ending in F, or with p, n or u and no unit, is a capacitance;
  anything else is a resistance in ohms. Use a point for the decimal mark.

Ranges: resistances from 1 ohm to 22.1 Mohm, capacitances from 1 pF to 10 mF;
  partseek's own series keep partseek's bounds.

Exit status: 0 when every value was answered, 1 when a value or the value
of an option was refused or a series file could not be read, 2 for a wrong
option.
)";
  // The view stays valid after the return because the string is static.
  return text;
}

}  // namespace partseek::find
