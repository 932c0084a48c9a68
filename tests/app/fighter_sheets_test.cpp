// The ten weapon bodies frame by frame, drawn by the game's own canvas (SDL software renderer)
// from the real rigs into test-output/fighter_sheets/: one sheet per weapon (idle, walk, the
// five combo steps and both skills, at upgrade 0 and at upgrade 5) and one with the ten side by
// side. Look at them after changing a pose.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "content/game_content.h"
#include "content/player/fighter_rig.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/engine.h"
#include "engine/core/painter.h"
#include "engine/platform/sdl_canvas.h"

namespace {

const std::filesystem::path kDir = std::filesystem::path(WB_TEST_OUTPUT_DIR) / "fighter_sheets";
constexpr int kCell = 150, kLabel = 110;
// A cell of 150 pixels at this scale shows about 2.4 world units each way, so a longer reach
// spills into the next cell.
constexpr float kPixelsPerUnit = 62;

struct Frame {
  std::string clip;
  float at;  // fraction of the clip
};

struct Row {
  std::string title;
  std::vector<Frame> frames;
  // One upgrade holds for the whole row; DrawFighter turns it into the weapon picture's name.
  int level = 0;
};

// The fractions become columns from left to right in the order given.
std::vector<Frame> Across(const std::string& clip, std::initializer_list<float> at) {
  std::vector<Frame> f;
  for (float a : at) f.push_back({clip, a});
  return f;
}

// Owns a surface, a software renderer that draws into it and the canvas on top. Each is made only
// if the one before it exists, so ok() need only look at the last.
class SheetCanvas {
 public:
  SheetCanvas(int w, int h) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    std::string error;
    if (renderer_) canvas_ = eng::SdlCanvas::Create(renderer_, eng::FontPaths{}, error);
    if (canvas_) canvas_->setSize({static_cast<float>(w), static_cast<float>(h)});
    SDL_SetRenderDrawColor(renderer_, 0x5d, 0x6a, 0x7e, 255);
    SDL_RenderClear(renderer_);
  }
  ~SheetCanvas() {
    // The canvas draws through the renderer and the renderer into the surface, so they go in the
    // reverse order of their making.
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  bool ok() const { return canvas_ != nullptr; }
  // Valid only once ok() has returned true.
  eng::SdlCanvas& canvas() { return *canvas_; }
  void Save(const std::filesystem::path& path) {
    canvas_->EndFrame();
    // SDL may still hold queued drawing; presenting carries it out, so the surface has its pixels
    // before they are written to the PNG.
    SDL_RenderPresent(renderer_);
    EXPECT_EQ(IMG_SavePNG(surface_, path.string().c_str()), 0) << path;
  }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<eng::SdlCanvas> canvas_;
};

/// Poses weapon `weapon`'s body at `frame` with the skin of upgrade `level` and draws it with its
/// feet at `feet` (pixels).
void DrawFighter(eng::Engine& engine, eng::Painter& painter, int weapon, int level, const Frame& frame,
                 eng::Vec2 feet) {
  eng::GameObject& o = engine.CreateObject("sheet fighter");
  auto& anim = o.AddComponent<eng::SkeletonAnimation>(content::FighterRig(weapon));
  ASSERT_TRUE(anim.SetAnimation(0, frame.clip, true)) << frame.clip;
  const float duration = anim.state().clip()->duration;
  // The cap keeps a fraction of 1 just short of the clip's end, where a looping clip would start
  // over.
  anim.Advance(std::min(frame.at, 0.999f) * duration);
  for (const char* slot : {content::kWeaponSlot, content::kWeaponSlotBack}) {
    const int s = anim.FindSlot(slot);
    // A rig without this slot is passed over, so weapons held in one hand need no special case.
    if (s < 0) continue;
    const eng::Attachment* piece = anim.skeleton().slotAttachment(s);
    ASSERT_NE(piece, nullptr);
    // Only the picture changes: the new piece takes the size, offset and rotation of the one it
    // replaces. Weapon 4 at upgrade 5 asks for "weapon_4_5".
    anim.SetRegionAttachment(slot, "weapon_" + std::to_string(weapon) + "_" + std::to_string(level), piece->size.x,
                             piece->size.y, piece->a, piece->rotation);
  }
  painter.Push();
  // The negative scale turns the rig's upward y into the canvas's downward y: a point one unit
  // right of and above the feet lands 62 pixels right and 62 up.
  painter.Apply({kPixelsPerUnit, 0, 0, -kPixelsPerUnit, feet.x, feet.y});
  anim.Draw(painter);
  painter.Pop();
  // Each picture gets a fresh object, so no pose or weapon skin carries over to the next.
  engine.Destroy(o);
}

void DrawSheet(eng::Engine& engine, const std::vector<std::pair<int, Row>>& rows, const std::filesystem::path& path) {
  std::size_t columns = 0;
  for (const auto& [w, row] : rows) columns = std::max(columns, row.frames.size());
  // The longest row sets the width: eight frames and ten rows give 1310 by 1500 pixels.
  SheetCanvas sheet(kLabel + static_cast<int>(columns) * kCell, static_cast<int>(rows.size()) * kCell);
  ASSERT_TRUE(sheet.ok());
  {
    // The inner block ends the painter's life before Save closes the canvas's frame.
    eng::Painter painter(sheet.canvas(), {});
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const auto& [weapon, row] = rows[r];
      const float top = static_cast<float>(r) * kCell;
      painter.FillRect({0, top + kCell - 2.0f, static_cast<float>(kLabel + columns * kCell), 2}, eng::Color::Hex(0x46505f));
      painter.Text(row.title, {6, top + kCell / 2.0f}, 15, eng::Color::Hex(0xf2f4f8), eng::TextAlign::Left);
      for (std::size_t c = 0; c < row.frames.size(); ++c) {
        const Frame& f = row.frames[c];
        const float x = kLabel + (static_cast<float>(c) + 0.5f) * kCell;
        // Adding a half rounds instead of cutting off: 0.125 is labelled 13%.
        painter.Text(f.clip + " " + std::to_string(static_cast<int>(f.at * 100 + 0.5f)) + "%", {x, top + 12}, 11,
                     eng::Color::Hex(0xd0d6e0));
        // In the first cell x is 185, which puts the feet at (167, 134), just above the dividing
        // line.
        DrawFighter(engine, painter, weapon, row.level, f, {x - 18, top + kCell - 16});
      }
    }
  }
  sheet.Save(path);
}

// Indexed by weapon number, so the order must match the rigs and there must be a name for each.
const char* kNames[] = {"fists", "staff", "claw", "guan dao", "sword", "cloud sword", "crossbow", "pike", "axe", "zed"};

TEST(FighterSheets, EveryWeaponIdleWalkComboAndSkills) {
  std::filesystem::create_directories(kDir);
  eng::Engine engine;
  content::RegisterContent(engine);
  const std::initializer_list<float> strike{0.15f, 0.3f, 0.45f, 0.56f, 0.72f, 0.9f};
  const std::initializer_list<float> skill{0.12f, 0.3f, 0.4f, 0.5f, 0.62f, 0.75f, 0.85f, 0.95f};
  for (int w = 0; w < content::kFighterWeapons; ++w) {
    std::vector<std::pair<int, Row>> rows;
    rows.push_back({w, {"idle", Across("idle", {0, 0.25f, 0.5f, 0.75f}), 0}});
    rows.push_back({w, {"walk", Across("walk", {0, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f}), 0}});
    for (int step = 1; step <= 5; ++step) {
      const std::string clip = "attack" + std::to_string(step);
      rows.push_back({w, {clip, Across(clip, strike), 0}});
    }
    rows.push_back({w, {"skill1", Across("skill1", skill), 0}});
    rows.push_back({w, {"skill2", Across("skill2", skill), 0}});
    rows.push_back({w, {"upgrade 5", Across("idle", {0}), 5}});
    // These frames join the row pushed just above, so nothing may be pushed in between.
    for (const char* clip : {"attack5", "skill1", "skill2"}) rows.back().second.frames.push_back({clip, 0.45f});
    DrawSheet(engine, rows, kDir / ("weapon_" + std::to_string(w) + ".png"));
  }
  // The ten side by side: the guard, a stride, a wind-up, the blow, and the skill's wind-up.
  std::vector<std::pair<int, Row>> ten;
  for (int w = 0; w < content::kFighterWeapons; ++w)
    ten.push_back({w, {kNames[w], {{"idle", 0}, {"walk", 0.25f}, {"attack1", 0.3f}, {"attack1", 0.45f},
                                   {"attack5", 0.45f}, {"skill1", 0.3f}, {"skill2", 0.5f}, {"idle", 0}}, 0}});
  for (auto& [w, row] : ten) row.frames.back().clip = "idle";
  DrawSheet(engine, ten, kDir / "all_weapons.png");
  for (int w = 0; w < content::kFighterWeapons; ++w) EXPECT_TRUE(std::filesystem::exists(kDir / ("weapon_" + std::to_string(w) + ".png")));
}

}  // namespace
