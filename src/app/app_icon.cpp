#include "app/app_icon.h"

#include "content/scenes/scene_kit.h"
#include "engine/core/engine.h"

namespace app {

void RegisterIconScene(eng::Engine& engine) {
  engine.scenes().Register(kIconScene, [](eng::Engine& e) {
    using namespace content::kit;
    FixedCamera(e, content::palette::kMenuSky);
    // 9 of the view's 10 units: a thin rim of sky keeps the emblem off the edges.
    Picture(e, "emblem", nullptr, {0, 0}, "logo_emblem", {9.0f, 9.0f}, content::sorting::kUi);
  });
}

}  // namespace app
