#pragma once

// Rebuilds a resumed level's audio state: on the first scene start after a resume, posts the events of the
// level's audio links that come before the resumed scene. Links from that scene on are its scripts' own.
class AudioEventLinkFastForwarder {
 public:
  // Set by the game flow's resume of a level; serves the next scene start only.
  static inline bool shouldFastForward = false;

  static void FastForwardUpToCurrentScene();
};
