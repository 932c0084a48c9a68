#pragma once
// The second advert network, the fallback: a placement is ready or not, and showing it reports
// one result to a callback when the video goes away.

#include <functional>
#include <string_view>

namespace eng {

enum class ShowResult { Failed, Skipped, Finished };

class FallbackVideoNetwork {
 public:
  using ResultCallback = std::function<void(ShowResult)>;
  virtual ~FallbackVideoNetwork() = default;
  /// Starts the network with the game identifier; `testMode` shows test videos only.
  virtual void Initialize(std::string_view gameId, bool testMode) = 0;
  /// A video of `placement` can be shown now.
  virtual bool IsReady(std::string_view placement) const = 0;
  /// Shows a video of `placement`; `onResult` is called exactly once, on the game thread:
  /// Finished when watched to the end, Skipped when left early, Failed when it could not show.
  virtual void Show(std::string_view placement, ResultCallback onResult) = 0;
};

}  // namespace eng
