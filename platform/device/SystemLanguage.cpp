/*
 * Maps a locale name to a SystemLanguage, and a SystemLanguage to its name for logs.
 * SystemLanguageFromLocale cuts the text into language code, region and modifier, then looks the
 * code up in kCodes; "zh" goes to Chinese instead, where script or region picks the variant.
 * SystemLanguageName indexes kNames by enumerator value, so that table has to follow the order of
 * the enum.
 */
#include "platform/device/SystemLanguage.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace platform {
namespace {

// The cast to unsigned char is needed because tolower is undefined for negative values other than
// EOF, which a plain char above 0x7f can become.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// One row of the lookup table. Several codes may share a language, as "he" and "iw" do, and codes
// must be lower case because the search compares them with lowered text.
struct CodeLanguage {
  std::string_view code;
  SystemLanguage language;
};

// ISO 639 codes (and the old ones phones still report) to languages.
constexpr std::array kCodes{
    CodeLanguage{"af", SystemLanguage::Afrikaans},     CodeLanguage{"ar", SystemLanguage::Arabic},
    CodeLanguage{"eu", SystemLanguage::Basque},        CodeLanguage{"be", SystemLanguage::Belarusian},
    CodeLanguage{"bg", SystemLanguage::Bulgarian},     CodeLanguage{"ca", SystemLanguage::Catalan},
    CodeLanguage{"cs", SystemLanguage::Czech},         CodeLanguage{"da", SystemLanguage::Danish},
    CodeLanguage{"nl", SystemLanguage::Dutch},         CodeLanguage{"en", SystemLanguage::English},
    CodeLanguage{"et", SystemLanguage::Estonian},      CodeLanguage{"fo", SystemLanguage::Faroese},
    CodeLanguage{"fi", SystemLanguage::Finnish},       CodeLanguage{"fr", SystemLanguage::French},
    CodeLanguage{"de", SystemLanguage::German},        CodeLanguage{"el", SystemLanguage::Greek},
    CodeLanguage{"he", SystemLanguage::Hebrew},        CodeLanguage{"iw", SystemLanguage::Hebrew},
    CodeLanguage{"hi", SystemLanguage::Hindi},         CodeLanguage{"hu", SystemLanguage::Hungarian},
    CodeLanguage{"is", SystemLanguage::Icelandic},     CodeLanguage{"id", SystemLanguage::Indonesian},
    CodeLanguage{"in", SystemLanguage::Indonesian},    CodeLanguage{"it", SystemLanguage::Italian},
    CodeLanguage{"ja", SystemLanguage::Japanese},      CodeLanguage{"ko", SystemLanguage::Korean},
    CodeLanguage{"lv", SystemLanguage::Latvian},       CodeLanguage{"lt", SystemLanguage::Lithuanian},
    CodeLanguage{"no", SystemLanguage::Norwegian},     CodeLanguage{"nb", SystemLanguage::Norwegian},
    CodeLanguage{"nn", SystemLanguage::Norwegian},     CodeLanguage{"pl", SystemLanguage::Polish},
    CodeLanguage{"pt", SystemLanguage::Portuguese},    CodeLanguage{"ro", SystemLanguage::Romanian},
    CodeLanguage{"ru", SystemLanguage::Russian},       CodeLanguage{"sh", SystemLanguage::SerboCroatian},
    CodeLanguage{"sr", SystemLanguage::SerboCroatian}, CodeLanguage{"hr", SystemLanguage::SerboCroatian},
    CodeLanguage{"bs", SystemLanguage::SerboCroatian}, CodeLanguage{"sk", SystemLanguage::Slovak},
    CodeLanguage{"sl", SystemLanguage::Slovenian},     CodeLanguage{"es", SystemLanguage::Spanish},
    CodeLanguage{"sv", SystemLanguage::Swedish},       CodeLanguage{"th", SystemLanguage::Thai},
    CodeLanguage{"tr", SystemLanguage::Turkish},       CodeLanguage{"uk", SystemLanguage::Ukrainian},
    CodeLanguage{"vi", SystemLanguage::Vietnamese},
};

// Entry n names the enumerator with value n, so a new language goes in at the same place here and
// in the enum. The size relies on Unknown being last. An extra name does not compile, but a
// missing one does and leaves an empty view at the end.
constexpr std::array<std::string_view, static_cast<size_t>(SystemLanguage::Unknown) + 1> kNames{
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hindi",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "Unknown",
};

// Either a script or a region is enough to decide: "zh_TW" and "zh-Hant" both give
// ChineseTraditional, while a bare "zh" falls through to plain Chinese.
SystemLanguage Chinese(std::string_view region, std::string_view modifier) {
  const std::string r = Lower(region), m = Lower(modifier);
  if (m == "hant" || r == "tw" || r == "hk" || r == "mo") return SystemLanguage::ChineseTraditional;
  if (m == "hans" || r == "cn" || r == "sg") return SystemLanguage::ChineseSimplified;
  return SystemLanguage::Chinese;
}

}  // namespace

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
  // language[_REGION][.charset][@modifier]; BCP 47 style "zh-Hant-TW" is read the same way.
  std::string_view modifier;
  // The modifier comes off first, so that nothing after '@' is taken for a charset or region:
  // "pt_BR@euro" leaves "pt_BR".
  if (const size_t at = locale.find('@'); at != std::string_view::npos) {
    modifier = locale.substr(at + 1);
    locale = locale.substr(0, at);
  }
  // The charset has to go before the separator search, or the hyphen in "fr.UTF-8" would make the
  // code "fr.utf".
  if (const size_t dot = locale.find('.'); dot != std::string_view::npos) locale = locale.substr(0, dot);
  const size_t sep = locale.find_first_of("_-");
  // Without a separator sep is npos, and substr then takes the whole text.
  const std::string code = Lower(locale.substr(0, sep));
  // The npos test matters because npos + 1 wraps to 0 and would return the whole locale as the
  // region.
  std::string_view region = sep == std::string_view::npos ? std::string_view() : locale.substr(sep + 1);
  if (code == "zh") {
    // "zh-Hant-TW": the script comes before the region.
    if (const size_t next = region.find_first_of("_-"); next != std::string_view::npos) {
      // A modifier given with '@' wins over the script inside the tag. For "zh-Hant-TW" region
      // starts as "Hant-TW", so modifier becomes "Hant" and region "TW".
      if (modifier.empty()) modifier = region.substr(0, next);
      region = region.substr(next + 1);
    } else if (region.size() == 4) {
      // A lone four-letter part is a script, as in "zh-Hant"; region codes are two letters or
      // three digits.
      modifier = region;
      region = {};
    }
    return Chinese(region, modifier);
  }
  for (const auto& entry : kCodes)
    if (entry.code == code) return entry.language;
  // Names such as "C" or an empty locale match no row and end here.
  return SystemLanguage::Unknown;
}

std::string_view SystemLanguageName(SystemLanguage language) {
  const auto index = static_cast<size_t>(language);
  return index < kNames.size() ? kNames[index] : "Unknown";
}

}  // namespace platform
