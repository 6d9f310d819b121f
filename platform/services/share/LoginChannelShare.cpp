/*
 * Picks the share call by two conditions that must both hold: the platform of the login record,
 * and that platform's app being installed. If either fails, both branches are passed over and the
 * caller gets NotOffered.
 */
#include "platform/services/share/LoginChannelShare.h"

#include <cstdint>
#include <vector>

#include "engine/storage/Files.h"
#include "platform/sdk/facade/JxPlatform.h"

namespace LoginChannelShare {

Outcome Share(const std::string& imagePath) {
  Pelm::IPelm& sdk = Pelm::JxPlatform::Instance();
  const int platform = sdk.JxGetLoginRecord().value.platform;
  if (platform == Pelm::ePlatform_Orlume && sdk.JxIsPlatformInstalled(Pelm::ePlatform_Orlume).value) {
    std::string picture;
    // Read before the SDK is called, so a failed read sends nothing.
    if (!engine::Files::ReadAllText(imagePath, picture)) return Outcome::Unreadable;
    const std::vector<std::uint8_t> bytes(picture.begin(), picture.end());
    sdk.JxSendToOrlumeWithPhoto(Pelm::OrvaneScene_Timeline, MEDIA_TAG_NAME, bytes,
                                static_cast<std::int32_t>(bytes.size()), MESSAGE_EXT, MESSAGE_ACTION);
    return Outcome::Sent;
  }
  if (platform == Pelm::ePlatform_Kavo && sdk.JxIsPlatformInstalled(Pelm::ePlatform_Kavo).value) {
    // The path goes out unread, so this branch cannot return Unreadable.
    sdk.JxSendToKavoWithPhoto(Pelm::KavoScene_Fenwyl, imagePath);
    return Outcome::Sent;
  }
  return Outcome::NotOffered;
}

}  // namespace LoginChannelShare
