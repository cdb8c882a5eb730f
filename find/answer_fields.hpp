// An answer form as a table of its fields, one row a field, from which its
// three forms are written: the readable line's cells in their columns, the
// -q line, and the JSON object. A new field is one row.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "find/answer_parts.hpp"
#include "find/json_writer.hpp"

namespace partseek::find {

// `Row` is what one line of the answer is made from.
template <class Row>
struct Field {
  std::string_view key;                         // in JSON; empty: not written there
  std::optional<Column> column;                 // in the readable line; none: not shown there
  std::string (*cell)(const Row&);              // its readable text
  void (*json)(std::string& out, const Row&);   // its JSON value
  void (*quiet)(std::string& out, const Row&);  // its part of the -q line; nullptr: none
  // Whether the JSON line has the field; nullptr: always.
  bool (*present)(const Row&) = nullptr;
};

// A line for each row, its cells aligned in the fields' columns.
template <class Row>
void AppendReadableLines(std::string& out, std::span<const Field<Row>> fields,
                         std::span<const Row> rows) {
  std::vector<Column> columns;
  for (const Field<Row>& field : fields) {
    if (field.column) columns.push_back(*field.column);
  }
  std::vector<std::vector<std::string>> cells;
  for (const Row& row : rows) {
    std::vector<std::string>& line = cells.emplace_back();
    for (const Field<Row>& field : fields) {
      if (field.column) line.push_back(field.cell(row));
    }
  }
  AppendTable(out, cells, columns);
}

template <class Row>
void AppendJsonLine(std::string& out, std::span<const Field<Row>> fields, const Row& row) {
  JsonObject object(out);
  for (const Field<Row>& field : fields) {
    if (!field.key.empty() && (!field.present || field.present(row))) {
      field.json(object.Key(field.key), row);
    }
  }
  object.End();
}

// The -q parts, one blank between them.
template <class Row>
void AppendQuietLine(std::string& out, std::span<const Field<Row>> fields, const Row& row) {
  bool first = true;
  for (const Field<Row>& field : fields) {
    if (!field.quiet) continue;
    if (!first) out += ' ';
    first = false;
    field.quiet(out, row);
  }
  out += '\n';
}

}  // namespace partseek::find
