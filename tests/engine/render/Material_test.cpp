/*
 * Checks how a material holds its shader, properties, keywords and render queue, and how those
 * survive copying, blending and loading. A property can be addressed by name or by an integer id,
 * so the cases write by one route and read by the other. Copying and blending are judged by
 * changing one material and reading another. The asset cases register the engine types and set the
 * content root before they load, and compare the result with fixtures under the render folder.
 */
#include "engine/render/Material.h"

#include "engine/content/Assets.h"
#include "engine/content/ContentRoot.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/render/Texture2D.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class MaterialTest : public EngineTest {};

TEST_F(MaterialTest, PropertyIdsAreStableAndPropertiesReadTheSameByIdOrName) {
  const int id = Shader::PropertyToID("_GlowAmount");
  EXPECT_EQ(Shader::PropertyToID("_GlowAmount"), id);
  EXPECT_NE(Shader::PropertyToID("_GlowAmountX"), id);
  EXPECT_EQ(Shader::PropertyName(id), "_GlowAmount");

  Material material(Shader::Find("Brisel/Uber"));
  EXPECT_EQ(material.shader()->name(), "Brisel/Uber");
  EXPECT_EQ(material.shader(), Shader::Find("Brisel/Uber"));
  material.SetFloat(id, 0.25f);
  material.SetVector("_Plane0", {0.0f, 1.0f, 0.0f, -1000.0f});
  EXPECT_EQ(material.GetFloat("_GlowAmount"), 0.25f);
  EXPECT_EQ(material.GetVector(Shader::PropertyToID("_Plane0")), Vector4(0.0f, 1.0f, 0.0f, -1000.0f));
  EXPECT_TRUE(material.HasProperty("_Plane0"));
  // Setting one plane doesn't make its neighbour count as present.
  EXPECT_FALSE(material.HasProperty("_Plane1"));
  // Unset values read as neutral ones.
  EXPECT_EQ(material.GetFloat("_Nothing"), 0.0f);
  EXPECT_EQ(material.color(), Color::white);
  EXPECT_EQ(material.GetMatrix("_Frame"), Matrix4x4::identity);
  EXPECT_EQ(material.mainTexture(), nullptr);
  EXPECT_EQ(material.renderQueue, RenderQueue::GEOMETRY);
  // The starting queue comes from the shader given to the constructor; nothing assigns it here.
  EXPECT_EQ(Material(Shader::Find("Particles/Transparent")).renderQueue, RenderQueue::TRANSPARENT);
}

TEST_F(MaterialTest, KeywordsTurnOnOnceAndOff) {
  Material material;
  material.EnableKeyword("GLOW_ON");
  material.EnableKeyword("GLOW_ON");
  EXPECT_TRUE(material.IsKeywordEnabled("GLOW_ON"));
  // A second enable must not add a second entry, since a duplicate could outlive the single
  // disable below.
  EXPECT_EQ(material.shaderKeywords.size(), 1u);
  material.DisableKeyword("GLOW_ON");
  EXPECT_FALSE(material.IsKeywordEnabled("GLOW_ON"));
}

TEST_F(MaterialTest, CopiesAreIndependentOfTheirSource) {
  Texture2D texture(2, 2);
  Material source(Shader::Find("Brisel/Uber"));
  source.name = "Stone";
  source.SetColor(Color::red);
  source.SetTexture("_MainTex", &texture);
  source.SetTextureScale("_MainTex", {2.0f, 3.0f});
  source.EnableKeyword("TEXTURE_ON");
  source.renderQueue = 2450;

  Material copy(source);
  EXPECT_EQ(copy.name, "Stone");
  // Everything else carries over, but the copy is an object of its own and needs its own id.
  EXPECT_NE(copy.GetInstanceID(), source.GetInstanceID());
  EXPECT_EQ(copy.color(), Color::red);
  EXPECT_EQ(copy.mainTexture(), &texture);
  EXPECT_EQ(copy.GetTextureScale("_MainTex"), Vector2(2.0f, 3.0f));
  EXPECT_TRUE(copy.IsKeywordEnabled("TEXTURE_ON"));
  EXPECT_EQ(copy.renderQueue, 2450);
  // Written after the copy was made, so a property store shared by the two would show blue in the
  // source.
  copy.SetColor(Color::blue);
  EXPECT_EQ(source.color(), Color::red);

  Material scratch;
  scratch.CopyPropertiesFromMaterial(source);
  // The shader travels with the properties although scratch was built without one.
  EXPECT_EQ(scratch.shaderName, "Brisel/Uber");
  EXPECT_EQ(scratch.color(), Color::red);
  EXPECT_TRUE(scratch.name.empty()) << "the name is not a property";
}

TEST_F(MaterialTest, LerpBlendsFloatsColoursAndVectorsButNotTextures) {
  Texture2D texA(1, 1), texB(1, 1);
  Material a, b, into;
  a.SetFloat("_Alpha", 0.0f);
  b.SetFloat("_Alpha", 1.0f);
  a.SetColor(Color::black);
  b.SetColor(Color::white);
  a.SetVector("_Offset", {0.0f, 0.0f, 0.0f, 0.0f});
  b.SetVector("_Offset", {2.0f, 4.0f, 6.0f, 8.0f});
  a.SetFloat("_OnlyA", 5.0f);
  b.SetFloat("_OnlyB", 7.0f);
  a.SetTexture("_MainTex", &texA);
  b.SetTexture("_MainTex", &texB);
  into.SetTexture("_MainTex", &texA);

  // At t = 0.25 _Alpha goes from 0 to 1 and gives 0.25, and _Offset gives (2, 4, 6, 8) * 0.25.
  // Black and white both have alpha 1, so the blended alpha stays 1.
  into.Lerp(a, b, 0.25f);
  EXPECT_FLOAT_EQ(into.GetFloat("_Alpha"), 0.25f);
  EXPECT_EQ(into.color(), Color(0.25f, 0.25f, 0.25f, 1.0f));
  EXPECT_EQ(into.GetVector("_Offset"), Vector4(0.5f, 1.0f, 1.5f, 2.0f));
  // A value set on one side only is taken whole, not blended with the neutral 0, which would give
  // 3.75 here and 1.75 for _OnlyB.
  EXPECT_EQ(into.GetFloat("_OnlyA"), 5.0f);
  EXPECT_EQ(into.GetFloat("_OnlyB"), 7.0f);
  EXPECT_EQ(into.mainTexture(), &texA);

  into.Lerp(a, b, 3.0f);
  EXPECT_FLOAT_EQ(into.GetFloat("_Alpha"), 1.0f) << "t is clamped";
  // Blending a material into itself reads before it writes.
  a.Lerp(a, b, 0.5f);
  // Here a is both source and target: its 0 must be read before the result replaces it, giving 0 +
  // (1 - 0) * 0.5.
  EXPECT_FLOAT_EQ(a.GetFloat("_Alpha"), 0.5f);
}

TEST_F(MaterialTest, AMaterialAssetLoadsItsColoursFloatsVectorsTexturesAndKeywords) {
  RegisterEngineTypes();
  // The load path below is relative to this root, so it has to be set first.
  ContentRoot::Set(std::string(BRISEL_FIXTURES_DIR) + "/render");
  auto* material = Assets::Load<Material>("Materials/Tinted");
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->name, "Tinted");
  EXPECT_EQ(material->shader()->name(), "Brisel/Uber");
  EXPECT_EQ(material->renderQueue, 3000);
  EXPECT_TRUE(material->IsKeywordEnabled("TEXTURE_ON"));
  EXPECT_EQ(material->color(), Color(1.0f, 0.5f, 0.25f, 0.5f));
  EXPECT_EQ(material->GetFloat("_Cull"), 0.0f);
  EXPECT_TRUE(material->HasProperty("_Cull"));
  EXPECT_EQ(material->GetFloat(Shader::PropertyToID("_MainTexLerpValue")), 0.75f);
  EXPECT_EQ(material->GetVector("_Plane0"), Vector4(0.0f, 1.0f, 0.0f, -1000.0f));
  ASSERT_NE(material->mainTexture(), nullptr);
  EXPECT_EQ(material->mainTexture()->width(), 2);
  EXPECT_EQ(material->GetTextureScale("_MainTex"), Vector2(2.0f, 2.0f));
  EXPECT_EQ(material->GetTextureOffset("_MainTex"), Vector2(0.0f, 0.0f));
  // Changes by code after loading are seen by id lookups.
  material->SetFloat("_Cull", 2.0f);
  // The two entries are _Cull and _MainTexLerpValue from the asset. Setting _Cull overwrites its
  // entry; an added one would make three.
  EXPECT_EQ(material->properties.floats.size(), 2u);
  EXPECT_EQ(material->GetFloat("_Cull"), 2.0f);
}

TEST_F(MaterialTest, ABrokenMaterialAssetLogsEachProblemAndKeepsDefaults) {
  RegisterEngineTypes();
  ContentRoot::Set(std::string(BRISEL_FIXTURES_DIR) + "/render");
  // Must exist before the load, as the errors are logged during it.
  LogCapture log;
  auto* material = Assets::Load<Material>("Materials/Broken");
  // Bad entries don't fail the load: the caller still gets a material, with the default queue.
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->renderQueue, RenderQueue::GEOMETRY);
  EXPECT_EQ(log.Count(LogLevel::Error), 3u) << log.Dump();
}

}  // namespace
