#pragma once

#include <boost/describe/class.hpp>

#include "core/Prelude.h"
#include "engine/ui/RectTransform.h"

namespace Keelset {

// Keeps the interface rectangle on its object inside the screen's safe area, refreshed after every frame.
class DeviceSafeAreaUI : public Component {
 public:
  bool ConformX = true;  // false: the full screen width
  bool ConformY = true;  // false: the full screen height

  // Without a rectangle on its object, the object is destroyed.
  void Awake() override;
  void LateUpdate() override { Refresh(); }

  void Refresh();
  const Rect& LastSafeArea() const { return _lastSafeArea; }

 private:
  void ApplySafeArea(const Rect& area);

  Ref<RectTransform> Panel;
  Rect _lastSafeArea;
};

}  // namespace Keelset

namespace Keelset {
BOOST_DESCRIBE_STRUCT(DeviceSafeAreaUI, (), (ConformX, ConformY))
}  // namespace Keelset
