// Links: what may be handed to an opener, and the social page's app link with its web fallback.
#include <gtest/gtest.h>

#include "engine/services/link_opener.h"

namespace {

TEST(LinkOpener, OnlyWellFormedLinksMayBeOpened) {
  const std::pair<const char*, bool> cases[] = {
      {"https://wavebreaker.example/rate", true},
      {"fb://page/123", true},
      {"market://details?id=wb", true},
      {"wavebreaker-social://page/x", true},
      {"mailto:team@wavebreaker.example", true},
      {"https://a.example/$(touch${IFS}x);`id`|&", true},  // odd, but harmless without a shell
      {"", false},
      {"no-scheme.example/path", false},
      {"://missing", false},
      {"https:", false},
      {"-e https://a.example", false},  // an opener could read it as an option
      {"1http://a.example", false},
      {"ht tp://a.example", false},
      {"https://a.example/a b", false},
      {"https://a.example/\nrm", false},
      {"https://a.example/\t", false},
  };
  for (auto [url, ok] : cases) EXPECT_EQ(eng::IsOpenableLink(url), ok) << url;
}

// A fake clock that the opener moves on while it "blocks".
struct SocialPage : ::testing::Test {
  double now = 100;
  eng::RecordingLinkOpener opener;
  eng::SecondsClock clock = [this] { return now; };
  void BlockFor(double appLinkSeconds) {
    opener.onOpen = [this, appLinkSeconds](std::string_view url) {
      if (url.starts_with("fb:")) now += appLinkSeconds;
    };
  }
  eng::LinkOutcome Open() {
    return eng::OpenAppLinkThenWeb(opener, "fb://page/42", "https://social.example/wb", clock);
  }
};

TEST_F(SocialPage, AnAppThatTakesOverTheScreenKeepsTheAppLinkOnly) {
  BlockFor(1.5);
  EXPECT_EQ(Open(), eng::LinkOutcome::AppLink);
  EXPECT_EQ(opener.opened, (std::vector<std::string>{"fb://page/42"}));
}

TEST_F(SocialPage, AQuickReturnOpensTheWebAddressToo) {
  for (double seconds : {0.0, 0.4, 1.0}) {  // "no more than 1 second" includes 1
    opener.opened.clear();
    BlockFor(seconds);
    EXPECT_EQ(Open(), eng::LinkOutcome::WebFallback) << seconds;
    EXPECT_EQ(opener.opened, (std::vector<std::string>{"fb://page/42", "https://social.example/wb"})) << seconds;
  }
}

TEST_F(SocialPage, ARefusedAppLinkFallsBackAndARefusedWebAddressFails) {
  opener.accept = false;
  BlockFor(3);  // even a slow refusal means no app took over
  EXPECT_EQ(Open(), eng::LinkOutcome::Failed);
  EXPECT_EQ(opener.opened.size(), 2u);
}

}  // namespace
