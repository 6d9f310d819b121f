#include <gtest/gtest.h>

#include "core/ContentTypes.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"

using namespace engine;

namespace {

// Base fields and operations are found through the registered base, so it must be the real one.
TEST(ContentTypes, SavedComponentsRegisterTheBaseTheyDeriveFrom) {
  LogCapture capture;
  RegisterContentTypes();
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u) << capture.Dump();  // no name is taken twice

  const TypeRegistry& registry = TypeRegistry::Get();
  for (const char* name : {"Mover", "SaveTransform", "BaseCharacterLocomotion"}) {
    const TypeInfo* info = registry.Find(name);
    ASSERT_NE(info, nullptr) << name;
    const TypeInfo* base = registry.BaseOf(*info);
    ASSERT_NE(base, nullptr) << name;
    EXPECT_EQ(base->name, "Save") << name;
    EXPECT_NE(registry.FindField(*info, "_id"), nullptr) << name;  // from StaticIDBehaviour, through Save
  }
  const TypeInfo* save = registry.Find("Save");
  ASSERT_NE(save, nullptr);
  EXPECT_FALSE(save->createComponent);  // abstract
  EXPECT_EQ(registry.BaseOf(*save)->name, "StaticIDBehaviour");
}

}  // namespace
