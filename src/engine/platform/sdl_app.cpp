#include "engine/platform/sdl_app.h"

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
#include "engine/ui/settings.h"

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
  // The subtraction needs both readings on one clock; on Linux steady_clock is the monotonic
  // clock. A difference of 250,000,000 ns prints as 250.00 ms.
  std::fprintf(stderr, "wavebreaker: first frame drawn %.2f ms after launch\n",
               static_cast<double>(now - std::atoll(launch)) / 1e6);
}

// Mesa's CPU rasterisers behind an "accelerated" GL renderer: on a machine without a GPU they
// draw slower than SDL's software renderer presenting straight to the window.
bool GlRunsOnTheCpu() {
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  // glGetString answers only for a current context, so this has to run while the renderer under
  // test is alive. With no context or no name the answer is false, which keeps the accelerated
  // renderer.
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
  // A variable that is set but empty counts as not set.
  if (asked && *asked) return;
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  // SDL tries the names from left to right and reads the hint when video starts, so this must come
  // before SDL_InitSubSystem.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland && *wayland ? "wayland,x11,KMSDRM" : "x11,KMSDRM");
}

}  // namespace

// Fits the width first and falls back to the height when that is too tall. A 2560x1080 output
// would need a height of 1440, so it gets 1920x1080 at x = 320. Whole numbers keep the later casts
// to SDL_Rect exact, and an odd spare pixel goes to the right or bottom edge.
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
  explicit Impl(Engine& e) : engine(e) {}
  ~Impl() {
    input.reset();
    canvas.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (imageStarted) IMG_Quit();
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
  }

  // Opening, in order; each says why it failed.
  bool StartVideo();
  bool OpenWindow(const AppOptions& options, bool fullscreen);
  bool OpenRenderer();
  bool OpenCanvas(const FontPaths& fonts);

  void SetFullscreen(bool full);
  /// Everything SDL has for this frame; false when the game should save and quit.
  bool HandleEvents(Settings& settings, bool screenshot);
  void FollowWindow(Uint8 windowEvent);
  struct PixelSize {
    int w = 0, h = 0;
  };
  /// The frame into the letterboxed view, black bars around it; returns the output's size.
  PixelSize DrawFrame();
  bool WriteScreenshot(const std::string& path, PixelSize size);

  Engine& engine;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlCanvas> canvas;
  std::unique_ptr<SdlInput> input;
  PointerInput* pointer = nullptr;
  Renderer frameRenderer;
  bool vsync = false;
  bool videoStarted = false;
  bool imageStarted = false;
  int windowedW = 0, windowedH = 0;  // the size to go back to from fullscreen
  bool paused = false, minimised = false;
};

bool SdlApp::Impl::StartVideo() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    SayNoDisplay("video");
    return false;
  }
  videoStarted = true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) log::Warn("no game controllers: ", SDL_GetError());
  return true;
}

bool SdlApp::Impl::OpenWindow(const AppOptions& options, bool fullscreen) {
  const Uint32 flags =
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                            options.height, flags);
  if (!window) {
    SayNoDisplay("window");
    return false;
  }
  windowedW = options.width;
  windowedH = options.height;
  return true;
}

bool SdlApp::Impl::OpenRenderer() {
  // A software renderer presents straight to the window (X shared memory), not through a GL texture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (HasGpuDevice())
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  else
    log::Debug("no GPU device: the software renderer");
  if (renderer) {
    SDL_RendererInfo gl{};
    SDL_GetRendererInfo(renderer, &gl);
    if (std::string_view(gl.name).starts_with("opengl") && GlRunsOnTheCpu()) {
      log::Debug("the GL driver draws on the CPU: the software renderer instead");
      SDL_DestroyRenderer(renderer);
      renderer = nullptr;
    }
  }
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    SayNoDisplay("renderer");
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  // The software renderer claims vsync without waiting for it: cap that one ourselves.
  vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && std::string_view(info.name) != "software";
  log::Debug("renderer ", info.name, vsync ? " with vsync" : " without vsync");
  return true;
}

bool SdlApp::Impl::OpenCanvas(const FontPaths& fonts) {
  std::string error;
  canvas = SdlCanvas::Create(renderer, fonts, error);
  if (canvas) return true;
  std::fprintf(stderr, "wavebreaker: %s\n", error.c_str());
  return false;
}

void SdlApp::Impl::SetFullscreen(bool full) {
  const bool isFull = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (full == isFull) return;
  if (isFull) {
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowSize(window, windowedW, windowedH);  // a window born fullscreen has no size of its own
  } else {
    SDL_GetWindowSize(window, &windowedW, &windowedH);
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
}

bool SdlApp::Impl::HandleEvents(Settings& settings, bool screenshot) {
  bool running = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      running = false;
    } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
      settings.edit().fullscreen = !settings.config().fullscreen;  // the panel shows it; not saved
      SetFullscreen(settings.config().fullscreen);
    } else if (e.type == SDL_WINDOWEVENT && !screenshot) {
      FollowWindow(e.window.event);
    } else {
      input->Handle(e);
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
  return running;
}

void SdlApp::Impl::FollowWindow(Uint8 w) {
  if (w == SDL_WINDOWEVENT_MINIMIZED) minimised = true;
  if (w == SDL_WINDOWEVENT_RESTORED || w == SDL_WINDOWEVENT_SHOWN) minimised = false;
  const bool away = w == SDL_WINDOWEVENT_FOCUS_LOST || w == SDL_WINDOWEVENT_MINIMIZED;
  const bool back = w == SDL_WINDOWEVENT_FOCUS_GAINED || w == SDL_WINDOWEVENT_RESTORED;
  if (away && !paused) {
    paused = true;
    input->ReleaseAll();
    engine.NotifyApplicationPause(true);
  } else if (back && paused && !minimised) {
    paused = false;
    engine.NotifyApplicationPause(false);
  }
}

SdlApp::Impl::PixelSize SdlApp::Impl::DrawFrame() {
  PixelSize out;
  int winW = 0, winH = 0;
  SDL_GetRendererOutputSize(renderer, &out.w, &out.h);
  SDL_GetWindowSize(window, &winW, &winH);
  const Vec2 output{static_cast<float>(out.w), static_cast<float>(out.h)};
  const Rect view = LetterboxViewport(output);
  const Vec2 pixelsPerPoint{winW > 0 ? output.x / static_cast<float>(winW) : 1,
                            winH > 0 ? output.y / static_cast<float>(winH) : 1};
  input->SetMapping(pixelsPerPoint, output, view);
  pointer->setCanvasSize({view.w, view.h});
  canvas->setSize({view.w, view.h});

  SDL_RenderSetViewport(renderer, nullptr);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);  // the letterbox bars
  const SDL_Rect viewport{static_cast<int>(view.x), static_cast<int>(view.y), static_cast<int>(view.w),
                          static_cast<int>(view.h)};
  SDL_RenderSetViewport(renderer, &viewport);
  frameRenderer.Render(engine, *canvas);
  SDL_RenderSetViewport(renderer, nullptr);
  return out;
}

bool SdlApp::Impl::WriteScreenshot(const std::string& path, PixelSize size) {
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, size.w, size.h, 32, SDL_PIXELFORMAT_RGBA32);
  const bool read =
      shot && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
  const bool written = read && IMG_SavePNG(shot, path.c_str()) == 0;
  if (!written) std::fprintf(stderr, "wavebreaker: cannot write the screenshot %s: %s\n", path.c_str(), SDL_GetError());
  if (shot) SDL_FreeSurface(shot);
  return written;
}

SdlApp::SdlApp(Engine& engine, AppOptions options) : engine_(engine), options_(std::move(options)) {}
SdlApp::~SdlApp() = default;

int SdlApp::Run() {
  // Settings first: a bad line is reported, the rest still counts.
  const std::string configPath = options_.configPath.empty() ? DefaultConfigPath() : options_.configPath;
  Settings& settings = Settings::Get(engine_);
  settings.Load(configPath);
  if (options_.fullscreen) settings.edit().fullscreen = true;  // for this run; saved only by the panel
  config_ = settings.config();
  settings.Apply();  // no window yet: it opens in the mode asked

  if (!options_.scene.empty() && !engine_.scenes().Has(options_.scene)) {
    std::fprintf(stderr, "wavebreaker: no scene named \"%s\" (scenes: %s)\n", options_.scene.c_str(), engine_.scenes().NameList().c_str());
    return 2;
  }

  impl_ = std::make_unique<Impl>(engine_);
  Impl& s = *impl_;
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // the mouse is pointer 0, not a finger
  ChooseVideoDrivers();
  const QuitSignals quitSignals;
  WatchForLostWindow();
  if (!s.StartVideo() || !s.OpenWindow(options_, settings.config().fullscreen) || !s.OpenRenderer() ||
      !s.OpenCanvas(options_.fonts))
    return 1;
  s.input = std::make_unique<SdlInput>(engine_);
  SaveWhenTheDisplayIsLost([](void* engine) { static_cast<Engine*>(engine)->NotifyApplicationQuit(); }, &engine_);
  if (!options_.screenshotPath.empty()) s.imageStarted = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;

  if (!options_.scene.empty()) engine_.LoadSceneNow(options_.scene);

  settings.setFullscreen = [&s](bool full) { s.SetFullscreen(full); };
  struct ForgetWindow {
    Settings& settings;
    ~ForgetWindow() { settings.setFullscreen = nullptr; }
  } forgetWindow{settings};

  s.pointer = &PointerInput::Get(engine_);
  const int exitCode = RunFrames(settings);
  engine_.NotifyApplicationQuit();
  SaveWhenTheDisplayIsLost(nullptr, nullptr);  // the engine may not outlive this run
  return exitCode;
}

int SdlApp::RunFrames(Settings& settings) {
  Impl& s = *impl_;
  const bool screenshot = !options_.screenshotPath.empty();
  const std::uint64_t lastFrame = screenshot ? (options_.frames > 0 ? options_.frames : 1) : options_.frames;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  bool running = true;
  int exitCode = 0;

  while (running) {
    if (options_.beforeFrame) options_.beforeFrame(frames_);
    if (!s.HandleEvents(settings, screenshot)) break;
    // Out of focus the game goes on and keeps drawing (a covered window is redrawn; the battle
    // pauses itself on the notification); minimised there is nothing to see, so nothing runs.
    if (s.minimised) {
      SDL_WaitEventTimeout(nullptr, 100);
      last = SDL_GetPerformanceCounter();  // the time away is not a frame
      continue;
    }

    const Uint64 now = SDL_GetPerformanceCounter();
    const float dt = screenshot ? kFixedFrameSeconds : static_cast<float>(static_cast<double>(now - last) / frequency);
    last = now;
    engine_.Step(dt);

    const Impl::PixelSize output = s.DrawFrame();
    ++frames_;
    if (frames_ == 1) ReportFirstFrame(s.renderer);
    if (screenshot && frames_ >= lastFrame) {
      if (s.WriteScreenshot(options_.screenshotPath, output))
        log::Info("screenshot of frame ", frames_, " written to ", options_.screenshotPath);
      else
        exitCode = 1;
      running = false;
    }
    SDL_RenderPresent(s.renderer);
    if (lastFrame > 0 && frames_ >= lastFrame) running = false;

    if (!s.vsync && !screenshot) {
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
      if (spent < kFrameCapSeconds) SDL_Delay(static_cast<Uint32>((kFrameCapSeconds - spent) * 1000.0));
    }
  }
  return exitCode;
}

}  // namespace eng
