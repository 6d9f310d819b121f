/*
 * Runs one interface pass: rebuilds the frame list, aims the painter at the target, lets each
 * graphic draw itself in list order, and records the counts.
 */
#include "engine/ui/UIRenderer.h"

#include "engine/render/RenderTexture.h"
#include "engine/ui/UIFrame.h"

namespace engine {

void UIRenderer::Render(RenderTexture& target) {
  UIFrame& frame = UIFrame::Get();
  frame.Rebuild();
  _painter.SetTarget(target.markedColor(), target.width(), target.height(), target.colorClearRecord());
  _stats = Stats();
  for (const UIFrameItem& item : frame.items()) {
    item.graphic->Draw(_painter, item.state);
    ++_stats.graphics;
  }
  _stats.pixels = _painter.pixelsWritten();
}

}  // namespace engine
