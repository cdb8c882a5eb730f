// A file descriptor with one owner, which closes it when it goes: moved,
// never copied, so that no path out of the owner leaves it open and none
// closes it twice.
#pragma once

#include <unistd.h>

#include <utility>

namespace partseek {

class OwnedDescriptor {
 public:
  // Takes an open descriptor.
  explicit OwnedDescriptor(int descriptor) : descriptor_(descriptor) {}
  OwnedDescriptor(OwnedDescriptor&& other) noexcept
      : descriptor_(std::exchange(other.descriptor_, -1)) {}
  OwnedDescriptor& operator=(OwnedDescriptor&&) = delete;
  // A close that fails has nothing left to undo: the descriptor is gone
  // either way.
  ~OwnedDescriptor() {
    if (descriptor_ >= 0) close(descriptor_);
  }

  int get() const { return descriptor_; }

 private:
  int descriptor_;  // -1 once moved from
};

}  // namespace partseek
