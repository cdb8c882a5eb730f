// Messages of the failure numbers.
#include "console/run_time_failure.hpp"

namespace partseek {

// Maps a failure number to a string literal, whose static lifetime and closing zero byte
// RunTimeFailure::what() relies on when it hands out data() alone.
std::string_view FailureMessage(int number) {
  switch (number) {
    case kIllegalFunctionCall: return "Illegal function call";
    case kOverflow: return "Overflow";
    case kTypeMismatch: return "Type mismatch";
    case kDeviceFault: return "Device fault";
    case kDeviceIoError: return "Device I/O error";
    case kBadRecordNumber: return "Bad record number";
    case kTooManyFiles: return "Too many files";
    case kDeviceUnavailable: return "Device unavailable";
    case kPermissionDenied: return "Permission denied";
    case kDiskNotReady: return "Disk not ready";
    case kDiskMediaError: return "Disk-media error";
    case kPathFileAccessError: return "Path/File access error";
    case kPathNotFound: return "Path not found";
    // A number without a case ends here, 7 for example, so the lookup always has a text to give.
    default: return "Unprintable error";
  }
}

}  // namespace partseek
