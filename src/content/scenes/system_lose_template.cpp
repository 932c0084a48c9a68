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
  eng::SpriteRenderer& tab = HudPicture(e, "tab_center", &panel, {0, 0}, "panel_lose", {8, 6.2f}, kPanelLayer);
  tab.gameObject().AddComponent<eng::Clickable>().SetBox({8, 6.2f});  // presses stop at the panel
  eng::GameObject& content = Node(e, "inTab_center", &panel, {0, 0});
  HudPicture(e, "Title", &content, {0, 2.25f}, "title_lose", {4.2f, 1.0f}, kPanelContentLayer);
  HudPicture(e, "KillIcon", &content, {-1.5f, 0.9f}, "icon_kill", {0.75f, 0.75f}, kPanelContentLayer);
  lose.textMeshKill = &HudLabel(e, "Kill", &content, {-0.8f, 0.9f}, "0", 0.6f, kPanelContentLayer,
                                eng::TextAlign::Left);
  HudPicture(e, "CoinIcon", &content, {-1.5f, -0.15f}, "icon_coin", {0.75f, 0.75f}, kPanelContentLayer);
  lose.texhMeshCoin = &HudLabel(e, "Coin", &content, {-0.8f, -0.15f}, "0", 0.6f, kPanelContentLayer,
                                eng::TextAlign::Left);
  HudButton(e, "LoseMap", &content, {-1.6f, -1.85f}, "BT_map", {1.5f, 1.5f}, kPanelContentLayer,
            [handle](eng::GameObject&) {
              if (handle) handle->OnclickMap();
            });
  HudButton(e, "LoseReplay", &content, {1.6f, -1.85f}, "BT_replay", {1.5f, 1.5f}, kPanelContentLayer,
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
