// The steps of one lookup as the user takes them: the series chosen at the
// main menu, then one reply per question of parameter entry, each question
// waited for on its exact screen and each reply on its exact echo.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/e2e/e2e_support.hpp"
#include "tests/e2e/program_screens.hpp"
#include "tests/screen_picture.hpp"

namespace partseek::e2e {

enum class Field { kResistance, kUnit, kCapacitance };

struct Reply {
  Field field;
  std::string text;
};

// What the user gives one parameter entry: the menu code of the series, the
// replies in order and, for a capacitance value, the unit word the label
// shows for the unit chosen before it.
struct Entry {
  int series;
  std::vector<Reply> replies;
  std::string unitWord;
};

// A resistance typed for one of the series 1 to 4.
inline Entry Resistance(int series, std::string value) {
  return Entry{series, {{Field::kResistance, std::move(value)}}, ""};
}

// A capacitance: the unit, whose word the value question then shows, and
// the value.
inline Entry Capacitance(std::string unit, std::string unitWord, std::string value) {
  return Entry{5,
               {{Field::kUnit, std::move(unit)}, {Field::kCapacitance, std::move(value)}},
               std::move(unitWord)};
}

inline ScreenPicture QuestionScreen(const Entry& entry, Field field, std::string_view reply) {
  switch (field) {
    case Field::kResistance: return ResistanceQuestion(entry.series, reply);
    case Field::kUnit: return UnitQuestion(reply);
    case Field::kCapacitance: return CapacitanceQuestion(entry.unitWord, reply);
  }
  return ClearedScreen();
}

inline Cursor QuestionCursor(Field field) {
  switch (field) {
    case Field::kResistance: return kResistanceCursor;
    case Field::kUnit: return kUnitCursor;
    case Field::kCapacitance: return kCapacitanceValueCursor;
  }
  return {};
}

inline Cursor After(Cursor at, std::string_view typed) {
  return Cursor{at.row, at.column + testing::Cells(typed), true};
}

// Waits for the question `asked`, types `reply`, waits for `echoed` with the
// cursor right after the reply and presses ENTER.
inline void Answer(TmuxSession& session, const ScreenPicture& asked, Cursor at,
                   const ScreenPicture& echoed, std::string_view reply, const std::string& what) {
  AwaitScreen(session, asked, at, what);
  session.SendText(reply);
  AwaitScreen(session, echoed, After(at, reply), what + " with the reply typed");
  session.SendKeys({"Enter"});
}

// At the main menu: the series' menu code, then ENTER.
inline void ChooseSeries(TmuxSession& session, int series) {
  const std::string code = std::to_string(series);
  Answer(session, MainMenu(), kMainMenuCursor, MainMenu(code), code, "the main menu");
}

// Chooses the series and gives every reply of `entry`; returns the screen
// with the last reply typed, as its ENTER leaves it.
inline ScreenPicture GiveReplies(TmuxSession& session, const Entry& entry) {
  ChooseSeries(session, entry.series);
  ScreenPicture last = MainMenu(std::to_string(entry.series));
  for (const Reply& reply : entry.replies) {
    last = QuestionScreen(entry, reply.field, reply.text);
    Answer(session, QuestionScreen(entry, reply.field, ""), QuestionCursor(reply.field), last,
           reply.text, "the question for \"" + reply.text + "\"");
  }
  return last;
}

}  // namespace partseek::e2e
