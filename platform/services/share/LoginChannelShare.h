#pragma once

#include <string>

// The share panel's picture share to the app of the channel the player logged in with, through the
// publisher's SDK; the outcome arrives later as the SDK's share event.
namespace LoginChannelShare {

inline constexpr const char* MEDIA_TAG_NAME = "MSG_INVITE";
inline constexpr const char* MESSAGE_EXT = "messageExt";
inline constexpr const char* MESSAGE_ACTION = "ORVANE_SNS_JUMP_APP";

enum class Outcome {
  NotOffered,  // no SDK share for this login, or its app is missing: the panel opens the system share sheet
  Sent,        // handed to the SDK
  Unreadable,  // the picture could not be read; nothing was sent
};

// A chat-service login shares the picture's bytes to the timeline. A messenger login shares the file by its
// path to the feed: the bytes form of that share exists only in the iOS edition and would send nothing here.
Outcome Share(const std::string& imagePath);

}  // namespace LoginChannelShare
