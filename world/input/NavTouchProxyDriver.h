#pragma once

#include <boost/describe/class.hpp>
#include <string>

#include "core/Prelude.h"
#include "movers/input/ITouchDriver.h"
#include "world/nav/NavFaceHolder.h"

class NavFace;

// A collider that stands for one walkable face: a tap on it sends the characters to that face.
class NavTouchProxyDriver : public Component, public ITouchDriver {
 public:
  Ref<NavFaceHolder> navfaceHolder;  // may be none: the face nearest this object is taken
  bool directional = false;          // taps count only while this object faces the camera

  void Start() override;

  NavFace* GetNavFace() const { return _navFace; }
  void SetNavFace(NavFace* face) { _navFace = face; }

  void TouchBegan(GameTouch&) override {}
  void TouchStationary(GameTouch&) override {}
  void TouchMoved(GameTouch&) override {}
  void TouchEnded(GameTouch&) override {}
  void OnTap(GameTouch& touch) override;
  bool Enabled() override { return true; }
  bool CanHandleTap(GameTouch&) override { return true; }
  bool CanHandleDrag(GameTouch&) override { return false; }
  std::string GetDriverName() override { return "NavProxyDriver"; }

 private:
  NavFace* _navFace = nullptr;
};

BOOST_DESCRIBE_STRUCT(NavTouchProxyDriver, (), (navfaceHolder, directional))
