// The game's program. Until levels load from content, it runs a small built-in scene headless and logs
// each frame.
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/Prelude.h"
#include "core/logging/D.h"

namespace {

// Turns its object a little every frame and reports where it points.
class Spinner : public Component {
 public:
  float degreesPerSecond = 90.0f;
  void Update() override {
    transform()->Rotate(Vector3::up, degreesPerSecond * Time::deltaTime(), Transform::Space::World);
    D::Log("Frame", "time", Time::time(), "forward", transform()->forward());
  }
};

int Usage(const char* message) {
  std::fprintf(stderr, "brisel: %s\nusage: brisel [--headless] [--frames N]\n", message);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 10;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--headless") continue;
    if (arg == "--frames") {
      if (i + 1 >= argc) return Usage("--frames needs a number");
      const std::string_view value = argv[++i];
      auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), frames);
      if (error != std::errc() || end != value.data() + value.size() || frames < 0)
        return Usage("--frames needs a non-negative whole number");
      continue;
    }
    return Usage(("unknown option " + std::string(arg)).c_str());
  }

  Runtime& runtime = Runtime::Current();
  Scene* scene = runtime.CreateScene("Demo", "builtin/Demo");
  GameObject* spinner = GameObject::Create("Spinner", scene);
  spinner->AddComponent<Spinner>();
  for (int i = 0; i < frames; ++i) runtime.Step(1.0f / 60.0f);
  std::printf("brisel: ran %d frames of the built-in scene headless\n", frames);
  Runtime::Reset();
  return 0;
}
