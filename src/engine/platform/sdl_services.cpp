/*
 * Plugs SDL into the engine's services. InstallSdlServices puts in the common set first, then
 * replaces its link opener and, if asked, its popup, with a GamePopupDialog behind the native box.
 */
#include "engine/platform/sdl_services.h"

#include <SDL.h>

#include <string>

#include "engine/core/log.h"

namespace eng {

bool SdlLinkOpener::OpenLink(std::string_view url) {
  if (!IsOpenableLink(url)) {
    log::Warn("refused to open a malformed link");
    return false;
  }
  // A string_view need not end in a null, which SDL's C interface needs.
  const std::string text(url);
  if (SDL_OpenURL(text.c_str()) != 0) {
    log::Warn("could not open ", text, ": ", SDL_GetError());
    return false;
  }
  return true;
}

SdlMessageBoxPopup::SdlMessageBoxPopup(std::unique_ptr<PopupDialog> fallback) : fallback_(std::move(fallback)) {}

void SdlMessageBoxPopup::Show(const PopupMessage& popup) {
  SDL_MessageBoxButtonData button{};
  // Both flags on the only button let Return and Escape each close the box.
  button.flags = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
  button.buttonid = 0;
  button.text = popup.button.c_str();
  SDL_MessageBoxData data{};
  data.flags = SDL_MESSAGEBOX_INFORMATION;
  data.window = nullptr;
  data.title = popup.title.c_str();
  data.message = popup.message.c_str();
  data.numbuttons = 1;
  data.buttons = &button;
  int pressed = -1;
  // The call blocks until the box closes, so the pointers into `popup` stay valid throughout.
  // `pressed` is not read, as there is only one button.
  if (SDL_ShowMessageBox(&data, &pressed) == 0) return;
  log::Debug("no message box (", SDL_GetError(), "); drawing the popup instead");
  if (fallback_) fallback_->Show(popup);
}

Services& InstallSdlServices(Engine& engine, ServicesConfig config, PopupStyle popups) {
  Services& services = Services::Install(engine, std::move(config));
  services.SetLinkOpener(std::make_unique<SdlLinkOpener>());
  if (popups == PopupStyle::NativeMessageBox)
    services.SetPopup(std::make_unique<SdlMessageBoxPopup>(std::make_unique<GamePopupDialog>(engine)));
  return services;
}

}  // namespace eng
