// The services hub: the local set installed on first use, and the social page's addresses.
#include <gtest/gtest.h>

#include "engine/services/services.h"

namespace {

// Checks which addresses the services hub passes to its link opener and what it installs when
// nothing has been replaced. The first test swaps in a recording opener before asking for the
// social page; the second uses the hub as it comes and relies on Of returning the same object for
// the same engine.
TEST(Services, TheSocialPageUsesTheConfiguredAddresses) {
  eng::Engine engine;
  eng::Services& services = eng::Services::Of(engine);
  auto opener = std::make_unique<eng::RecordingLinkOpener>();
  // Bound before the move; the object stays at the same address when its ownership passes to the
  // services.
  eng::RecordingLinkOpener& links = *opener;
  services.SetLinkOpener(std::move(opener));
  services.config().socialAppLink = "fb://page/7";
  services.config().socialWebUrl = "https://social.example/wavebreaker";
  // The app link is tried first, then the web address.
  EXPECT_EQ(services.OpenSocialPage([] { return 0.0; }), eng::LinkOutcome::WebFallback);
  EXPECT_EQ(links.opened, (std::vector<std::string>{"fb://page/7", "https://social.example/wavebreaker"}));
}

TEST(Services, TheLocalSetIsInstalledOnFirstUseAndNeverStartsABrowser) {
  eng::Engine engine;
  eng::Services& services = eng::Services::Of(engine);
  EXPECT_EQ(&eng::Services::Of(engine), &services);
  EXPECT_NE(dynamic_cast<eng::LoggingLinkOpener*>(&services.links()), nullptr);
  EXPECT_NE(dynamic_cast<eng::GamePopupDialog*>(&services.popup()), nullptr);
  services.SetLinkOpener(nullptr);  // a null replacement keeps what is there
  EXPECT_TRUE(services.links().OpenLink("https://wavebreaker.example/"));
  EXPECT_FALSE(services.links().OpenLink("not a link"));
}

}  // namespace
