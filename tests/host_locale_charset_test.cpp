// What a locale can show and type, read under C.UTF-8, C and POSIX, and a
// Latin-1 locale generated for the test. The expectations come from the
// character sets themselves: Latin-1 is the first 256 Unicode characters
// byte for byte, and the C locale is ASCII.
//
// The Latin-1 locale is found through LOCPATH, set in this process around
// the setlocale call and put back after. The C library reads LOCPATH at each
// setlocale that has to load a locale, not only at the first one (checked on
// this machine: a later setenv is followed, and a changed LOCPATH finds the
// locale no more), so no child process is needed. A full path as the locale
// name does not work: setlocale refuses it.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "host/locale_charset.hpp"
#include "tests/generated_locale.hpp"

namespace partseek::host {
namespace {

using partseek::testing::GeneratedLocale;

// Switches LC_CTYPE, and LOCPATH when given, for one scope.
class ScopedCtype {
 public:
  ScopedCtype(const std::string& name, const std::optional<std::string>& locpath)
      : previousLocale_(std::setlocale(LC_CTYPE, nullptr)) {
    if (const char* value = std::getenv("LOCPATH")) previousLocpath_ = value;
    if (locpath) setenv("LOCPATH", locpath->c_str(), 1);
    switched_ = std::setlocale(LC_CTYPE, name.c_str()) != nullptr;
  }
  ScopedCtype(const ScopedCtype&) = delete;
  ScopedCtype& operator=(const ScopedCtype&) = delete;
  ~ScopedCtype() {
    // LOCPATH first: with it set, the previous locale may not be found.
    if (previousLocpath_) {
      setenv("LOCPATH", previousLocpath_->c_str(), 1);
    } else {
      unsetenv("LOCPATH");
    }
    std::setlocale(LC_CTYPE, previousLocale_.c_str());
  }

  bool switched() const { return switched_; }

 private:
  std::string previousLocale_;
  std::optional<std::string> previousLocpath_;
  bool switched_ = false;
};

const GeneratedLocale& Latin1() {
  static const auto locale = std::make_unique<GeneratedLocale>("en_US", "ISO-8859-1");
  return *locale;
}

// The codes whose glyphs are Latin-1 characters, from the code page 437
// chart: the blanks, pilcrow and section sign, ASCII, the accented letters
// and currency signs from C cedilla to the yen sign, a acute to the
// inverted question mark, the not sign to the right guillemet, sharp s,
// micro, plus-minus, division, degree, middle dot, superscript two.
std::set<int> Latin1Codes() {
  std::set<int> codes{0, 20, 21, 225, 230, 241, 246, 248, 250, 253, 255};
  for (int code = 32; code <= 126; ++code) codes.insert(code);
  for (int code = 128; code <= 157; ++code) codes.insert(code);
  for (int code = 160; code <= 168; ++code) codes.insert(code);
  for (int code = 170; code <= 175; ++code) codes.insert(code);
  return codes;
}

TEST(LocaleCharset, Utf8ShowsEveryCode) {
  ScopedCtype ctype("C.UTF-8", std::nullopt);
  ASSERT_TRUE(ctype.switched());
  const LocaleCharset charset = ReadLocaleCharset();
  EXPECT_TRUE(charset.utf8);
  for (int code = 0; code < 256; ++code) EXPECT_TRUE(charset.showable[code]) << code;
  EXPECT_FALSE(charset.eightBitGlyphs.has_value());
}

class LocaleCharsetAscii : public ::testing::TestWithParam<const char*> {};

TEST_P(LocaleCharsetAscii, ShowsAsciiAndTheBlanksAlone) {
  ScopedCtype ctype(GetParam(), std::nullopt);
  ASSERT_TRUE(ctype.switched());
  const LocaleCharset charset = ReadLocaleCharset();
  EXPECT_FALSE(charset.utf8);
  for (int code = 0; code < 256; ++code) {
    const bool ascii = code == 0 || (code >= 32 && code <= 126) || code == 255;
    EXPECT_EQ(charset.showable[code], ascii) << code;
  }
  ASSERT_TRUE(charset.eightBitGlyphs.has_value());
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    EXPECT_EQ((*charset.eightBitGlyphs)[byte - 0x80], 0u) << "byte " << byte;
  }
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleCharsetAscii, ::testing::Values("C", "POSIX"));

TEST(LocaleCharset, Latin1ShowsItsCharactersAndTypesItsBytes) {
  ScopedCtype ctype(Latin1().name(), Latin1().directory().string());
  ASSERT_TRUE(ctype.switched()) << Latin1().name() << " not found in " << Latin1().directory();
  const LocaleCharset charset = ReadLocaleCharset();
  EXPECT_FALSE(charset.utf8);

  const std::set<int> latin1 = Latin1Codes();
  for (int code = 0; code < 256; ++code) {
    EXPECT_EQ(charset.showable[code], latin1.count(code) == 1) << code;
  }
  // The cases the program meets: e acute shows, the ohm sign and the
  // double frame lines do not.
  EXPECT_TRUE(charset.showable[130]);
  EXPECT_FALSE(charset.showable[234]);
  for (int frame : {186, 187, 188, 200, 201, 205}) EXPECT_FALSE(charset.showable[frame]) << frame;

  ASSERT_TRUE(charset.eightBitGlyphs.has_value());
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    EXPECT_EQ((*charset.eightBitGlyphs)[byte - 0x80], static_cast<char32_t>(byte))
        << "byte " << byte;
  }
}

// The locale is read, not kept: switching back gives the first answer again.
TEST(LocaleCharset, FollowsTheLocaleInForce) {
  {
    ScopedCtype ctype(Latin1().name(), Latin1().directory().string());
    ASSERT_TRUE(ctype.switched());
    EXPECT_TRUE(ReadLocaleCharset().eightBitGlyphs.has_value());
  }
  ScopedCtype ctype("C.UTF-8", std::nullopt);
  ASSERT_TRUE(ctype.switched());
  EXPECT_TRUE(ReadLocaleCharset().utf8);
}

}  // namespace
}  // namespace partseek::host
