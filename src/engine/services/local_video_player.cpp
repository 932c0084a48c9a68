#include "engine/services/local_video_player.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/services/local_video_screen.h"
#include "engine/services/popup_view.h"
#include "engine/ui/clickable.h"

namespace eng {

LocalVideoPlayer::LocalVideoPlayer(Engine& engine) : engine_(engine) {}

LocalVideoPlayer::~LocalVideoPlayer() {
  if (LocalVideoScreen* screen = screen_.get()) {
    // Cut the link first: the screen and its button both test this pointer before using the
    // player.
    screen->player = nullptr;
    engine_.Destroy(screen->gameObject());
  }
}

void LocalVideoPlayer::Play(float seconds, EndFn onEnd, CloseFn onClose, std::string caption) {
  if (phase_ != Phase::Idle) return;
  phase_ = Phase::Playing;
  elapsed_ = 0;
  duration_ = seconds > 0 ? seconds : 0;
  caption_ = std::move(caption);
  onEnd_ = std::move(onEnd);
  onClose_ = std::move(onClose);
  EnsureScreen();
  screen_->gameObject().SetActive(true);
  // A zero or negative length ends inside Play, so onEnd runs before Play returns.
  if (duration_ == 0) Advance(0);
}

void LocalVideoPlayer::Advance(float realSeconds) {
  if (phase_ != Phase::Playing) return;
  elapsed_ += realSeconds;
  if (elapsed_ < duration_) return;
  // A long frame can overshoot; clamping keeps progress() at 1 or below.
  elapsed_ = duration_;
  phase_ = Phase::Ended;
  // Taken out before the call, so the end is reported once even if the callback plays again.
  if (EndFn end = std::exchange(onEnd_, nullptr)) end();
}

void LocalVideoPlayer::Close() {
  if (phase_ == Phase::Idle) return;
  const bool watched = phase_ == Phase::Ended;
  // Idle is set before onClose runs, so that callback may start another clip. Dropping onEnd_
  // means a skipped clip gives no end report.
  phase_ = Phase::Idle;
  onEnd_ = nullptr;
  if (screen_) screen_->gameObject().SetActive(false);
  if (CloseFn close = std::exchange(onClose_, nullptr)) close(watched);
}

int LocalVideoPlayer::secondsLeft() const {
  if (phase_ != Phase::Playing) return 0;
  // Rounded up: 4.2 seconds left shows 5.
  return static_cast<int>(std::ceil(duration_ - elapsed_));
}

void LocalVideoPlayer::EnsureScreen() {
  if (screen_) return;
  GameObject& object = engine_.CreateObject("AdvertScreen");
  engine_.DontDestroyOnLoad(object);
  LocalVideoScreen& screen = object.AddComponent<LocalVideoScreen>();
  screen.player = this;
  screen_ = screen;
  // Full screen: a press anywhere but the button does nothing, as over a real advert.
  object.AddComponent<Clickable>().SetBox({40, 30});

  GameObject& button = engine_.CreateObject("AdvertCloseButton", &object);
  Clickable& press = button.AddComponent<Clickable>();
  const Rect b = LocalVideoScreen::kCloseButton;
  press.SetBox({b.w, b.h}, {b.x + b.w / 2, b.y + b.h / 2});
  press.space = DrawSpace::Hud;
  // Above the popups too: the congratulation a reward brings covers the screen, and the clip's
  // Close beside its panel must still close the clip at the first press.
  press.sortingLayer = PopupView::kSortingLayer;
  press.orderInLayer = 2;
  press.onClick = [handle = Handle<LocalVideoScreen>(screen)](GameObject&) {
    if (LocalVideoScreen* s = handle.get(); s && s->player) s->player->Close();
  };
}

}  // namespace eng
