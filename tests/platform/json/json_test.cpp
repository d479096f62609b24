#include <gtest/gtest.h>

#include "platform/json/json.h"
#include "platform/registry/registry.h"

namespace {

using Engine::Json;

struct Inner {
  int count = 0;
  std::string name;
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
  QUILLON_SERIALIZABLE(Shape, Engine::Serializable, scale)
};

class Circle : public Shape {
 public:
  float radius = 0.0f;
  QUILLON_SERIALIZABLE(Circle, Shape, radius)
};

struct Holder {
  std::shared_ptr<Shape> shape;
  QUILLON_FIELDS(Holder, shape)
};

TEST(JsonTest, RecordsAreWrittenWithTheirMembersInDeclarationOrder) {
  Outer o;
  o.flag = true;
  o.items = {{2, "a"}, {3, "b"}};
  EXPECT_EQ(Engine::ToJson(o).dump(),
            R"({"flag":true,"speed":1.5,"at":{"x":0.0,"y":0.0,"z":0.0},"items":[{"count":2,"name":"a"},{"count":3,"name":"b"}]})");
  Outer back;
  Engine::FromJson(Engine::ToJson(o), back);
  ASSERT_EQ(back.items.size(), 2u);
  EXPECT_EQ(back.items[1].name, "b");
}

TEST(JsonTest, MissingMembersKeepTheirValuesAndVectorsReadBothForms) {
  Outer o;
  Engine::FromJson(Json::parse(R"({"at":[1,2,3]})"), o);
  EXPECT_FLOAT_EQ(o.speed, 1.5f);
  EXPECT_FLOAT_EQ(o.at.z, 3.0f);
}

TEST(JsonTest, KindsAreStoredWithTheirTypeAndBaseFieldsFirst) {
  Engine::Registry().AddKind<Shape>().AddKind<Circle>();
  Holder h;
  auto c = std::make_shared<Circle>();
  c->radius = 2.0f;
  h.shape = c;
  EXPECT_EQ(Engine::ToJson(h).dump(), R"({"shape":{"$type":"Circle","scale":1.0,"radius":2.0}})");
  Holder back;
  Engine::FromJson(Engine::ToJson(h), back);
  auto circle = std::dynamic_pointer_cast<Circle>(back.shape);
  ASSERT_NE(circle, nullptr);
  EXPECT_FLOAT_EQ(circle->radius, 2.0f);
}

TEST(JsonTest, BadValuesNameThePathOfTheField) {
  const struct {
    const char* name;
    const char* json;
    const char* message;
  } cases[] = {
      {"wrong kind", R"({"speed":"fast"})", "at 'speed': expected a number, found a string"},
      {"inside an array", R"({"items":[{"count":1},{"count":"x"}]})", "at 'items[1].count': expected a whole number"},
      {"fraction for a whole number", R"({"items":[{"count":1.5}]})", "at 'items[0].count'"},
      {"unknown kind", R"({"shape":{"$type":"Hexagon"}})", "unknown kind \"Hexagon\""},
      {"kind of another family", R"({"shape":{"$type":"Holder"}})", "unknown kind"},
      {"no kind", R"({"shape":{"radius":1}})", "missing \"$type\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      Outer o;
      Holder h;
      auto j = Json::parse(c.json);
      if (j.contains("shape")) Engine::FromJson(j, h);
      else Engine::FromJson(j, o);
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
    EXPECT_NE(std::string(e.what()).find("Configs/Broken.json:3:8"), std::string::npos) << e.what();
  }
}

}  // namespace
