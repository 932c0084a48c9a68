// The desktop link opener goes to SDL_OpenURL, which starts the desktop's opener with the link as
// one argument: a stand-in `xdg-open` on PATH records what it was given, and shell syntax in a
// link stays inert text.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/platform/sdl_services.h"
#include "engine/services/popup_view.h"

namespace {

namespace fs = std::filesystem;

class FakeOpener : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per test: CTest runs them side by side.
    dir_ = fs::path(WB_TEST_OUTPUT_DIR) / "sdl_link_opener" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "bin");
    const fs::path script = dir_ / "bin" / "xdg-open";
    {
      std::ofstream out(script);
      // Writes its argument count and each argument on its own line, then marks it is done.
      out << "#!/bin/sh\n"
             "out=\"" << (dir_ / "calls").string() << "\"\n"
             "{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } >> \"$out.tmp\"\n"
             "mv \"$out.tmp\" \"$out\"\n";
    }
    fs::permissions(script, fs::perms::owner_all);
    if (const char* p = std::getenv("PATH")) oldPath_ = p;
    setenv("PATH", ((dir_ / "bin").string() + ":" + oldPath_).c_str(), 1);
  }
  void TearDown() override { setenv("PATH", oldPath_.c_str(), 1); }

  // The opener runs detached; wait for its record.
  std::string WaitForCalls() {
    for (int i = 0; i < 250 && !fs::exists(dir_ / "calls"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(dir_ / "calls");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir_;
  std::string oldPath_;
};

TEST_F(FakeOpener, TheLinkReachesTheOpenerAsOneUntouchedArgument) {
  const std::string marker = (dir_ / "shell-ran").string();
  const std::string url = "https://a.example/x;touch${IFS}" + marker + "&&`touch${IFS}" + marker + "`|$(id)";
  eng::SdlLinkOpener opener;
  EXPECT_TRUE(opener.OpenLink(url));
  EXPECT_EQ(WaitForCalls(), "1\n" + url + "\n");
  EXPECT_FALSE(fs::exists(marker));
}

TEST_F(FakeOpener, MalformedLinksNeverReachTheOpener) {
  eng::SdlLinkOpener opener;
  for (const char* url : {"--help", "a b", "", "https://a.example/\n-x"}) EXPECT_FALSE(opener.OpenLink(url)) << url;
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(fs::exists(dir_ / "calls"));
}

TEST(SdlServices, TheDesktopSetOpensLinksThroughSdl) {
  eng::Engine engine;
  eng::Services& services = eng::InstallSdlServices(engine, eng::ServicesConfig{});
  EXPECT_EQ(&eng::Services::Of(engine), &services);
  EXPECT_NE(dynamic_cast<eng::SdlLinkOpener*>(&services.links()), nullptr);
  EXPECT_NE(dynamic_cast<eng::GamePopupDialog*>(&services.popup()), nullptr);
}

TEST(SdlServices, WithoutADisplayTheNativePopupFallsBackToTheDrawnOne) {
  eng::Engine engine;
  eng::Services& services = eng::InstallSdlServices(engine, eng::ServicesConfig{}, eng::PopupStyle::NativeMessageBox);
  // No display at all: a message box on a real one would wait for a press.
  std::vector<std::pair<std::string, std::string>> saved;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    if (const char* v = std::getenv(name)) saved.emplace_back(name, v);
    unsetenv(name);
  }
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  services.popup().Show({"Congratulations", "The Gift has been received successfully!", "Ok"});
  eng::PopupView* view = engine.Find("PopupDialog") ? engine.Find("PopupDialog")->GetComponent<eng::PopupView>() : nullptr;
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->dialog, nullptr);
  ASSERT_NE(view->dialog->current(), nullptr);
  EXPECT_EQ(view->dialog->current()->title, "Congratulations");
  for (auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
}

}  // namespace
