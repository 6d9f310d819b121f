/*
 * Plays the session in an SDL window until it is closed or the requested frame count is reached.
 * Each pass drains the SDL events into pointer, key and size state, steps the game once, copies
 * the finished picture into a streaming texture and sleeps off the rest of the frame's time.
 * Window size and screen size are separate: input is scaled from one to the other, and the
 * renderer stretches the picture to fill the window.
 */
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Hosts.h"
#include "SoundOutput.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

// Window pixels to screen pixels from the bottom-left, as touches are measured.
Vector2 ToScreen(int x, int y, int windowW, int windowH, int screenW, int screenH) {
  // The floor of 1 prevents a division by zero for a window with no area. With a 540 x 960 window
  // and a 1080 x 1920 screen, a click at (270, 240) becomes (540, 1440), since y is measured up
  // from the bottom.
  const float sx = static_cast<float>(screenW) / static_cast<float>(std::max(windowW, 1));
  const float sy = static_cast<float>(screenH) / static_cast<float>(std::max(windowH, 1));
  return Vector2(static_cast<float>(x) * sx, static_cast<float>(windowH - y) * sy);
}

}  // namespace

bool RunWindow(GameSession& session, const Options& options, int& exitCode) {
  // Every false return comes before the first Step and undoes the SDL setup made so far, so the
  // caller can still run the same session headless.
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  SDL_DisplayMode mode;
  int windowH = options.height / 2, windowW = options.width / 2;
  if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.h > 0) {
    // At most 80% of the display's height, with the width following the requested aspect: 1080 x
    // 1920 on a display 1080 high gives a 486 x 864 window.
    windowH = std::min(options.height, mode.h * 8 / 10);
    windowW = options.width * windowH / options.height;
  }
  SDL_Window* window = SDL_CreateWindow("Brisel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowW, windowH,
                                        SDL_WINDOW_RESIZABLE);
  if (window == nullptr) {
    SDL_Quit();
    return false;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer == nullptr) {
    SDL_DestroyWindow(window);
    SDL_Quit();
    return false;
  }
  SoundOutput sound;
  if (std::string why; !sound.Open(why)) std::fprintf(stderr, "brisel: %s; playing in silence\n", why.c_str());
  // Screen pixels per window pixel stay as they started; resizing changes the screen's size and aspect.
  const float screenPerWindow = static_cast<float>(options.height) / static_cast<float>(windowH);
  int screenW = options.width, screenH = options.height;
  SDL_Texture* texture = nullptr;
  std::vector<std::uint32_t> flipped;
  bool held = false;
  Vector2 mouse;
  const Uint32 frameMs = 1000 / 60;

  for (bool running = true; running;) {
    const Uint32 started = SDL_GetTicks();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      switch (event.type) {
        case SDL_QUIT: running = false; break;
        case SDL_WINDOWEVENT:
          if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            windowW = event.window.data1;
            windowH = event.window.data2;
            // At 2 screen pixels per window pixel, resizing to 600 x 900 gives a 1200 x 1800
            // screen. The floor of 16 matches the smallest size the command line accepts.
            screenW = std::max(16, static_cast<int>(static_cast<float>(windowW) * screenPerWindow));
            screenH = std::max(16, static_cast<int>(static_cast<float>(windowH) * screenPerWindow));
            session.pipeline().SetScreenSize(screenW, screenH);
          } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            session.LoseFocus();
          }
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          // Other buttons move the pointer but leave the held state alone.
          if (event.button.button == SDL_BUTTON_LEFT) held = event.type == SDL_MOUSEBUTTONDOWN;
          mouse = ToScreen(event.button.x, event.button.y, windowW, windowH, screenW, screenH);
          break;
        case SDL_MOUSEMOTION: mouse = ToScreen(event.motion.x, event.motion.y, windowW, windowH, screenW, screenH); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
          const bool down = event.type == SDL_KEYDOWN;
          switch (event.key.keysym.sym) {
            case SDLK_ESCAPE: Input::SetKey(KeyCode::Escape, down); break;
            case SDLK_COMMA: Input::SetKey(KeyCode::Comma, down); break;
            case SDLK_PERIOD: Input::SetKey(KeyCode::Period, down); break;
            case SDLK_SLASH: Input::SetKey(KeyCode::Slash, down); break;
            default: break;
          }
          break;
        }
        default: break;
      }
    }
    if (!running) break;
    // Handed over after all events are drained and before the step, so the frame sees the newest
    // position.
    Input::SetMouse(mouse, held);
    session.Step(1.0f / 60.0f);
    sound.AfterFrame();

    const RenderTexture& frame = session.pipeline().frame();
    const int w = frame.width(), h = frame.height();
    int tw = 0, th = 0;
    if (texture != nullptr) SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    // The texture must match the picture's size exactly, because the update below fills all of it;
    // a resize therefore replaces it.
    if (texture == nullptr || tw != w || th != h) {
      if (texture != nullptr) SDL_DestroyTexture(texture);
      texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
    }
    // Frames are stored bottom row first; the window wants the top row first.
    flipped.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // Output row y comes from stored row h - 1 - y, so for 1920 rows the first one copied is row
    // 1919.
    for (int y = 0; y < h; ++y)
      std::memcpy(&flipped[static_cast<std::size_t>(y) * w], frame.colorBuffer() + static_cast<std::size_t>(h - 1 - y) * w,
                  static_cast<std::size_t>(w) * sizeof(std::uint32_t));
    if (texture != nullptr) {
      // The pitch is in bytes: 4320 for a picture 1080 pixels wide.
      SDL_UpdateTexture(texture, nullptr, flipped.data(), w * static_cast<int>(sizeof(std::uint32_t)));
      SDL_RenderClear(renderer);
      SDL_RenderCopy(renderer, texture, nullptr, nullptr);
      SDL_RenderPresent(renderer);
    }
    if (options.frames >= 0 && session.frame() >= options.frames) running = false;
    const Uint32 spent = SDL_GetTicks() - started;
    // Only a fast frame waits. A slow one is not made up for, as each step advances the game by
    // the same 1/60 second.
    if (spent < frameMs) SDL_Delay(frameMs - spent);
  }
  // Closing the window saves as losing focus does.
  session.Quit();
  // Must precede SDL_Quit. Close clears its device id, so the later call from the destructor does
  // nothing.
  sound.Close();
  if (texture != nullptr) SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  exitCode = 0;
  return true;
}
