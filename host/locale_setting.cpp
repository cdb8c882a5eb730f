// Taking the user's character type, and telling a locale that is not there
// from one that memory is too short to load.
#include "host/locale_setting.hpp"

#include <sys/mman.h>

#include <new>

namespace partseek::host {

namespace {

// Room for a character type's tables; a mapping this size that fails means
// the locale did too for want of memory.
constexpr std::size_t kLocaleRoom = 1 << 20;

}  // namespace

LocaleSetting::LocaleSetting() : previous_(std::setlocale(LC_CTYPE, nullptr)) {
  if (std::setlocale(LC_CTYPE, "") != nullptr) return;
  // A locale that is not installed leaves the plain one, as for any
  // program; one that could not be loaded is a program out of memory.
  void* room = mmap(nullptr, kLocaleRoom, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (room == MAP_FAILED) throw std::bad_alloc();
  munmap(room, kLocaleRoom);
}

void LocaleSetting::Restore() {
  if (restored_) return;
  std::setlocale(LC_CTYPE, previous_.c_str());
  restored_ = true;
}

}  // namespace partseek::host
