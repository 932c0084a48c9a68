#pragma once
// The device's system language, as a lower-case language code ("vi", "en", "fr" ...).
//
// Read from the locale environment in POSIX order of precedence (LC_ALL, then LC_MESSAGES, then
// LANG; an empty variable counts as unset). "C" and "POSIX" read as English. Tests override it.

#include <optional>
#include <string>
#include <string_view>

namespace eng {

class SystemLanguage {
 public:
  /// The language code in force: the override when set, else the environment's.
  std::string code() const;
  bool IsVietnamese() const { return code() == kVietnamese; }

  /// Pins the language to `code` (tests, a command-line switch).
  void SetOverride(std::string code) { override_ = std::move(code); }
  void ClearOverride() { override_.reset(); }

  /// The language code of a locale name: "vi_VN.UTF-8" -> "vi", "C" -> "en".
  static std::string FromLocale(std::string_view locale);
  /// The language of the current process environment.
  static std::string FromEnvironment();

  static constexpr std::string_view kVietnamese = "vi";
  static constexpr std::string_view kEnglish = "en";

 private:
  std::optional<std::string> override_;
};

}  // namespace eng
