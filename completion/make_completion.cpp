// Writes the bash completion of partseek-find from its template, with the
// word lists put in from the option table and the series catalogue, so
// that the completion offers what the program takes:
//
//   make_completion TEMPLATE OUTPUT
//
// @LONG_OPTIONS@ and @SHORT_OPTIONS@ are every option; @ARGUMENT_OPTIONS@
// those that take the next word, in both spellings; @SERIES_OPTIONS@ those
// whose argument is a SERIES, @FILE_OPTIONS@ those whose argument is a
// FILE; @SERIES_NAMES@ every series name.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>

#include "find/option_table.hpp"
#include "lookup/series_table.hpp"

namespace {

using partseek::find::OptionRow;

// Adds a word to a blank-separated list. The lists stand in the script as
// words the shell splits, some between single quotes, so a word holds no
// blank, no quote and no pattern character.
void Add(std::string& list, std::string_view word) {
  if (word.empty() || word.find_first_of(" \t\n'\"\\*?[") != std::string_view::npos) {
    throw std::runtime_error("not a word to complete: '" + std::string(word) + "'");
  }
  if (!list.empty()) list += ' ';
  list += word;
}

// Both spellings of an option, "--series" and "-s", to the list.
void AddSpellings(std::string& list, const OptionRow& row) {
  Add(list, "--" + std::string(row.name));
  if (row.letter != '\0') Add(list, std::string{'-', row.letter});
}

std::map<std::string, std::string> Words() {
  std::map<std::string, std::string> words{{"LONG_OPTIONS", ""},     {"SHORT_OPTIONS", ""},
                                           {"ARGUMENT_OPTIONS", ""}, {"SERIES_OPTIONS", ""},
                                           {"FILE_OPTIONS", ""},     {"SERIES_NAMES", ""}};
  for (const OptionRow& row : partseek::find::OptionRows()) {
    Add(words["LONG_OPTIONS"], "--" + std::string(row.name));
    if (row.letter != '\0') Add(words["SHORT_OPTIONS"], std::string{'-', row.letter});
    if (!row.argument.empty()) AddSpellings(words["ARGUMENT_OPTIONS"], row);
    if (row.argument == "SERIES") AddSpellings(words["SERIES_OPTIONS"], row);
    if (row.argument == "FILE") AddSpellings(words["FILE_OPTIONS"], row);
  }
  for (const partseek::SeriesFacts& series : partseek::AllSeriesFacts()) {
    Add(words["SERIES_NAMES"], series.name);
  }
  return words;
}

// The template with every @NAME@ replaced; a name it does not know fails.
std::string Filled(const std::string& text) {
  const std::map<std::string, std::string> words = Words();
  std::string filled;
  std::size_t done = 0;
  for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', done)) {
    const std::size_t end = text.find('@', at + 1);
    if (end == std::string::npos) throw std::runtime_error("an @ without its closing @");
    const std::string name = text.substr(at + 1, end - at - 1);
    const auto found = words.find(name);
    if (found == words.end()) throw std::runtime_error("no words for @" + name + "@");
    filled += text.substr(done, at - done) + found->second;
    done = end + 1;
  }
  return filled + text.substr(done);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: make_completion TEMPLATE OUTPUT\n", stderr);
    return 2;
  }
  try {
    std::ifstream in(argv[1]);
    if (!in) throw std::runtime_error(std::string("cannot read ") + argv[1]);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    std::ofstream out(argv[2]);
    out << Filled(text);
    if (!out.flush()) throw std::runtime_error(std::string("cannot write ") + argv[2]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_completion: %s\n", error.what());
    return 1;
  }
  return 0;
}
