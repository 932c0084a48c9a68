#include "engine/services/link_opener.h"

#include <chrono>

namespace eng {
namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool IsOpenableLink(std::string_view url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon + 1 == url.size()) return false;
  if (!IsAsciiLetter(url[0])) return false;  // also refuses a leading '-'
  for (std::size_t i = 1; i < colon; ++i) {
    const char c = url[i];
    if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '+' && c != '-' && c != '.') return false;
  }
  for (char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
  return true;
}

double MonotonicSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

LinkOutcome OpenAppLinkThenWeb(LinkOpener& opener, std::string_view appLink, std::string_view webUrl,
                               const SecondsClock& clock, double takeoverSeconds) {
  const double before = clock();
  const bool accepted = opener.OpenLink(appLink);
  const double blocked = clock() - before;
  // An app that takes over the screen keeps the request from returning for a while; a quick
  // return means nothing handled the link, so the web page is the way in.
  if (accepted && blocked > takeoverSeconds) return LinkOutcome::AppLink;
  return opener.OpenLink(webUrl) ? LinkOutcome::WebFallback : LinkOutcome::Failed;
}

bool RecordingLinkOpener::OpenLink(std::string_view url) {
  opened.emplace_back(url);
  if (onOpen) onOpen(url);
  return accept && IsOpenableLink(url);
}

}  // namespace eng
