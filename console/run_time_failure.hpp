// The run-time failure: the one way an operation that cannot go on ends the
// program. It is thrown where the failure happens and caught only at the
// program entry, which writes the failure report.
#pragma once

#include <exception>
#include <string_view>

namespace partseek {

// Failure numbers the system raises.
inline constexpr int kIllegalFunctionCall = 5;
inline constexpr int kOverflow = 6;
inline constexpr int kTypeMismatch = 13;
inline constexpr int kDeviceFault = 25;
inline constexpr int kDeviceIoError = 57;
inline constexpr int kBadRecordNumber = 63;
inline constexpr int kTooManyFiles = 67;
inline constexpr int kDeviceUnavailable = 68;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kDiskNotReady = 71;
inline constexpr int kDiskMediaError = 72;
inline constexpr int kPathFileAccessError = 75;
inline constexpr int kPathNotFound = 76;

// The report's message for a failure number; "Unprintable error" for a
// number that has none.
std::string_view FailureMessage(int number);

class RunTimeFailure : public std::exception {
 public:
  // `operation` names the operation that failed (a string literal); the
  // report derives the failing address from it.
  RunTimeFailure(int number, const char* operation) noexcept
      : number_(number), operation_(operation) {}

  int number() const noexcept { return number_; }
  const char* operation() const noexcept { return operation_; }
  const char* what() const noexcept override { return FailureMessage(number_).data(); }

 private:
  int number_;
  const char* operation_;
};

}  // namespace partseek
