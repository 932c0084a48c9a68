#pragma once
// The desktop's side of the outside services: links opened with SDL_OpenURL (which starts the
// desktop's opener directly, never through a shell), and optionally the window system's own
// message box for popups.

#include <memory>

#include "engine/services/services.h"

namespace eng {

/// Opens links with SDL_OpenURL. Refuses malformed links (see IsOpenableLink) before SDL sees them.
class SdlLinkOpener final : public LinkOpener {
 public:
  bool OpenLink(std::string_view url) override;
};

/// The window system's message box. It holds the game until the player presses its button;
/// where no message box can be shown (no display), the popup goes to `fallback` instead.
class SdlMessageBoxPopup final : public PopupDialog {
 public:
  explicit SdlMessageBoxPopup(std::unique_ptr<PopupDialog> fallback);
  void Show(const PopupMessage& popup) override;

 private:
  std::unique_ptr<PopupDialog> fallback_;
};

enum class PopupStyle { GameDrawn, NativeMessageBox };

/// Installs the services for the desktop game: the local set with `config`, links through SDL,
/// popups drawn by the game or in native message boxes.
Services& InstallSdlServices(Engine& engine, ServicesConfig config, PopupStyle popups = PopupStyle::GameDrawn);

}  // namespace eng
