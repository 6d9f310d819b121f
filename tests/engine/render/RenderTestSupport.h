#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/CameraRenderSettings.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "support/EngineTest.h"
#include "support/Near.h"

// A 64 x 96 camera at z = -10 looking along +z with 10 pixels per world unit: world (0, 0) is the centre of
// pixel (32, 48) minus half a pixel, world x = 1 is 10 pixels right of the centre.
class RenderTest : public EngineTest {
 protected:
  static constexpr int WIDTH = 64;
  static constexpr int HEIGHT = 96;

  void SetUp() override {
    EngineTest::SetUp();
    engine::GameObject* cameraObject = Make("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 4.8f;
    camera->SetPixelSize(WIDTH, HEIGHT);
    settings = cameraObject->AddComponent<engine::CameraRenderSettings>();
    settings->backgroundColor = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
  }

  // A material kept for the test's life.
  engine::Material* NewMaterial(const engine::Color& color, bool unlit = true, int queue = 2000) {
    auto material = std::make_unique<engine::Material>(engine::Shader::Find("Test/Flat"));
    material->name = "Flat" + std::to_string(materials.size());
    material->SetColor(color);
    material->renderQueue = queue;
    if (unlit) material->EnableKeyword("UNLIT");
    materials.push_back(std::move(material));
    return materials.back().get();
  }

  // A unit square in the object's x-y plane facing -z (towards the camera), wound clockwise as seen from there.
  static std::unique_ptr<engine::Mesh> QuadMesh() {
    auto mesh = std::make_unique<engine::Mesh>();
    mesh->name = "Quad";
    mesh->vertices = {{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}};
    mesh->uv = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}};
    mesh->triangles = {0, 2, 1, 2, 3, 1};
    mesh->RecalculateBounds();
    return mesh;
  }

  // A quad object of the given size centred at position, drawn with material.
  engine::MeshRenderer* AddQuad(const std::string& name, const engine::Vector3& position, float size,
                                engine::Material* material) {
    engine::GameObject* object = Make(name);
    object->transform()->SetPosition(position);
    object->transform()->SetLocalScale({size, size, size});
    object->AddComponent<engine::MeshFilter>()->SetMesh(QuadMesh());
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(material);
    return renderer;
  }

  // Renders the scene through the camera into target.
  void Render() { frameRenderer.Render(*camera, target); }

  engine::Color32 PixelAt(int x, int y) const { return target.GetPixel32(x, y); }
  // The pixel under a world point.
  engine::Color32 PixelAtWorld(const engine::Vector3& world) const {
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    return target.GetPixel32(static_cast<int>(screen.x), static_cast<int>(screen.y));
  }

  engine::Camera* camera = nullptr;
  engine::CameraRenderSettings* settings = nullptr;
  engine::FrameRenderer frameRenderer;
  engine::RenderTexture target{WIDTH, HEIGHT};
  std::vector<std::unique_ptr<engine::Material>> materials;
};

using engine::test::Near;
