#include "logic/nodes/general/ScreenFade.h"

#include "core/logging/D.h"
#include "frontend/ui/UIService.h"
#include "logic/SequencerService.h"

namespace GameLogic {

UIImage* ScreenFade::FadeImage() {
  if (UIService* ui = UIService::Instance()) _fadeImage = ui->fadeImage;
  UIImage* image = _fadeImage.get();
  if (image == nullptr) {
    D::Error("Sequencer", "ScreenFade has no fade image: the scene's UIService has none", gameObject());
    status = Status::Error;
  }
  return image;
}

void ScreenFade::OnExecute() {
  UIImage* image = FadeImage();
  if (image == nullptr) return;
  image->gameObject()->SetActive(true);
  image->color = startColor;
  _elapsed = 0.0f;
  // The routine runs on the sequencer service so that switching the node's object off does not cut the
  // fade short and leave the screen half covered.
  Component* host = SequencerService::IsValid() ? static_cast<Component*>(SequencerService::Instance()) : this;
  host->StartRoutine(Fade(this, image));
}

void ScreenFade::FastForwardExecute() {
  UIImage* image = FadeImage();
  if (image == nullptr) return;
  image->gameObject()->SetActive(true);
  EndFade(*image);
}

void ScreenFade::EndFade(UIImage& image) {
  image.color = targetColor;
  if (targetColor.a <= 0.0f) image.gameObject()->SetActive(false);
  Finish();
}

Routine ScreenFade::Fade(Ref<ScreenFade> node, Ref<UIImage> image) {
  while (true) {
    ScreenFade* fade = node.get();
    if (fade == nullptr) co_return;
    UIImage* target = image.get();
    if (target == nullptr) {
      // The image went with its scene: nothing is left to fade, and the script must not wait for it.
      fade->Finish();
      co_return;
    }
    if (!(fade->_elapsed < fade->duration)) {
      // Ends on the target colour also when the duration is zero and no step of the fade ran.
      fade->EndFade(*target);
      co_return;
    }
    fade->_elapsed += Time::deltaTime();
    target->color = Color::Lerp(fade->startColor, fade->targetColor, fade->_elapsed / fade->duration);
    co_await NextFrame{};
  }
}

}  // namespace GameLogic
