#pragma once

#include <string>
#include <string_view>

// Developer switches, each an int in the stored settings under "Brisel_" + its name (0 off, default off).
// Read for debug drawing and traces only.
class DebugSettings {
 public:
  static bool Get(std::string_view switchName);
  static void Set(std::string_view switchName, bool on);
  static std::string KeyOf(std::string_view switchName) { return "Brisel_" + std::string(switchName); }

#define BRISEL_DEBUG_SWITCH(Name)                      \
  static bool Name() { return Get(#Name); }            \
  static void Set##Name(bool on) { Set(#Name, on); }
  BRISEL_DEBUG_SWITCH(ShowDraggerPlane)
  BRISEL_DEBUG_SWITCH(ShowRotatorPlane)
  BRISEL_DEBUG_SWITCH(NavShowTapInputCloserFaces)
  BRISEL_DEBUG_SWITCH(NavShowTapInputCharacterFaces)
  BRISEL_DEBUG_SWITCH(NavShowTapInputSelectedFace)
  BRISEL_DEBUG_SWITCH(NavShowTapInputTapPosition)
  BRISEL_DEBUG_SWITCH(NavShowScreenZones)
  BRISEL_DEBUG_SWITCH(NavShowUsedZones)
  BRISEL_DEBUG_SWITCH(NavShowNeighbourMap)
  BRISEL_DEBUG_SWITCH(NavShowOpenClosedEdges)
  BRISEL_DEBUG_SWITCH(NavShowConnectionTolerance)
  BRISEL_DEBUG_SWITCH(NavShowFaceAudioType)
  BRISEL_DEBUG_SWITCH(CharShowCurrentFace)
  BRISEL_DEBUG_SWITCH(CharShowNextFace)
  BRISEL_DEBUG_SWITCH(CharShowDestinationFace)
  BRISEL_DEBUG_SWITCH(CharShowLocomotionDebug)
  BRISEL_DEBUG_SWITCH(AudioShowSwitchLogs)
#undef BRISEL_DEBUG_SWITCH

  // Stored under the upper-case spelling of its key.
  static bool AudioShowRtpcLogs() { return Get("AudioShowRTPCLogs"); }
  static void SetAudioShowRtpcLogs(bool on) { Set("AudioShowRTPCLogs", on); }

  // Retired switches: always off.
  static bool CharShowChildDebug() { return false; }
  static bool CharShowMotherDebug() { return false; }
  static bool CharShowSMTrace() { return false; }
  // Retired, though its setter still stores.
  static bool AudioShowEventLogs() { return false; }
  static void SetAudioShowEventLogs(bool on) { Set("AudioShowEventLogs", on); }
};
