// The log shows text from files safely: valid UTF-8 as it is, anything a terminal would act on
// escaped, and a line cut at a sane length.
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Log, PrintableEscapesWhatATerminalWouldActOn) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"plain words 123", "plain words 123"},
      {"Vũ khí \xe2\x80\x94 ok", "Vũ khí \xe2\x80\x94 ok"},             // UTF-8 kept
      {"\x1b]0;title\x07", "\\x1b]0;title\\x07"},                         // a title-setting sequence
      {std::string("a\0b", 3), "a\\x00b"},                                // NUL
      {"\xff\xfe", "\\xff\\xfe"},                                         // stray bytes
      {"\xc2\x9b" "31m", "\\xc2\\x9b31m"},                                // C1 CSI in UTF-8
      {"\xc0\xaf", "\\xc0\\xaf"},                                         // an overlong '/'
      {"\xe2\x82", "\\xe2\\x82"},                                         // a cut sequence
      {"line\nbreak\r", "line\\x0abreak\\x0d"},                           // one line stays one line
  };
  for (const Case& c : cases) EXPECT_EQ(eng::log::Printable(c.in), c.out);
}

TEST(Log, ALongLineIsCutAndTheRestCounted) {
  const std::string cut = eng::log::Printable(std::string(20'000'000, 'x'));
  EXPECT_LT(cut.size(), eng::log::kMostLineBytes + 40);
  EXPECT_NE(cut.find("19998000 more bytes"), std::string::npos) << cut.substr(cut.size() - 40);
  eng::log::Capture capture;
  eng::log::Warn("value ", std::string(50'000, 'y'), "\x1b[2J");
  EXPECT_LT(capture.text().size(), eng::log::kMostLineBytes + 40);
  EXPECT_EQ(capture.text().find('\x1b'), std::string::npos);
}

}  // namespace
