#pragma once
// Opening a link through the system (a browser, or the app that handles the link's scheme).
//
// The platform's opener hands the link to SDL_OpenURL, which starts the desktop's opener
// directly: a link never passes through a shell. Links are checked first (a scheme, no spaces
// or control characters, nothing that an opener could read as an option).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  /// Asks the system to open `url`; true when the system accepted it. May block while the
  /// system starts its opener.
  virtual bool OpenLink(std::string_view url) = 0;
};

/// A link an opener may be handed: "scheme:rest", the scheme a letter then letters, digits,
/// '+', '-' or '.', and no spaces or control characters anywhere.
bool IsOpenableLink(std::string_view url);

/// Seconds on a monotonic clock; the social-page fallback measures how long an open blocked.
using SecondsClock = std::function<double()>;
/// The process's monotonic clock, in seconds.
double MonotonicSeconds();

/// What OpenAppLinkThenWeb did.
enum class LinkOutcome { AppLink, WebFallback, Failed };

/// Opens `appLink` (a link the social network's own app handles). If that request came back
/// within `takeoverSeconds` (the app did not take over the screen) or was refused, opens
/// `webUrl` instead. `clock` measures the request; seconds.
LinkOutcome OpenAppLinkThenWeb(LinkOpener& opener, std::string_view appLink, std::string_view webUrl,
                               const SecondsClock& clock = MonotonicSeconds, double takeoverSeconds = 1.0);

/// An opener for tests: records every link asked for and answers `accept`. `onOpen` runs inside
/// each request (to let a fake clock advance, as an app taking over the screen would).
class RecordingLinkOpener final : public LinkOpener {
 public:
  bool OpenLink(std::string_view url) override;

  std::vector<std::string> opened;  // every request, valid or not, in order
  bool accept = true;
  std::function<void(std::string_view)> onOpen;
};

}  // namespace eng
