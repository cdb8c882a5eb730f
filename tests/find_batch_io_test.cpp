// partseek-find's standard streams in a batch, run as the built program:
// blank and comment lines skipped while refusals name their true line, a
// byte-order mark, CR LF line ends, '-' among the values; standard error
// closed, full or without a reader, which loses the refusals but none of
// the answers; and standard input, output and error left non-blocking by
// the caller, which the program waits for without changing them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/child_process.hpp"
#include "tests/find_program.hpp"
#include "tests/pipe.hpp"
#include "tests/poll_and_read.hpp"

namespace partseek::testing {
namespace {

using namespace std::chrono_literals;

// The answers in an output: what a refused value writes there (with -q,
// at most an empty line) is not asked for.
std::vector<std::string> Answers(std::string_view output) {
  std::vector<std::string> answers = Lines(output);
  std::erase(answers, "");
  return answers;
}

const std::vector<std::string> kQuietE24 = {"-q", "-s", "E24"};
const std::string kMark = "\xef\xbb\xbf";  // a UTF-8 byte-order mark

struct Batch {
  const char* name;
  std::vector<std::string> arguments;
  std::string input;
  int status;
  std::vector<std::string> answers;  // of the good values, in order
  std::vector<std::string> errors;   // patterns of standard error's lines
};

void PrintTo(const Batch& batch, std::ostream* out) { *out << batch.name; }

std::vector<std::string> WithQuietE24(std::vector<std::string> values) {
  values.insert(values.begin(), kQuietE24.begin(), kQuietE24.end());
  return values;
}

class FindBatchLinesTest : public ::testing::TestWithParam<Batch> {};

TEST_P(FindBatchLinesTest, AnswersAndRefusals) {
  const Batch& batch = GetParam();
  const e2e::ProcessResult result = RunFind(batch.arguments, batch.input);
  EXPECT_EQ(result.exitStatus, batch.status) << result.errors;
  EXPECT_EQ(Answers(result.output), batch.answers) << result.output;
  ExpectErrorLines(result.errors, batch.errors);
}

const Batch kBatches[] = {
    {"BlankAndCommentLinesKeepTheLineNumbers",
     kQuietE24,
     "\n# values\nfoo\n4k7\n \t\n\t # a note\n\r\nbar\n100\n",
     1,
     {"4700", "100"},
     {"partseek-find: line 3: 'foo': not a value *", "partseek-find: line 8: 'bar': *"}},
    {"OnlyBlankAndCommentLines", kQuietE24, "# nothing yet\n\n   \n\t\n#\n", 0, {}, {}},
    // Only a # that begins the line makes it a comment.
    {"HashAfterAValue",
     kQuietE24,
     "4k7\n1k # a note\n100\n",
     1,
     {"4700", "100"},
     {"partseek-find: line 2: '1k # a note': *"}},
    {"ByteOrderMarkAtTheStart", kQuietE24, kMark + "4k7\n100\n", 0, {"4700", "100"}, {}},
    {"ByteOrderMarkBeforeABlankLine", kQuietE24, kMark + "\n4k7\n", 0, {"4700"}, {}},
    {"ByteOrderMarkElsewhere",
     kQuietE24,
     "4k7\n" + kMark + "1k\n100\n",
     1,
     {"4700", "100"},
     {"partseek-find: line 2: '*1k': *"}},
    {"CarriageReturnLineEnds",
     kQuietE24,
     "4k7\r\nx\r\n\r\n1k\r\n100",
     1,
     {"4700", "1000", "100"},
     {"partseek-find: line 2: 'x': *"}},
    {"OverlongLineAfterBlankLines",
     kQuietE24,
     "\n\n" + std::string(5000, '7') + "\n1k\n",
     1,
     {"1000"},
     {"partseek-find: line 3: '7777777777777777777777777777777777777777...': *"}},
    {"StandardInputBetweenArguments",
     WithQuietE24({"4k7", "-", "100"}),
     "1k\n# c\n100\n",
     0,
     {"4700", "1000", "100", "100"},
     {}},
    // Lines of standard input are numbered, arguments are not.
    {"RefusalsAmongArgumentsAndInput",
     WithQuietE24({"x", "-", "y"}),
     "4k7\nz\n",
     1,
     {"4700"},
     {"partseek-find: 'x': *", "partseek-find: line 2: 'z': *", "partseek-find: 'y': *"}},
    {"SecondDashFindsTheInputEnded",
     WithQuietE24({"-", "4k7", "-", "100"}),
     "1k\n",
     0,
     {"1000", "4700", "100"},
     {}},
    {"DashAfterTheEndOfOptions", WithQuietE24({"--", "-", "1k"}), "4k7\n", 0, {"4700", "1000"}, {}},
};

INSTANTIATE_TEST_SUITE_P(Batches, FindBatchLinesTest, ::testing::ValuesIn(kBatches),
                         [](const auto& info) { return std::string(info.param.name); });

void SetNonBlocking(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) throw std::runtime_error("fcntl");
}

bool NonBlocking(int fd) { return (fcntl(fd, F_GETFL) & O_NONBLOCK) != 0; }

// Where the program's standard error goes.
enum class ErrorStream { kGiven, kClosed, kFull };

// The program with these arguments on these descriptors as its standard
// input and output; its standard error as `errors` says, `given` for
// kGiven. SIGPIPE is as a shell leaves it: it ends the program.
host::ChildProcess StartFind(const std::vector<std::string>& arguments, int input, int output,
                             ErrorStream errors, int given) {
  std::vector<std::string> words{kFindBinary.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<std::string> environment = FindEnvironment();
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  return host::ChildProcess([&] {
    if (dup2(input, STDIN_FILENO) < 0 || dup2(output, STDOUT_FILENO) < 0) {
      return host::ChildProcess::kThrew;
    }
    switch (errors) {
      case ErrorStream::kGiven:
        if (dup2(given, STDERR_FILENO) < 0) return host::ChildProcess::kThrew;
        break;
      case ErrorStream::kClosed: close(STDERR_FILENO); break;
      case ErrorStream::kFull: {
        const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
        if (full < 0 || dup2(full, STDERR_FILENO) < 0) return host::ChildProcess::kThrew;
        break;
      }
    }
    std::signal(SIGPIPE, SIG_DFL);
    execve(argv[0], argv.data(), envp.data());
    return host::ChildProcess::kThrew;
  });
}

std::string ReadToEnd(int fd) { return ReadAtLeast(fd, std::string::npos, kWaitBound); }

// What arrives on `fd` until `count` whole lines have, a little at a time.
std::string ReadLines(int fd, std::size_t count) {
  std::string text;
  for (std::size_t lines = 0; lines < count;) {
    const std::string piece = ReadAtLeast(fd, 1, kWaitBound, 512);
    if (piece.empty()) break;
    lines += static_cast<std::size_t>(std::count(piece.begin(), piece.end(), '\n'));
    text += piece;
  }
  return text;
}

// The exit status, once the child has ended by itself within the bound.
std::optional<int> ExitStatus(host::ChildProcess& child) {
  const std::optional<int> end = child.WaitEnd(kWaitBound);
  if (!end || !WIFEXITED(*end)) {
    ADD_FAILURE() << host::DescribeEnd(end);
    return std::nullopt;
  }
  return WEXITSTATUS(*end);
}

// Standard error that cannot be written, with a refusal first: every good
// value is still answered, and the status says that not all went well.
// A usage error says so by its status alone.
struct LostErrors {
  std::string name;
  ErrorStream errors;
  std::vector<std::string> arguments;
  std::string input;
  int status;
  std::vector<std::string> answers;
};

void PrintTo(const LostErrors& lost, std::ostream* out) { *out << lost.name; }

class FindLostErrorsTest : public ::testing::TestWithParam<LostErrors> {};

TEST_P(FindLostErrorsTest, AnswersEveryGoodValue) {
  const LostErrors& lost = GetParam();
  Pipe input;
  Pipe output;
  Pipe errors;
  // Closed before the start, so that the pipe has no reader while the
  // program runs.
  errors.CloseRead();
  ASSERT_EQ(write(input.writeEnd(), lost.input.data(), lost.input.size()),
            static_cast<ssize_t>(lost.input.size()));
  input.CloseWrite();
  host::ChildProcess child =
      StartFind(lost.arguments, input.readEnd(), output.writeEnd(), lost.errors, errors.writeEnd());
  output.CloseWrite();
  errors.CloseWrite();
  const std::string answered = ReadToEnd(output.readEnd());
  EXPECT_EQ(ExitStatus(child), lost.status);
  EXPECT_EQ(Answers(answered), lost.answers) << answered;
}

std::vector<LostErrors> LostErrorRuns() {
  std::vector<LostErrors> runs;
  const std::pair<std::string, ErrorStream> streams[] = {{"Closed", ErrorStream::kClosed},
                                                         {"Full", ErrorStream::kFull},
                                                         {"WithoutReader", ErrorStream::kGiven}};
  for (const auto& [name, stream] : streams) {
    runs.push_back(
        {name + "Input", stream, kQuietE24, "x\n4k7\n\n100\ny\n1k\n", 1, {"4700", "100", "1000"}});
    runs.push_back({name + "Arguments",
                    stream,
                    WithQuietE24({"x", "4k7", "100", "1k"}),
                    "",
                    1,
                    {"4700", "100", "1000"}});
    // Every value answered by E24, and refused by the capacitor series.
    runs.push_back({name + "PartlyRefused",
                    stream,
                    {"-q", "-s", "cap", "-s", "E24", "4k7", "1k"},
                    "",
                    1,
                    {"4700", "1000"}});
    runs.push_back({name + "UsageError", stream, {"-x", "4k7"}, "", 2, {}});
  }
  return runs;
}

INSTANTIATE_TEST_SUITE_P(Streams, FindLostErrorsTest, ::testing::ValuesIn(LostErrorRuns()),
                         [](const auto& info) { return std::string(info.param.name); });

// A caller may hand over a non-blocking standard input: each value is
// answered as it comes, and the descriptor is left as it was given.
TEST(FindNonBlockingStreams, StandardInput) {
  Pipe input;
  Pipe output;
  SetNonBlocking(input.readEnd());
  host::ChildProcess child =
      StartFind(kQuietE24, input.readEnd(), output.writeEnd(), ErrorStream::kGiven, STDERR_FILENO);
  output.CloseWrite();
  // Each written when the answer before it has come; the last line in
  // two writes, without an answer to wait for after the first.
  const std::pair<std::string_view, std::string_view> steps[] = {
      {"4k7\n", "4700\n"}, {"\n# then\n100\n", "100\n"}, {"1", ""}, {"k\n", "1000\n"}};
  for (const auto& [value, answer] : steps) {
    ASSERT_EQ(write(input.writeEnd(), value.data(), value.size()),
              static_cast<ssize_t>(value.size()));
    if (!answer.empty()) {
      EXPECT_EQ(ReadAtLeast(output.readEnd(), answer.size(), kWaitBound), answer)
          << "after " << value;
    }
  }
  input.CloseWrite();
  EXPECT_EQ(ExitStatus(child), 0);
  EXPECT_EQ(ReadToEnd(output.readEnd()), "") << "output after the last answer";
  EXPECT_TRUE(NonBlocking(input.readEnd()));
}

// 4k7, 100 and 1k over and over, `count` times each, and their answers.
std::string Values(int count) {
  std::string values;
  for (int i = 0; i < count; ++i) values += "4k7\n100\n1k\n";
  return values;
}
std::string AnswersTo(int count) {
  std::string answers;
  for (int i = 0; i < count; ++i) answers += "4700\n100\n1000\n";
  return answers;
}

// A file holding `text`, to be standard input, gone with the test.
std::unique_ptr<std::FILE, int (*)(std::FILE*)> InputFile(const std::string& text) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), &std::fclose);
  if (!file || std::fwrite(text.data(), 1, text.size(), file.get()) != text.size() ||
      std::fflush(file.get()) != 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) {
    throw std::runtime_error("no input file");
  }
  return file;
}

// Whether the pipe that `fd` writes into is full: a write into it would
// wait, or fail when it is non-blocking.
bool PipeFull(int fd) {
  pollfd ready{fd, POLLOUT, 0};
  return poll(&ready, 1, 0) == 0;
}

// A non-blocking standard output that the reader lets fill up, over and
// over: every answer arrives all the same.
TEST(FindNonBlockingStreams, StandardOutput) {
  constexpr int kCount = 300000;  // 4.2 MB of answers
  const auto input = InputFile(Values(kCount));
  const std::string expected = AnswersTo(kCount);
  Pipe output;
  SetNonBlocking(output.writeEnd());
  host::ChildProcess child = StartFind(kQuietE24, fileno(input.get()), output.writeEnd(),
                                       ErrorStream::kGiven, STDERR_FILENO);
  // The program's standard output is a pipe full of answers before the
  // test reads any.
  EXPECT_TRUE(PollUntil([&] { return PipeFull(output.writeEnd()); }, "a full pipe"));
  const int pipeSize = fcntl(output.readEnd(), F_GETPIPE_SZ);
  EXPECT_GT(expected.size(), 3u * static_cast<std::size_t>(pipeSize)) << "too few answers";
  // Read a little at a time, so that the pipe stays nearly full.
  const std::string answered = ReadAtLeast(output.readEnd(), expected.size(), kWaitBound, 512);
  EXPECT_EQ(ExitStatus(child), 0);
  EXPECT_EQ(answered.size(), expected.size());
  EXPECT_TRUE(answered == expected) << "the answers differ";
  EXPECT_TRUE(NonBlocking(output.writeEnd()));
  output.CloseWrite();
  EXPECT_EQ(ReadToEnd(output.readEnd()), "") << "output after the last answer";
}

// The same for standard error, refusal after refusal, each naming its line.
TEST(FindNonBlockingStreams, StandardError) {
  constexpr int kCount = 5000;  // about half a megabyte of refusals
  std::string values;
  for (int i = 0; i < kCount; ++i) values += "x\n";
  const auto input = InputFile(values);
  Pipe output;
  Pipe errors;
  SetNonBlocking(errors.writeEnd());
  host::ChildProcess child = StartFind(kQuietE24, fileno(input.get()), output.writeEnd(),
                                       ErrorStream::kGiven, errors.writeEnd());
  output.CloseWrite();
  EXPECT_TRUE(PollUntil([&] { return PipeFull(errors.writeEnd()); }, "a full pipe"));
  const int pipeSize = fcntl(errors.readEnd(), F_GETPIPE_SZ);
  const std::string refused = ReadLines(errors.readEnd(), kCount);
  EXPECT_GT(refused.size(), 3u * static_cast<std::size_t>(pipeSize)) << "too few refusals";
  EXPECT_EQ(ExitStatus(child), 1);
  EXPECT_TRUE(NonBlocking(errors.writeEnd()));
  errors.CloseWrite();
  EXPECT_EQ(ReadToEnd(errors.readEnd()), "") << "standard error after the last refusal";
  const std::vector<std::string> lines = Lines(refused);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kCount));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string start = "partseek-find: line " + std::to_string(i + 1) + ": 'x': ";
    ASSERT_TRUE(lines[i].starts_with(start)) << lines[i];
  }
  EXPECT_EQ(Answers(ReadToEnd(output.readEnd())), std::vector<std::string>{});
}

}  // namespace
}  // namespace partseek::testing
