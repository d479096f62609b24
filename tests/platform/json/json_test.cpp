/*
 * Checks that objects survive the way to JSON text and back, and that unfit input fails with a
 * message pointing at the spot. ParseJson turns text into a tree and reports syntax, depth and
 * oversized numbers; FromJson fills an existing object from the tree and reports values that do
 * not fit their fields. Both throw JsonError, so the tables of bad input compare part of its
 * message. The small types on top cover nested records and a class family held through a base
 * pointer.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "platform/json/json.h"
#include "platform/registry/registry.h"

namespace {

using Engine::Json;

struct Inner {
  int count = 0;
  std::string name;
  // The names listed here become the JSON keys, and their order is the order of writing.
  QUILLON_FIELDS(Inner, count, name)
};

struct Outer {
  bool flag = false;
  float speed = 1.5f;
  Engine::Vector3 at{0.0f};
  std::vector<Inner> items;
  QUILLON_FIELDS(Outer, flag, speed, at, items)
};

class Shape : public Engine::Serializable {
 public:
  float scale = 1.0f;
  // Lists only the class's own fields; those of the base are reached through the base named here
  // and are written first.
  QUILLON_SERIALIZABLE(Shape, Engine::Serializable, scale)
};

class Circle : public Shape {
 public:
  float radius = 0.0f;
  QUILLON_SERIALIZABLE(Circle, Shape, radius)
};

struct Holder {
  // Declared as the base type, so the JSON has to carry the actual class for a reader to rebuild
  // it.
  std::shared_ptr<Shape> shape;
  QUILLON_FIELDS(Holder, shape)
};

TEST(JsonTest, RecordsAreWrittenWithTheirMembersInDeclarationOrder) {
  Outer o;
  o.flag = true;
  o.items = {{2, "a"}, {3, "b"}};
  EXPECT_EQ(
      Engine::ToJson(o).dump(),
      R"({"flag":true,"speed":1.5,"at":{"x":0.0,"y":0.0,"z":0.0},"items":[{"count":2,"name":"a"},{"count":3,"name":"b"}]})");
  Outer back;
  Engine::FromJson(Engine::ToJson(o), back);
  ASSERT_EQ(back.items.size(), 2u);
  EXPECT_EQ(back.items[1].name, "b");
}

TEST(JsonTest, MissingMembersKeepTheirValuesAndVectorsReadBothForms) {
  Outer o;
  // Vectors are written as an object with x, y and z, but an array of three numbers is read as
  // well. The absent speed keeps the 1.5 it was constructed with.
  Engine::FromJson(Json::parse(R"({"at":[1,2,3]})"), o);
  EXPECT_FLOAT_EQ(o.speed, 1.5f);
  EXPECT_FLOAT_EQ(o.at.z, 3.0f);
}

TEST(JsonTest, KindsAreStoredWithTheirTypeAndBaseFieldsFirst) {
  // Reading looks the class up by its "$type" name, so both kinds are registered before any is
  // read.
  Engine::Registry().AddKind<Shape>().AddKind<Circle>();
  Holder h;
  auto c = std::make_shared<Circle>();
  c->radius = 2.0f;
  h.shape = c;
  EXPECT_EQ(Engine::ToJson(h).dump(), R"({"shape":{"$type":"Circle","scale":1.0,"radius":2.0}})");
  Holder back;
  Engine::FromJson(Engine::ToJson(h), back);
  // The cast succeeds only if a real Circle was built, not just a Shape with the base fields.
  auto circle = std::dynamic_pointer_cast<Circle>(back.shape);
  ASSERT_NE(circle, nullptr);
  EXPECT_FLOAT_EQ(circle->radius, 2.0f);
}

TEST(JsonTest, BadValuesNameThePathOfTheField) {
  const struct {
    const char* name;
    const char* json;
    // Only a part of the message. Array positions in a path count from 0, so items[1] is the
    // second element.
    const char* message;
  } cases[] = {
      {"wrong kind", R"({"speed":"fast"})", "Json.Read: at 'speed': expected a number (got a string)"},
      {"inside an array", R"({"items":[{"count":1},{"count":"x"}]})",
       "at 'items[1].count': expected a whole number"},
      {"fraction for a whole number", R"({"items":[{"count":1.5}]})", "at 'items[0].count'"},
      {"unknown kind", R"({"shape":{"$type":"Hexagon"}})", "unknown kind (got \"Hexagon\")"},
      {"kind of another family", R"({"shape":{"$type":"Holder"}})", "unknown kind"},
      {"no kind", R"({"shape":{"radius":1}})", "missing \"$type\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      Outer o;
      Holder h;
      auto j = Json::parse(c.json);
      // Picks the record that has the member under test; the other one would not read it.
      if (j.contains("shape"))
        Engine::FromJson(j, h);
      else
        Engine::FromJson(j, o);
      // Reached only when the read went through, which is a failure for every row.
      ADD_FAILURE() << "no error";
    } catch (const Engine::JsonError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(JsonTest, SyntaxErrorsNameTheSourceLineAndColumn) {
  try {
    Engine::ParseJson("{\n  \"a\": 1,\n  \"b\": ]\n}", "Configs/Broken.json");
    ADD_FAILURE() << "no error";
  } catch (const Engine::JsonError& e) {
    // Line and column count from 1: the stray bracket on the third line follows two spaces, the
    // quoted key, a colon and a space, which puts it at column 8.
    EXPECT_NE(std::string(e.what()).find("Configs/Broken.json:3:8"), std::string::npos) << e.what();
  }
}

TEST(JsonTest, WholeNumbersMustBeIntegralAndInsideTheirType) {
  const struct {
    const char* json;
    // What counts is the value, not the spelling: 3.0 and 1e3 read as whole numbers. 4294967297 is
    // 2^32 + 1 and would turn into 1 if it were cut to 32 bits, so the range has to be checked
    // before narrowing.
    bool reads;
    long long value;
  } cases[] = {
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483648LL},
      {"3.0", true, 3},
      {"-0.0", true, 0},
      {"1e3", true, 1000},
      {"2147483648", false, 0},
      {"4294967297", false, 0},
      {"-2147483649", false, 0},
      {"1e15", false, 0},
      {"1.5", false, 0},
      {"18446744073709551615", false, 0},
      {"1e300", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    Inner inner;
    try {
      // Built as text so that the number goes through the parser in the spelling given.
      Engine::FromJson(Engine::ParseJson(std::string(R"({"count": )") + c.json + "}", "test"), inner);
      EXPECT_TRUE(c.reads) << "read as " << inner.count;
      EXPECT_EQ(inner.count, c.value);
    } catch (const Engine::JsonError& e) {
      EXPECT_FALSE(c.reads) << e.what();
      EXPECT_NE(
          std::string(e.what()).find("at 'count': expected a whole number from -2147483648 to 2147483647"),
          std::string::npos)
          << e.what();
    }
  }
  // Narrower and unsigned types take their own range.
  std::uint8_t small = 0;
  // A plain conversion would turn 256 into 0 and -1 into 255 without a word.
  EXPECT_THROW(Engine::FromJson(Json(256), small), Engine::JsonError);
  EXPECT_THROW(Engine::FromJson(Json(-1), small), Engine::JsonError);
  std::uint64_t big = 0;
  // The largest 64-bit value fits neither a signed integer nor a double exactly, so it has to stay
  // unsigned all the way.
  Engine::FromJson(Json::parse("18446744073709551615"), big);
  EXPECT_EQ(big, 18446744073709551615ULL);
}

TEST(JsonTest, EveryFloatWrittenReadsBackTheSame) {
  // Random bit patterns cover every class of float (normal, subnormal, zero, infinite, NaN); the
  // named ones are the edges.
  std::vector<float> values = {0.0f,
                               -0.0f,
                               1.0f,
                               0.1f,
                               std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::lowest(),
                               std::numeric_limits<float>::denorm_min(),
                               std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::quiet_NaN()};
  // A fixed seed gives the same 20,000 patterns on each run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int i = 0; i < 20000; ++i)
    values.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(random())));
  for (float value : values) {
    Outer outer;
    outer.speed = value;
    outer.at = {value, -value, 1.0f};
    Outer back;
    // Goes through text, not just the tree, so the printed digits themselves must be enough to
    // restore each value.
    Engine::FromJson(Engine::ParseJson(Engine::ToJson(outer).dump(), "written"), back);
    for (auto [was, now] : {std::pair{outer.speed, back.speed}, std::pair{outer.at.x, back.at.x},
                            std::pair{outer.at.y, back.at.y}}) {
      // A NaN only has to come back as some NaN; it never equals itself and its bits are not
      // compared.
      if (std::isnan(was))
        ASSERT_TRUE(std::isnan(now)) << Engine::ToJson(outer).dump();
      else
        ASSERT_EQ(std::bit_cast<std::uint32_t>(now), std::bit_cast<std::uint32_t>(was))
            << Engine::ToJson(outer).dump();
    }
  }
  // JSON has no number for infinity, so it is written as a string.
  EXPECT_EQ(Engine::ToJson(std::numeric_limits<float>::infinity()), Json("Infinity"));
  // Older saves wrote every non-finite float as null; it reads as NaN rather than failing.
  float older = 0.0f;
  Engine::FromJson(Json(nullptr), older);
  EXPECT_TRUE(std::isnan(older));
}

TEST(JsonTest, HostileTextIsRefusedBeforeATreeIsBuiltNamingTheMember) {
  const std::string deep = std::string(100000, '[');
  const struct {
    const char* name;
    std::string text;
    const char* message;
  } cases[] = {
      {"nested 100,000 deep", R"({"items": )" + deep, "Json.Parse: at 'items[0][0]"},
      {"nested 65 deep", std::string(65, '[') + std::string(65, ']'), "nested deeper than 64 levels"},
      {"a number too large for a double", R"({"at": {"x": 1, "y": 1e999}})",
       "Json.Parse: at 'at.y': the number is too large (got 1e999) (in test.json:1:22)"},
      {"a number too large for a float", R"({"speed": 1e39})", "at 'speed': expected a number from"},
      {"invalid UTF-8 in a member", "{\"items\": [{\"name\": \"a\xC3\x28\"}]}",
       "invalid JSON at 'items[0].name'"},
      {"an empty file", "", "Json.Parse: invalid JSON"},
  };
  // The limits differ by step: 1e999 exceeds a double and fails in the parser, while 1e39 fits a
  // double but not a float and fails when the field is read. In the UTF-8 row, 0xC3 opens a
  // two-byte character that 0x28 can't complete.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      Outer outer;
      Engine::FromJson(Engine::ParseJson(c.text, "test.json"), outer);
      ADD_FAILURE() << "read";
    } catch (const Engine::JsonError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  // 64 levels are fine; so is a number too small to tell from 0.
  EXPECT_NO_THROW(Engine::ParseJson(std::string(64, '[') + std::string(64, ']'), "test.json"));
  // Too small is treated differently from too large: the value becomes 0 and no error is raised.
  EXPECT_EQ(Engine::ParseJson("[1e-999]", "test.json")[0].get<double>(), 0.0);
}

}  // namespace
