// The strict reader of the JSON lines the tests of partseek-find read back:
// everything JSON allows in a flat object is read, nothing else is, and
// arrays of scalars only where they are asked for.
#include "tests/flat_json.hpp"

#include <gtest/gtest.h>

namespace partseek::testing {
namespace {

// Feeds literal lines to FlatJson and checks whether Read() yields a result, then, with kOfScalars
// passed, also inspects the members it returns, in source order.
TEST(FlatJson, TellsJsonFromWhatIsNot) {
  const char* const good[] = {
      R"({})",
      R"({"a":1,"b":-0.5e+3,"c":"x\"\\\/\u00e9\ud83d\ude00","d":null,"e":true,"f":false})",
      " { \"a\" : 0 } ",
      "{\"\xce\xa9\":\"\xe2\x82\xac\"}",
  };
  for (const char* text : good) EXPECT_TRUE(FlatJson(text).Read()) << text;
  const char* const bad[] = {
      R"({"a":1,})",
      R"({"a":01})",
      R"({"a":1.})",
      R"({"a":.5})",
      R"({"a":+1})",
      R"({"a":1e})",
      R"({"a":"\x41"})",
      R"({"a":"\ud83d"})",
      R"({"a":nul})",
      R"({"a":1}x)",
      R"({a:1})",
      R"({"a":1 "b":2})",
      R"({"a":[1]})",
      R"({"a":{"b":1}})",
      R"({"a":"tab	"})",
      "{\"a\":\"\xc3\"}",
      "{\"a\":\"\xc0\xaf\"}",
      "{\"a\":\"\xed\xa0\x80\"}",
      R"({"a":1)",
  };
  for (const char* text : bad) EXPECT_FALSE(FlatJson(text).Read()) << text;
}

TEST(FlatJson, ReadsArraysOfScalarsOnlyWhenAsked) {
  const auto arrays = FlatJson::Arrays::kOfScalars;
  const auto read = FlatJson(R"({"a":[1,"x",null],"b":[ ],"c":[ 2 , 3 ]})", arrays).Read();
  // ASSERT, not EXPECT: the lines below dereference the result and index into it.
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 3u);
  EXPECT_EQ((*read)[0].value.kind, JsonValue::Kind::kArray);
  ASSERT_EQ((*read)[0].value.items.size(), 3u);
  EXPECT_EQ((*read)[0].value.items[1].text, "x");
  EXPECT_TRUE((*read)[1].value.items.empty());
  ASSERT_EQ((*read)[2].value.items.size(), 2u);
  // A number's text excludes the spaces around it: " 3 " gives "3".
  EXPECT_EQ((*read)[2].value.items[1].text, "3");
  // Without the second argument, even a well-formed array fails the whole line.
  EXPECT_FALSE(FlatJson(R"({"a":[1]})").Read());
  const char* const bad[] = {
      R"({"a":[1,]})", R"({"a":[,1]})", R"({"a":[1 2]})", R"({"a":[[1]]})",
      R"({"a":[{}]})", R"({"a":[01]})", R"({"a":[1})",    R"({"a":1]})",
      R"({"a":[})",    R"({"a":["x]})", R"({"a":[1],})",
  };
  for (const char* text : bad) EXPECT_FALSE(FlatJson(text, arrays).Read()) << text;
}

}  // namespace
}  // namespace partseek::testing
