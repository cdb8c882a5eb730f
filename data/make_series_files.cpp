// Writes the series files from their readable tables: one little-endian
// IEEE 754 binary64 value per record, records padded with zero bytes to the
// record length.
//
//   make_series_files OUTPUT_DIRECTORY TABLE...
//
// A table gives its values either as `values` lines or as `mantissas` lines
// and writes one or more files from them. Each `file` line starts a file,
// which the `record`, `decades`, `first` and `last` lines after it describe:
// its record length, and for mantissas every power of ten from the first to
// the second number of `decades`, kept between `first` and `last`. So one
// series' mantissas stand once however many ranges of it are written.
// Each value is converted from its exact decimal text once, so 4.7 times
// 10^3 is the double nearest 4700, not the product of two rounded numbers.
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Output {
  std::string file;
  int record = 0;
  int firstDecade = 0;
  int lastDecade = -1;
  std::string first;
  std::string last;
};

struct Table {
  std::vector<std::string> values;
  std::vector<std::string> mantissas;
  std::vector<Output> outputs;
};

double Decimal(const std::string& text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) {
    throw std::runtime_error("not a number: " + text);
  }
  return value;
}

Table ReadTable(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  Table table;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string keyword;
    if (!(words >> keyword) || keyword[0] == '#') continue;
    std::string word;
    if (keyword == "file") {
      table.outputs.emplace_back();
      words >> table.outputs.back().file;
    } else if (keyword == "values") {
      while (words >> word) table.values.push_back(word);
    } else if (keyword == "mantissas") {
      while (words >> word) table.mantissas.push_back(word);
    } else if (keyword == "record" || keyword == "decades" || keyword == "first" ||
               keyword == "last") {
      if (table.outputs.empty())
        throw std::runtime_error(path + ": " + keyword + " before the first file line");
      Output& output = table.outputs.back();
      if (keyword == "record") {
        words >> output.record;
      } else if (keyword == "decades") {
        words >> output.firstDecade >> output.lastDecade;
      } else if (keyword == "first") {
        words >> output.first;
      } else {
        words >> output.last;
      }
    } else {
      throw std::runtime_error(path + ": unknown line: " + line);
    }
  }
  if (table.outputs.empty()) throw std::runtime_error(path + ": no file");
  for (const Output& output : table.outputs) {
    if (output.file.empty() || output.record < 8)
      throw std::runtime_error(path + ": no file name or record length");
  }
  return table;
}

std::vector<double> Values(const Table& table, const Output& output) {
  std::vector<double> values;
  for (const std::string& text : table.values) values.push_back(Decimal(text));
  if (!table.mantissas.empty()) {
    const double first = Decimal(output.first);
    const double last = Decimal(output.last);
    for (int decade = output.firstDecade; decade <= output.lastDecade; ++decade) {
      for (const std::string& mantissa : table.mantissas) {
        const double value = Decimal(mantissa + "e" + std::to_string(decade));
        if (value >= first && value <= last) values.push_back(value);
      }
    }
    if (values.empty() || values.front() != first || values.back() != last) {
      throw std::runtime_error(output.file + ": the values do not run from first to last");
    }
  }
  for (std::size_t i = 1; i < values.size(); ++i) {
    if (!(values[i - 1] < values[i]))
      throw std::runtime_error(output.file + ": values not ascending");
  }
  return values;
}

void WriteSeriesFile(const std::string& path, const std::vector<double>& values, int record) {
  std::string bytes;
  for (double value : values) {
    std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i, bits >>= 8) bytes += static_cast<char>(bits & 0xff);
    bytes.append(static_cast<std::size_t>(record - 8), '\0');
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIRECTORY TABLE...\n", argv[0]);
    return 2;
  }
  try {
    for (int i = 2; i < argc; ++i) {
      const Table table = ReadTable(argv[i]);
      for (const Output& output : table.outputs) {
        WriteSeriesFile(std::string(argv[1]) + "/" + output.file, Values(table, output),
                        output.record);
      }
    }
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "make_series_files: %s\n", failure.what());
    return 1;
  }
  return 0;
}
