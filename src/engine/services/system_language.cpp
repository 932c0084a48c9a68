/*
 * Finds the language code by cutting a locale name down to its lower-case language part, with the
 * environment read anew on each call unless an override is set.
 */
#include "engine/services/system_language.h"

#include <cstdlib>

namespace eng {

std::string SystemLanguage::code() const { return override_ ? *override_ : FromEnvironment(); }

std::string SystemLanguage::FromLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]; some systems write "vi-VN" or the English name.
  const std::size_t end = locale.find_first_of("_.@-");
  // With no separator `end` is npos and the whole name is kept, so "Vietnamese" still reaches the
  // comparison below as "vietnamese".
  std::string language(locale.substr(0, end));
  for (char& c : language)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  // "C.UTF-8" arrives here as "c", and "_VN" as an empty string; both give "en".
  if (language.empty() || language == "c" || language == "posix") return std::string(kEnglish);
  if (language == "vie" || language == "vietnamese") return std::string(kVietnamese);
  return language;
}

std::string SystemLanguage::FromEnvironment() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return FromLocale(value);
  }
  return std::string(kEnglish);
}

}  // namespace eng
