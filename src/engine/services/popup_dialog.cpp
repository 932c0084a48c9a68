/*
 * Queues popups and shows them one at a time on a single view object. The front of the queue is
 * the popup on screen: Show appends, Dismiss removes the front, and the view asks current() at
 * each draw, so it needs no notice of a change. The view is built on the first Show and then only
 * hidden or shown.
 */
#include "engine/services/popup_dialog.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/popup_view.h"
#include "engine/ui/clickable.h"

namespace eng {

GamePopupDialog::GamePopupDialog(Engine& engine) : engine_(engine) {}

GamePopupDialog::~GamePopupDialog() {
  if (PopupView* view = view_.get()) {
    // Cleared before Destroy, since the view and its button test it before use.
    view->dialog = nullptr;
    engine_.Destroy(view->gameObject());
  }
}

void GamePopupDialog::Show(const PopupMessage& popup) {
  log::Debug("popup \"", popup.title, "\": ", popup.message);
  queue_.push_back(popup);
  history_.push_back(popup);
  EnsureView();
  view_->gameObject().SetActive(true);
}

void GamePopupDialog::Dismiss() {
  if (!queue_.empty()) queue_.pop_front();
  // While others wait the view stays active and draws the new front.
  if (queue_.empty() && view_) view_->gameObject().SetActive(false);
}

void GamePopupDialog::EnsureView() {
  if (view_) return;
  GameObject& object = engine_.CreateObject("PopupDialog");
  engine_.DontDestroyOnLoad(object);
  PopupView& view = object.AddComponent<PopupView>();
  view.dialog = this;
  view_ = view;
  // The whole screen takes presses while a popup is up, so nothing behind it reacts.
  object.AddComponent<Clickable>().SetBox({40, 30});

  GameObject& button = engine_.CreateObject("PopupButton", &object);
  Clickable& press = button.AddComponent<Clickable>();
  const Rect b = PopupView::kButton;
  press.SetBox({b.w, b.h}, {b.x + b.w / 2, b.y + b.h / 2});
  press.space = DrawSpace::Hud;
  press.sortingLayer = PopupView::kSortingLayer;
  press.orderInLayer = 1;
  press.onClick = [handle = Handle<PopupView>(view)](GameObject&) {
    if (PopupView* v = handle.get(); v && v->dialog) v->dialog->Dismiss();
  };
}

}  // namespace eng
