#pragma once
// The device's language, as the phone reports it; on Linux it is read from the locale.

#include <string_view>

namespace platform {

enum class SystemLanguage {
  Afrikaans,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  ChineseSimplified,
  ChineseTraditional,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hindi,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  Unknown,
};

// Maps a locale name ("fr_FR.UTF-8", "zh_TW", "pt_BR@euro", "C") to a language; Unknown when not identified.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);
// "French", "ChineseSimplified", ... for log lines.
std::string_view SystemLanguageName(SystemLanguage language);

}  // namespace platform
