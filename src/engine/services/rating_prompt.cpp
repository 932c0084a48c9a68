/*
 * Asks the player for a rating with three buttons on a game-drawn panel, or goes straight to the
 * rating link. The prompt's object is built on first need, then shown and hidden by switching it
 * active. The view only paints, while a child object for each answer takes the presses. Both the
 * RATE button and the direct route end in GoToRate, which raises UserAttemptToRate.
 */
#include "engine/services/rating_prompt.h"

#include <string>

#include "engine/core/draw.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/painter.h"
#include "engine/services/popup_view.h"
#include "engine/services/services_config.h"
#include "engine/ui/clickable.h"

namespace eng {
namespace {

// The three answers, left to right: object name, caption, fill.
struct Answer {
  const char* name;
  const char* caption;
  Color fill;
};
// The index carries the meaning: it sets the position through ButtonBox, and the click handler
// tests for 0 and 2. Reordering the rows means changing that handler too.
constexpr Answer kAnswers[3] = {{"RateNow", "RATE", Color::Hex(0x3f9a4a)},
                                {"RateLater", "LATER", Color::Hex(0xe08a1e)},
                                {"RateNever", "NEVER", Color::Hex(0x7d7f86)}};
constexpr float kButtonW = 2.5f, kButtonH = 0.9f, kButtonY = -1.85f, kButtonStep = 2.8f;

// Shared by the drawing and the press areas, so the two can't drift apart. Answer 1 is centred on
// x = 0; the left edges are -4.05, -1.25 and 1.55, which leaves gaps of 0.3 and keeps the row
// inside the 9.2 wide panel.
Rect ButtonBox(int i) {
  return {kButtonStep * static_cast<float>(i - 1) - kButtonW / 2, kButtonY, kButtonW, kButtonH};
}

class RatingPromptView final : public Drawable {
 public:
  RatingPromptView() {
    space = DrawSpace::Hud;
    sortingLayer = PopupView::kSortingLayer;
  }
  void Draw(Painter& p) override {
    popup_look::Panel(p, PopupView::kPanel, false);
    p.Text("ENJOYING WAVEBREAKER?", {0, 1.45f}, 0.56f, popup_look::kTitle, TextAlign::Center, true);
    p.Text("A FEW STARS IN THE STORE HELP A LOT.", {0, 0.35f}, 0.34f, popup_look::kText, TextAlign::Center, false);
    for (int i = 0; i < 3; ++i)
      popup_look::Button(p, ButtonBox(i), kAnswers[i].fill, nullptr, kAnswers[i].caption, 0.4f);
  }
};

}  // namespace

LocalRatingPrompt::LocalRatingPrompt(Engine& engine, const ServicesConfig& config, OpenLinkFn openLink,
                                     NoticeFn notice)
    : engine_(engine), config_(config), openLink_(std::move(openLink)), notice_(std::move(notice)) {}

LocalRatingPrompt::~LocalRatingPrompt() {
  // The click handlers hold a plain pointer to this prompt, so the object must not stay behind
  // when the prompt goes.
  if (GameObject* view = view_.get()) engine_.Destroy(*view);
}

GameObject* LocalRatingPrompt::shown() const {
  GameObject* view = view_.get();
  // A closed prompt keeps its object, so existing is not enough: it must also be active.
  return view && view->activeSelf() ? view : nullptr;
}

void LocalRatingPrompt::PromptWhenNetworkAvailable() {
  if (!config_.networkAvailable) return;
  EnsureView();
  view_->SetActive(true);
}

void LocalRatingPrompt::OpenRatingPageWhenNetworkAvailable() {
  if (!config_.networkAvailable) return;
  GoToRate();
}

void LocalRatingPrompt::GoToRate() {
  // The opener is called unchecked and so must be set, while the notice may be left empty.
  if (!openLink_(config_.ratingLink)) {
    log::Warn("could not open the rating page \"", config_.ratingLink, "\"");
    if (notice_) notice_("could not open the page");
  }
  // The player chose to rate even when the system could not show the page.
  UserAttemptToRate.Raise();
}

void LocalRatingPrompt::Close() {
  if (GameObject* view = view_.get()) view->SetActive(false);
}

void LocalRatingPrompt::EnsureView() {
  // Reuses the object across prompts, and builds another if the handle has gone empty.
  if (view_) return;
  GameObject& object = engine_.CreateObject("RatingPrompt");
  engine_.DontDestroyOnLoad(object);
  object.AddComponent<RatingPromptView>();
  // The whole screen takes presses while it shows, so nothing behind it reacts.
  object.AddComponent<Clickable>().SetBox({40, 30});
  view_ = object;
  for (int i = 0; i < 3; ++i) {
    GameObject& button = engine_.CreateObject(kAnswers[i].name, &object);
    Clickable& press = button.AddComponent<Clickable>();
    const Rect b = ButtonBox(i);
    // The box takes a size and a centre, while the rectangle holds its lower left corner: answer 0
    // gets the centre (-2.8, -1.4).
    press.SetBox({b.w, b.h}, {b.x + b.w / 2, b.y + b.h / 2});
    press.space = DrawSpace::Hud;
    press.sortingLayer = PopupView::kSortingLayer;
    press.orderInLayer = 1;
    press.onClick = [this, i](GameObject&) {
      // Closes first, so listeners of the event already find shown() null. LATER, index 1, does
      // nothing more.
      Close();
      if (i == 0) GoToRate();
      if (i == 2) UserAttemptToRate.Raise();  // never asked again
    };
  }
  // Built hidden; PromptWhenNetworkAvailable switches it on as a separate step.
  object.SetActive(false);
}

}  // namespace eng
