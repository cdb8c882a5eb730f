// Reads a fuzz input front to back. Past the end every byte reads as 0, so
// a target can take what it needs without counting first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace partseek::fuzz {

class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool empty() const { return at_ == size_; }
  std::uint8_t Next() { return empty() ? 0 : data_[at_++]; }

  // Everything not read yet; the reader is then at the end.
  std::span<const std::uint8_t> Rest() {
    const std::span<const std::uint8_t> rest(data_ + at_, size_ - at_);
    at_ = size_;
    return rest;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace partseek::fuzz
