// The help: the synopsis, what the program does, the options from the
// option table, the notation, the ranges and the exit statuses, in the
// words of the manual page.
#include "find/help_text.hpp"

#include <string>

#include "find/command_line.hpp"
#include "find/option_table.hpp"

namespace partseek::find {

namespace {

// Where an option's help starts, beside its name or below it.
constexpr std::size_t kHelpColumn = 23;

constexpr std::string_view kDescription = R"(
Finds the standard resistor, potentiometer or capacitor value nearest each
VALUE, with the neighbours below and above and their errors. With --combine,
finds the combination of resistors or capacitors nearest each VALUE instead;
with --divider, the pair of resistors nearest a ratio; with --feedback, the
pair that sets a regulator's output. With --stock, the answers come from the
parts of a list instead of the series. Every answer shows its tolerance and
the range its value lies in at the worst; with --marking, also how its parts
are marked. With --decode, reads colour bands, SMD codes and capacitor codes
back into their values.

Without a VALUE, or where a VALUE is -, reads values from standard input,
one a line; blank lines and lines starting with # are skipped. With -q or
--json every other line gets one answer line for each series (with -n N, N
lines for a combination), a refused one included: an empty line with -q, an
object with "input", "series" and "error" with --json.
)";

constexpr std::string_view kNotation = R"(
Values: 4700  4.7e3  4.7k  4k7  4R7  R47  2r7  2M2  1MEG  100n  4n7  100NF
  4.7uF  10p  4.7 kOhm  +5
  A value ending in F, or with p, n or u and no unit, is a capacitance;
  anything else is a resistance in ohms. Use a point for the decimal mark.
  A leading + is accepted; MEG is mega; a lower-case r is the ohm point as
  R is; a prefix before F may be upper-case; the units ohm, ohms, farad and
  farads may be written in any case.

Ranges: the IEC series answer resistances from 1 mohm to 1 Tohm and
  capacitances from 0.1 pF to 1 F; partseek's own series keep partseek's
  bounds. --combine, --divider and --feedback take their parts from 1 ohm to
  22.1 Mohm and from 1 pF to 1 F, and every part of a stock. A stock's range
  is from its least part to its largest. A value outside a series' range is
  answered with the nearest end of the range and marked so (with -q, by one
  line on standard error).

Exit status: 0 when every value was answered, a value outside a range
included; 1 when a value or the value of an option was refused, a series
file or a stock list could not be read, or standard output or standard
error could not be written; 2 for a wrong option.
)";

// An option's name as the help heads its lines with: "  -s, --series SERIES".
std::string Heading(const OptionRow& row) {
  std::string heading = "  ";
  if (row.letter != '\0') {
    heading += '-';
    heading += row.letter;
    heading += ", ";
  } else {
    heading += "    ";
  }
  heading += "--";
  heading += row.name;
  if (!row.argument.empty()) {
    heading += ' ';
    heading += row.argument;
  }
  return heading;
}

// Each option with its help beside its name, or below it when the name
// leaves no room.
std::string OptionsBlock() {
  std::string block = "Options:\n";
  for (const OptionRow& row : OptionRows()) {
    std::string line = Heading(row);
    for (const std::string& help : row.help) {
      if (line.size() + 2 > kHelpColumn) {
        block += line + "\n";
        line.clear();
      }
      line.resize(kHelpColumn, ' ');
      block += line + help + "\n";
      line.clear();
    }
  }
  block += "  Long options may be shortened to any unique beginning (--comb 3, --js).\n";
  return block;
}

}  // namespace

std::string_view HelpText() {
  static const std::string text = std::string(UsageLine()) + "\n" + std::string(kDescription) +
                                  "\n" + OptionsBlock() + std::string(kNotation);
  return text;
}

}  // namespace partseek::find
