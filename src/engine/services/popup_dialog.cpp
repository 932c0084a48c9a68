#include "engine/services/popup_dialog.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/popup_view.h"

namespace eng {

GamePopupDialog::GamePopupDialog(Engine& engine) : engine_(engine) {}

GamePopupDialog::~GamePopupDialog() {
  if (PopupView* view = view_.get()) {
    view->dialog = nullptr;
    engine_.Destroy(view->gameObject());
  }
}

void GamePopupDialog::Show(const PopupMessage& popup) {
  log::Debug("popup \"", popup.title, "\": ", popup.message);
  queue_.push_back(popup);
  history_.push_back(popup);
  EnsureView();
}

void GamePopupDialog::Dismiss() {
  if (!queue_.empty()) queue_.pop_front();
}

void GamePopupDialog::EnsureView() {
  if (view_) return;
  GameObject& object = engine_.CreateObject("PopupDialog");
  engine_.DontDestroyOnLoad(object);
  PopupView& view = object.AddComponent<PopupView>();
  view.dialog = this;
  view_ = view;
}

}  // namespace eng
