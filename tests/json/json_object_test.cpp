/*
 * Exercises the JSON object as a sorted map: members are added through its different insertion
 * calls, then checked through iteration order, lookups or compact text. The last test instead
 * builds JSON text and a reference object side by side and compares the parsed text with the
 * reference. Repeated keys are the recurring theme, since a listed object keeps the first value
 * while parsed text keeps the last.
 */
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "pallix_json/json.h"

namespace pallix::json {
namespace {

std::vector<std::string> keys(const Object& o) {
  std::vector<std::string> out;
  for (const auto& [key, member] : o) out.push_back(key);
  return out;
}

TEST(JsonObject, KeepsKeysInByteOrderWhateverOrderTheyAreAddedIn) {
  Object o;
  o.emplace("b", 1);
  o.emplace("\xC3\xA9", 2);  // non-ASCII bytes sort after every ASCII key
  o.emplace("B", 3);
  o.emplace("a", 4);
  o["ab"] = 5;
  o.try_emplace("", 6);
  // Capital B is 0x42 and a is 0x61, so B sorts first; the empty key precedes everything and a
  // prefix such as a precedes ab.
  EXPECT_EQ(keys(o), (std::vector<std::string>{"", "B", "a", "ab", "b", "\xC3\xA9"}));
  EXPECT_EQ(write_compact(o), R"({"":6,"B":3,"a":4,"ab":5,"b":1,"é":2})");
}

TEST(JsonObject, AddingAnExistingKeyKeepsItsValueUnlessAssigned) {
  Object o{{"k", 1}};
  auto [at, added] = o.emplace("k", 2);
  EXPECT_FALSE(added);
  EXPECT_EQ(at->second, Value(1));
  EXPECT_FALSE(o.insert({"k", 3}).second);
  EXPECT_EQ(o.at("k"), Value(1));
  EXPECT_FALSE(o.insert_or_assign("k", 4).second);
  EXPECT_EQ(o.at("k"), Value(4));
  o["k"] = 5;
  EXPECT_EQ(o.size(), 1u);
  EXPECT_EQ(o.at("k"), Value(5));
}

TEST(JsonObject, ListedMembersKeepTheFirstOfRepeatedKeysAsAMapDoes) {
  Object o{{"z", 1}, {"a", 2}, {"z", 3}, {"m", 4}};
  EXPECT_EQ(write_compact(o), R"({"a":2,"m":4,"z":1})");
}

TEST(JsonObject, FindsCountsErasesAndCompares) {
  Object o{{"x", 1}, {"y", "two"}};
  EXPECT_TRUE(o.contains(std::string_view("x")));
  EXPECT_EQ(o.count("q"), 0u);
  EXPECT_EQ(o.find("q"), o.end());
  EXPECT_EQ(o.find(std::string("y"))->second, Value("two"));
  EXPECT_THROW((void)o.at("q"), std::out_of_range);
  EXPECT_EQ(o["q"], Value());  // added as null
  EXPECT_EQ(o.size(), 3u);
  // Removes the null member that o["q"] added above; without this the object would still hold
  // three members and the equality check below would fail.
  EXPECT_EQ(o.erase("q"), 1u);
  EXPECT_EQ(o.erase("q"), 0u);
  EXPECT_EQ(o, (Object{{"y", "two"}, {"x", 1}}));
  EXPECT_NE(o, (Object{{"x", 1}, {"y", "three"}}));
  o.erase(o.find("x"));
  EXPECT_EQ(keys(o), std::vector<std::string>{"y"});
}

// The reader appends members as they come and puts them in order at the
// end; whatever the order and repeats, the result is that of adding them one
// by one with the last value winning.
TEST(JsonObject, ReadObjectsMatchMembersAddedOneByOne) {
  std::mt19937 random(7);
  // Nine names for up to 24 members, so ten or more members must repeat a key.
  const std::vector<std::string> names{"a", "b", "c", "aa", "ab", "box", "page", "verdict", "\xC3\xA9"};
  for (int round = 0; round < 300; ++round) {
    std::uniform_int_distribution<std::size_t> count(0, 24);
    std::uniform_int_distribution<std::size_t> pick(0, names.size() - 1);
    std::string text = "{";
    Object expected;
    const std::size_t n = count(random);
    for (std::size_t i = 0; i < n; ++i) {
      const std::string& key = names[pick(random)];
      if (i > 0) text += ',';
      text += '"' + key + "\":" + std::to_string(i);
      // Assigning makes the last value win; insert or emplace would keep the first and disagree
      // with the parser.
      expected.insert_or_assign(key, static_cast<int>(i));
    }
    text += '}';
    auto read = parse(text);
    ASSERT_TRUE(read) << text;
    EXPECT_EQ(*read, Value(expected)) << text;
  }
}

}  // namespace
}  // namespace pallix::json
