#include "engine/platform/sdl_app.h"

#include "engine/audio/audio_service.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/core/draw.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/gpu_device.h"
#include "engine/platform/quit_signals.h"
#include "engine/platform/sdl_canvas.h"
#include "engine/platform/sdl_input.h"
#include "engine/platform/x11_lost_window.h"
#include "engine/ui/button_input.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/renderer.h"
#include "engine/ui/screen_shake.h"

namespace eng {
namespace {

constexpr double kFrameCapSeconds = 1.0 / 60.0;  // when the driver gives no vsync
constexpr float kFixedFrameSeconds = 1.0f / 60.0f;

// scripts/bench puts its monotonic clock (ns) at launch in WB_LAUNCH_MONOTONIC_NS; the first
// presented frame then reports how long the start took, exec and dynamic linking included.
void ReportFirstFrame(SDL_Renderer* renderer) {
  const char* launch = std::getenv("WB_LAUNCH_MONOTONIC_NS");
  if (!launch) return;
  SDL_RenderFlush(renderer);  // SDL queues the frame's commands; this rasterises them
  const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count();
  std::fprintf(stderr, "wavebreaker: first frame drawn %.2f ms after launch\n",
               static_cast<double>(now - std::atoll(launch)) / 1e6);
}

// Mesa's CPU rasterisers behind an "accelerated" GL renderer: on a machine without a GPU they
// draw slower than SDL's software renderer presenting straight to the window.
bool GlRunsOnTheCpu() {
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  if (!SDL_GL_GetCurrentContext()) return false;
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const auto* name = get ? reinterpret_cast<const char*>(get(kGlRenderer)) : nullptr;
  if (!name) return false;
  const std::string_view n(name);
  for (std::string_view cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
    if (n.find(cpu) != std::string_view::npos) return true;
  return false;
}

void SayNoDisplay(const char* what) {
  std::fprintf(stderr, "wavebreaker: cannot open a display (%s: %s); use --headless to run without a window\n", what,
               SDL_GetError());
}

// Real displays only, unless the user named a driver (dummy, offscreen): SDL would otherwise
// fall back to an invisible offscreen window and the game would run unseen.
void ChooseVideoDrivers() {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (asked && *asked) return;
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland && *wayland ? "wayland,x11,KMSDRM" : "x11,KMSDRM");
}

}  // namespace

Rect LetterboxViewport(Vec2 size) {
  const float aspect = Camera::kAspect;
  float w = size.x, h = size.x / aspect;
  if (h > size.y) {
    h = size.y;
    w = size.y * aspect;
  }
  w = std::round(w);
  h = std::round(h);
  return {std::floor((size.x - w) / 2), std::floor((size.y - h) / 2), w, h};
}

struct SdlApp::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlCanvas> canvas;
  std::unique_ptr<SdlInput> input;
  Renderer frameRenderer;
  bool vsync = false;
  bool videoStarted = false;
  bool imageStarted = false;

  ~Impl() {
    input.reset();
    canvas.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (imageStarted) IMG_Quit();
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
  }
};

SdlApp::SdlApp(Engine& engine, AppOptions options) : engine_(engine), options_(std::move(options)) {}
SdlApp::~SdlApp() = default;

int SdlApp::Run() {
  // Settings first: a bad line is reported, the rest still counts.
  const std::string configPath = options_.configPath.empty() ? DefaultConfigPath() : options_.configPath;
  ConfigParseResult parsed = LoadConfigFile(configPath);
  for (const std::string& problem : parsed.problems) log::Warn(problem);
  config_ = parsed.config;
  ButtonInput::Get(engine_).SetBindings(config_.bindings);
  ScreenShake::enabled = config_.cameraShake;
  ScreenShake::settingsFile = configPath;
  if (auto* audio = engine_.Service<AudioService>()) {
    audio->backend().SetGroupVolume(AudioGroup::Music, config_.musicVolume);
    audio->backend().SetGroupVolume(AudioGroup::Effects, config_.effectsVolume);
  }

  if (!options_.scene.empty() && !engine_.scenes().Has(options_.scene)) {
    std::fprintf(stderr, "wavebreaker: no scene named \"%s\" (scenes: %s)\n", options_.scene.c_str(), engine_.scenes().NameList().c_str());
    return 2;
  }

  impl_ = std::make_unique<Impl>();
  Impl& s = *impl_;
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // the mouse is pointer 0, not a finger
  ChooseVideoDrivers();
  const QuitSignals quitSignals;
  WatchForLostWindow();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    SayNoDisplay("video");
    return 1;
  }
  s.videoStarted = true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) log::Warn("no game controllers: ", SDL_GetError());

  const bool fullscreen = options_.fullscreen || config_.fullscreen;
  const Uint32 flags =
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  s.window = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                              options_.height, flags);
  if (!s.window) {
    SayNoDisplay("window");
    return 1;
  }
  // A software renderer presents straight to the window (X shared memory), not through a GL texture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (HasGpuDevice())
    s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  else
    log::Debug("no GPU device: the software renderer");
  if (s.renderer) {
    SDL_RendererInfo gl{};
    SDL_GetRendererInfo(s.renderer, &gl);
    if (std::string_view(gl.name).starts_with("opengl") && GlRunsOnTheCpu()) {
      log::Debug("the GL driver draws on the CPU: the software renderer instead");
      SDL_DestroyRenderer(s.renderer);
      s.renderer = nullptr;
    }
  }
  if (!s.renderer) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
  if (!s.renderer) {
    SayNoDisplay("renderer");
    return 1;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(s.renderer, &info);
  // The software renderer claims vsync without waiting for it: cap that one ourselves.
  s.vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && std::string_view(info.name) != "software";
  log::Debug("renderer ", info.name, s.vsync ? " with vsync" : " without vsync");

  std::string error;
  s.canvas = SdlCanvas::Create(s.renderer, options_.fonts, error);
  if (!s.canvas) {
    std::fprintf(stderr, "wavebreaker: %s\n", error.c_str());
    return 1;
  }
  s.input = std::make_unique<SdlInput>(engine_);
  SaveWhenTheDisplayIsLost([](void* engine) { static_cast<Engine*>(engine)->NotifyApplicationQuit(); }, &engine_);
  const bool screenshot = !options_.screenshotPath.empty();
  if (screenshot) {
    s.imageStarted = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
  }
  const std::uint64_t lastFrame = screenshot ? (options_.frames > 0 ? options_.frames : 1) : options_.frames;

  if (!options_.scene.empty()) engine_.LoadSceneNow(options_.scene);

  PointerInput& pointer = PointerInput::Get(engine_);
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  bool running = true, paused = false, minimised = false;
  int windowedW = options_.width, windowedH = options_.height;
  int exitCode = 0;

  while (running) {
    // --- Events ---------------------------------------------------------------------------
    if (options_.beforeFrame) options_.beforeFrame(frames_);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) {
        running = false;
      } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
        const bool isFull = (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        if (isFull) {
          SDL_SetWindowFullscreen(s.window, 0);
          SDL_SetWindowSize(s.window, windowedW, windowedH);  // a window born fullscreen has no size of its own
        } else {
          SDL_GetWindowSize(s.window, &windowedW, &windowedH);
          SDL_SetWindowFullscreen(s.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
      } else if (e.type == SDL_WINDOWEVENT && !screenshot) {
        const Uint8 w = e.window.event;
        if (w == SDL_WINDOWEVENT_MINIMIZED) minimised = true;
        if (w == SDL_WINDOWEVENT_RESTORED || w == SDL_WINDOWEVENT_SHOWN) minimised = false;
        const bool away = w == SDL_WINDOWEVENT_FOCUS_LOST || w == SDL_WINDOWEVENT_MINIMIZED;
        const bool back = w == SDL_WINDOWEVENT_FOCUS_GAINED || w == SDL_WINDOWEVENT_RESTORED;
        if (away && !paused) {
          paused = true;
          s.input->ReleaseAll();
          engine_.NotifyApplicationPause(true);
        } else if (back && paused && !minimised) {
          paused = false;
          engine_.NotifyApplicationPause(false);
        }
      } else {
        s.input->Handle(e);
      }
    }
    if (WindowLost()) {
      log::Warn("the X server refused a request on the window (error ", LostWindowError(), ", request ",
                LostWindowRequest(), "), it was likely destroyed from outside: saving and quitting");
      running = false;
    }
    if (const int signal = QuitSignals::Caught(); signal != 0 && running) {
      log::Warn("signal ", signal, " (", strsignal(signal), "): saving and quitting");
      running = false;
    }
    if (!running) break;
    // Out of focus the game goes on and keeps drawing (a covered window is redrawn; the battle
    // pauses itself on the notification); minimised there is nothing to see, so nothing runs.
    if (minimised) {
      SDL_WaitEventTimeout(nullptr, 100);
      last = SDL_GetPerformanceCounter();  // the time away is not a frame
      continue;
    }

    // --- Step -----------------------------------------------------------------------------
    const Uint64 now = SDL_GetPerformanceCounter();
    const float dt = screenshot ? kFixedFrameSeconds : static_cast<float>(static_cast<double>(now - last) / frequency);
    last = now;
    engine_.Step(dt);

    // --- Draw -----------------------------------------------------------------------------
    int outW = 0, outH = 0, winW = 0, winH = 0;
    SDL_GetRendererOutputSize(s.renderer, &outW, &outH);
    SDL_GetWindowSize(s.window, &winW, &winH);
    const Vec2 output{static_cast<float>(outW), static_cast<float>(outH)};
    const Rect view = LetterboxViewport(output);
    const Vec2 pixelsPerPoint{winW > 0 ? output.x / static_cast<float>(winW) : 1,
                              winH > 0 ? output.y / static_cast<float>(winH) : 1};
    s.input->SetMapping(pixelsPerPoint, output, view);
    pointer.setCanvasSize({view.w, view.h});
    s.canvas->setSize({view.w, view.h});

    SDL_RenderSetViewport(s.renderer, nullptr);
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);  // the letterbox bars
    const SDL_Rect viewport{static_cast<int>(view.x), static_cast<int>(view.y), static_cast<int>(view.w),
                            static_cast<int>(view.h)};
    SDL_RenderSetViewport(s.renderer, &viewport);
    s.frameRenderer.Render(engine_, *s.canvas);
    SDL_RenderSetViewport(s.renderer, nullptr);
    ++frames_;
    if (frames_ == 1) ReportFirstFrame(s.renderer);

    if (screenshot && frames_ >= lastFrame) {
      SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, SDL_PIXELFORMAT_RGBA32);
      const bool read = shot && SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                                     shot->pitch) == 0;
      if (!read || IMG_SavePNG(shot, options_.screenshotPath.c_str()) != 0) {
        std::fprintf(stderr, "wavebreaker: cannot write the screenshot %s: %s\n", options_.screenshotPath.c_str(),
                     SDL_GetError());
        exitCode = 1;
      } else {
        log::Info("screenshot of frame ", frames_, " written to ", options_.screenshotPath);
      }
      if (shot) SDL_FreeSurface(shot);
      running = false;
    }
    SDL_RenderPresent(s.renderer);
    if (lastFrame > 0 && frames_ >= lastFrame) running = false;

    if (!s.vsync && !screenshot) {
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
      if (spent < kFrameCapSeconds) SDL_Delay(static_cast<Uint32>((kFrameCapSeconds - spent) * 1000.0));
    }
  }
  engine_.NotifyApplicationQuit();
  SaveWhenTheDisplayIsLost(nullptr, nullptr);  // the engine may not outlive this run
  return exitCode;
}

}  // namespace eng
