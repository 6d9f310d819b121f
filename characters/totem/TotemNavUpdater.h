#pragma once

#include <array>
#include <boost/describe/class.hpp>
#include <vector>

#include "core/Prelude.h"
#include "world/nav/NavEdgeHolder.h"
#include "world/nav/NavFaceHolder.h"

class ScreenZone;

// Keeps the faces a totem carries current: after all per-frame updates each takes its holder's pose and is
// refreshed in navigation's camera space, and a moved totem's side edges are re-filed into the zones of the
// camera-space grid where they now lie, so the totem finds its neighbours before the next rebuild.
class TotemNavUpdater : public Component {
 public:
  std::vector<Ref<NavFaceHolder>> totemProbeFaces;  // the faces of the side edges, refreshed on arrival

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Every carried face: pose from its holder, camera-space position, refresh.
  void UpdateTotemFaceTransforms();
  void UpdateTotemNavProbeFaces();
  void SetOldZonesForEdges(const std::vector<Ref<NavEdgeHolder>>& navEdges);
  // An edge that left the grid keeps no zone.
  void SetNewZonesForEdges(const std::vector<Ref<NavEdgeHolder>>& navEdges);

  const std::vector<Ref<NavFaceHolder>>& totemFaces() const { return _totemFaces; }
  // Whether the face is one of the carried faces.
  bool Carries(const NavFace* face) const;

 private:
  static void Refresh(NavFaceHolder* holder);
  void CollectFaces();

  std::vector<Ref<NavFaceHolder>> _totemFaces;
  std::array<ScreenZone*, 4> _oldScreenZones{};
  bool _collected = false;
  int _passId = 0;
};

BOOST_DESCRIBE_STRUCT(TotemNavUpdater, (), (totemProbeFaces))
