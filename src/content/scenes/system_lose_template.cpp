#include "content/scenes/system_lose_template.h"

#include <string>

#include "content/scenes/scene_kit.h"
#include "game/battle/effect_ofsystem_win_lose.h"
#include "game/battle/system_lose.h"

namespace content {

using namespace kit;

eng::GameObject& BuildSystemLose(eng::Engine& e) {
  eng::GameObject& panel = e.CreateObject(std::string(kSystemLosePath));
  auto& lose = panel.AddComponent<game::SystemLose>();
  const eng::Handle<game::SystemLose> handle(lose);

  Veil(e, panel, kPanelLayer);
  eng::SpriteRenderer& tab = HudPicture(e, "tab_center", &panel, {0, 0}, "panel_dark", {8, 6.2f}, kPanelLayer);
  tab.gameObject().AddComponent<eng::Clickable>().SetBox({8, 6.2f});  // presses stop at the panel
  eng::GameObject& content = Node(e, "inTab_center", &panel, {0, 0});
  HudPicture(e, "Ribbon", &content, {0, 3.0f}, "panel_ribbon", {5.2f, 1.25f}, kPanelContentLayer);
  for (int i = -1; i <= 1; ++i)
    HudPicture(e, "Star", &content, {0.9f * static_cast<float>(i), i == 0 ? 3.15f : 3.0f}, "star_empty", {0.8f, 0.8f},
               kPanelContentLayer, 1);
  PanelTitle(e, content, 2.0f, "STAGE FAILED");
  constexpr float kPlateWidth = 6.0f;
  HudPicture(e, "Plate", &content, {0, 0.4f}, "panel_tab_center", {kPlateWidth, 2.4f}, kPanelContentLayer, -1);
  lose.textMeshKill = &ResultRow(e, content, 0.9f, kPlateWidth, "Kill", "KILLS", "btn_attack");
  lose.texhMeshCoin = &ResultRow(e, content, -0.15f, kPlateWidth, "Coin", "COINS", "hud_coin");
  HudButton(e, "LoseMap", &content, {-1.6f, -1.85f}, "btn_map", {1.5f, 1.5f}, kPanelContentLayer,
            [handle](eng::GameObject&) {
              if (handle) handle->OnclickMap();
            });
  HudButton(e, "LoseReplay", &content, {1.6f, -1.85f}, "btn_replay", {1.5f, 1.5f}, kPanelContentLayer,
            [handle](eng::GameObject&) {
              if (handle) handle->OnclickReplay();
            });

  // Opens from flat, on real time.
  tab.gameObject().transform().setLocalScale({1, 0});
  content.transform().setLocalScale({1, 0});
  auto& open = panel.AddComponent<game::EffectOfsystemWinLose>();
  open.tab_center = tab.gameObject();
  open.inTab_center = content;
  return panel;
}

void RegisterSystemLoseTemplate(eng::Engine& engine) {
  engine.resources().Register(std::string(kSystemLosePath),
                              [](eng::Engine& e) -> eng::GameObject& { return BuildSystemLose(e); });
}

}  // namespace content
