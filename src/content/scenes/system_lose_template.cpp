/*
 * Builds the loss panel as one object tree and registers that builder under kSystemLosePath. The
 * root carries the game::SystemLose component: the two result labels are wired into it, and the
 * map and replay buttons call back into it. The background picture and the content are sibling
 * children, both handed to the opening effect at the end.
 */
#include "content/scenes/system_lose_template.h"

#include <string>

#include "content/scenes/scene_kit.h"
#include "engine/ui/screen_focus.h"
#include "game/battle/effect_ofsystem_win_lose.h"
#include "game/battle/system_lose.h"

namespace content {

using namespace kit;

namespace {
constexpr Layer kPanel = OnHud(sorting::kPanels), kContent = OnHud(sorting::kPanelContent);
}  // namespace

eng::GameObject& BuildSystemLose(eng::Engine& e) {
  eng::GameObject& panel = e.CreateObject(std::string(kSystemLosePath));
  auto& lose = panel.AddComponent<game::SystemLose>();
  // The button callbacks hold this handle instead of a reference, and test it first, so a press
  // after the component is gone does nothing.
  const eng::Handle<game::SystemLose> handle(lose);

  AddShade(e, "Veil", panel, kPanel.Up(-10), kPanelShade);
  eng::SpriteRenderer& tab = Picture(e, "tab_center", &panel, {0, 0}, "panel_dark", {8, 6.2f}, kPanel);
  tab.gameObject().AddComponent<eng::Clickable>().SetBox({8, 6.2f});  // presses stop at the panel
  eng::GameObject& content = Node(e, "inTab_center", &panel, {0, 0});
  Node(e, "ScreenFocus", &panel, {0, 0}).AddComponent<eng::ScreenFocus>();
  Picture(e, "Ribbon", &content, {0, 3.0f}, "panel_ribbon", {5.2f, 1.25f}, kContent);
  // i runs -1, 0, 1, which puts the stars at x -0.9, 0 and 0.9, the middle one raised by 0.15.
  for (int i = -1; i <= 1; ++i)
    Picture(e, "Star", &content, {0.9f * static_cast<float>(i), i == 0 ? 3.15f : 3.0f}, "star_empty", {0.8f, 0.8f},
            kContent.Up(1));
  PanelTitle(e, content, 2.0f, "STAGE FAILED");
  constexpr float kPlateWidth = 6.0f;
  Picture(e, "Plate", &content, {0, 0.4f}, "panel_tab_center", {kPlateWidth, 2.4f}, kContent.Up(-1));
  lose.textMeshKill = &ResultRow(e, content, 0.9f, kPlateWidth, "Kill", "KILLS", "btn_attack");
  lose.texhMeshCoin = &ResultRow(e, content, -0.15f, kPlateWidth, "Coin", "COINS", "hud_coin");
  Button(e, "LoseMap", &content, {-1.6f, -1.85f}, "btn_map", {1.5f, 1.5f}, kContent, [handle](eng::GameObject&) {
    if (handle) handle->OnclickMap();
  });
  Button(e, "LoseReplay", &content, {1.6f, -1.85f}, "btn_replay", {1.5f, 1.5f}, kContent, [handle](eng::GameObject&) {
    if (handle) handle->OnclickReplay();
  });

  // Opens from flat, on real time.
  tab.gameObject().transform().setLocalScale({1, 0});
  // The content is not a child of the background picture, so it needs its own zero height;
  // otherwise it would show at full size before the panel opens.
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
