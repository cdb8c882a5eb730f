// EnterParameters: the parameter entry screen of the chosen series. A
// resistance, or a capacitance with its unit, is asked for until it is
// above zero; a reply beginning with M asks for the main menu instead.
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <variant>

#include "app/frame_parts.hpp"
#include "app/menu_code.hpp"
#include "app/screens.hpp"
#include "app/series_layout.hpp"
#include "console/number_text.hpp"
#include "console/text_ops.hpp"

namespace partseek {

namespace {

constexpr std::string_view kFooter =
    "       Provide the required parameters then <ENTER>;     <M> for MAIN MENU      ";
constexpr std::string_view kTryAgain = " Press <ENTER> to try agian.";

// `text` with blanks after it up to `width` columns. The widths are the
// screen's own; they decide how much of a reply run on past its field a
// message covers.
std::string Padded(std::string_view text, int width) {
  std::string padded(text);
  padded.resize(std::max(padded.size(), static_cast<std::size_t>(width)), ' ');
  return padded;
}

std::string Blanks(BoxColumns box) { return RepeatChar(box.width, ' '); }

// A text of the entry box, drawn in 0 on 7.
struct BoxLine {
  int row;
  int column;
  std::string text;
};

// An input field on row 11: blanks in 15 on 1, typed into from its second
// column.
struct Field {
  int column;
  int width;
};
constexpr Field kResistanceField{45, 11};
constexpr Field kUnitField{36, 11};  // inside the label's parentheses
constexpr Field kValueField{49, 10};

// The answer to a refused reply: a beep, the message on row 11 and a wait
// for ENTER on row 12 whose reply is thrown away, both from the box's first
// column in 0 on 7.
struct Refusal {
  std::string_view message;
  int messageWidth;
  int promptWidth;  // of the wait prompt kTryAgain
};
constexpr int kTryAgainWidth = static_cast<int>(kTryAgain.size());
constexpr Refusal kResistanceZero{" Resistance can't be 0.", 35, kTryAgainWidth};
constexpr Refusal kResistanceNegative{" Resistance must be a positive.", 36, kTryAgainWidth};
constexpr Refusal kWrongUnit{" You must type a <p> or an <u>.", 38, 38};
constexpr Refusal kCapacitanceZero{" Can't be 0.", 41, kTryAgainWidth};
constexpr Refusal kCapacitanceNegative{" Must be a positive value.", 41, kTryAgainWidth};

struct MainMenu {};

// What one reply comes to: a value accepted, the main menu asked for, or a
// refusal before the question is asked again.
template <typename Value>
using Judgement = std::variant<Value, MainMenu, Refusal>;

// Asks one question in the entry box until a reply is accepted, and gives
// its value; nothing when the user asked for the main menu. Each pass draws
// `lines` in 0 on 7 and the empty field in 15 on 1, reads the reply in the
// field and hands it to `judge`, which leaves the colours at 0 on 7 unless
// it gives MainMenu.
template <typename Value, typename Judge>
std::optional<Value> Ask(Console& console, BoxColumns box, std::initializer_list<BoxLine> lines,
                         Field field, Judge judge) {
  TextScreen& screen = console.screen;
  for (;;) {
    screen.SetColors(0, 7);
    for (const BoxLine& line : lines) console.PrintLineAt(line.row, line.column, line.text);
    screen.SetColors(15, 1);
    console.PrintLineAt(11, field.column, RepeatChar(field.width, ' '));
    screen.MoveCursor(11, field.column + 1);
    const Judgement<Value> judgement = judge(console.ReadLine(""));
    if (const Refusal* refusal = std::get_if<Refusal>(&judgement)) {
      screen.Beep();
      console.PrintLineAt(11, box.column, Padded(refusal->message, refusal->messageWidth));
      screen.MoveCursor(12, box.column);
      console.ReadLine(Padded(kTryAgain, refusal->promptWidth));
      continue;
    }
    if (std::holds_alternative<MainMenu>(judgement)) return std::nullopt;
    return std::get<Value>(judgement);
  }
}

bool AsksForMainMenu(std::string_view reply) {
  return TextEquals(LeftPart(UpperCase(reply), 1), "M");
}

// A stored value is accepted above zero.
Judgement<float> AboveZero(float stored, const Refusal& zero, const Refusal& negative) {
  if (stored == 0) return zero;
  if (stored < 0) return negative;
  return stored;
}

void DrawFrame(Console& console, double code) {
  TextScreen& screen = console.screen;
  screen.SetTextMode();
  screen.SetColors(0, 3);
  screen.ClearScreen();
  screen.SetColors(15, 1);
  console.PrintLineAt(2, 1, kHeader);
  console.PrintLineAt(25, 1, kFooter);  // its line end scrolls the header up to row 1
  if (const std::optional<SeriesKind> series = SeriesOfCode(code)) {
    const SeriesLayout& layout = LayoutOf(*series);
    console.PrintLineAt(9, layout.box.column, layout.banner);
  }
}

// Each dialogue gives the value it accepted, or nothing when the user asked
// for the main menu. Every reply that asks for no main menu is stored before
// it is judged, so a refused one stays stored until the next.
std::optional<float> EnterResistance(Console& console, RunState& state) {
  const auto judge = [&](const std::string& reply) -> Judgement<float> {
    console.screen.SetColors(0, 7);
    if (AsksForMainMenu(reply)) return MainMenu{};
    state.requestedResistance = ToSingle(ParseNumber(reply));
    return AboveZero(state.requestedResistance, kResistanceZero, kResistanceNegative);
  };
  const BoxColumns box = kResistorBox;
  return Ask<float>(console, box,
                    {{10, box.column, Blanks(box)},
                     {11, box.column, Padded(" Resistance (in ohms)=", box.width)},
                     {12, box.column, Blanks(box)}},
                    kResistanceField, judge);
}

struct Unit {
  std::string_view word;  // shown in the label's parentheses
  double farads;          // in one unit
};
constexpr Unit kPicofarads{"picofarads", 1e-12};
constexpr Unit kMicrofarads{"microfarads", 1e-6};

std::optional<Unit> AskUnit(Console& console, const std::string& label) {
  const auto judge = [&](const std::string& reply) -> Judgement<Unit> {
    console.screen.SetColors(0, 7);
    // A unit is chosen by its first letter alone: "micro" asks for the menu.
    const std::string letter = LeftPart(LowerCase(reply), 1);
    if (TextEquals(letter, "p")) return kPicofarads;
    if (TextEquals(letter, "u")) return kMicrofarads;
    if (TextEquals(letter, "m")) return MainMenu{};
    return kWrongUnit;
  };
  const BoxColumns box = kCapacitorBox;
  return Ask<Unit>(console, box,
                   {{10, box.column, Blanks(box)},
                    {11, box.column, label},
                    {12, box.column, Padded(" Select <p>icofarads or <u>microfarads.", box.width)}},
                   kUnitField, judge);
}

std::optional<float> EnterCapacitance(Console& console, RunState& state) {
  const BoxColumns box = kCapacitorBox;
  const std::string label = Padded(" Capacitance (in            )=", box.width);
  const std::optional<Unit> unit = AskUnit(console, label);
  if (!unit) return std::nullopt;
  const auto judge = [&](const std::string& reply) -> Judgement<float> {
    if (AsksForMainMenu(reply)) return MainMenu{};
    // The product is formed in double and rounded to a single once, when
    // stored: 1E39 picofarads is 1E27 farads and fits.
    state.requestedCapacitance = ToSingle(ParseNumber(reply) * unit->farads);
    // 0 on 7 only once stored: after a menu request, or a value too large to
    // store, 15 on 1 stays in force.
    console.screen.SetColors(0, 7);
    return AboveZero(state.requestedCapacitance, kCapacitanceZero, kCapacitanceNegative);
  };
  // Row 10 stays as the unit question left it.
  return Ask<float>(console, box,
                    {{11, box.column, label},
                     {12, box.column, Blanks(box)},
                     {11, kUnitField.column, std::string(unit->word)}},
                    kValueField, judge);
}

}  // namespace

void EnterParameters(Console& console, RunState& state) {
  const double code = SelectionCode(state);
  DrawFrame(console, code);
  // Codes 1 to 4 ask for a resistance, fractions between them too.
  std::optional<float> accepted;
  if (code >= MenuCode(SeriesKind::kOnePercentResistor) &&
      code <= MenuCode(SeriesKind::kPotentiometer)) {
    accepted = EnterResistance(console, state);
  } else if (code == MenuCode(SeriesKind::kCapacitor)) {
    accepted = EnterCapacitance(console, state);
  } else {
    return;  // any other code asks nothing
  }
  if (!accepted) state.returnFlag = kReturnToMenu;
}

}  // namespace partseek
