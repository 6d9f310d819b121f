#pragma once

#include <boost/describe.hpp>
#include <vector>

#include "core/Prelude.h"

class GeoChunk;
class NavFace;
class NavFaceHolder;

// Whether a character that makes handles retract stands on, or is stepping onto, a face of the mover's
// geometry. The chunks and holders under the hierarchy are found once, at the first check; characters
// come from the live list of locomotions, so those that appear later are seen too.
class MoverCharacterDetector {
 public:
  Ref<Transform> hierarchyToSearch;  // the mover's own transform when none

  void CheckForCharacter(Transform* moverTransform);
  bool IsCharacterOnMover() const { return _characterOnMover; }

 private:
  void FindGeometry(Transform* moverTransform);
  bool AnyCharacterOn(const NavFace* face) const;

  bool _characterOnMover = false;
  bool _searched = false;
  std::vector<Ref<GeoChunk>> _geoChunks;
  std::vector<Ref<NavFaceHolder>> _navFaceHolders;
};

BOOST_DESCRIBE_STRUCT(MoverCharacterDetector, (), (hierarchyToSearch))
