/*
 * Turns numbers into text and text back into numbers. Formatting breaks a value into a Decimal of
 * digit strings, so that scaling, rounding and grouping work on characters, and Standard (letter
 * formats) or Custom (patterns) then builds the text. An empty or G format goes round that path
 * and gives the shortest or plain text instead. Scaling has to come before rounding, and rounding
 * before Signed, which looks at the digits that are left. Parsing runs the other way: Clean strips
 * blanks, plus sign and separators, and std::from_chars reads what remains. No state is kept
 * between calls.
 */
#include "platform/ui/NumberFormat.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/engine/Strings.h"
#include "platform/ui/CultureInfo.h"

namespace platform {

namespace {

// A number as decimal digits without sign: int part (no leading zeros, "" for zero) and fraction digits.
struct Decimal {
  bool negative = false;
  std::string intDigits;
  std::string fracDigits;

  // Empty digit strings count as zero too, which matters because a zero integer part is stored as
  // "".
  bool IsZero() const {
    for (char c : intDigits)
      if (c != '0') return false;
    for (char c : fracDigits)
      if (c != '0') return false;
    return true;
  }
};

// "007" gives "7" and "000" gives "", the form in which Decimal holds a zero integer part.
std::string StripLeadingZeros(std::string s) {
  size_t i = 0;
  while (i < s.size() && s[i] == '0') ++i;
  return s.substr(i);
}

// Expects a finite value: NaN and infinity have no digits to split, and ToString turns them away
// beforehand.
Decimal FromDouble(double v) {
  Decimal d;
  // signbit also reports -0.0 as negative; Signed drops that sign later because the digits are all
  // zero.
  d.negative = std::signbit(v);
  v = std::fabs(v);
  // glibc prints the exact binary value, so halves are seen as halves when rounding below.
  char buf[400];
  // The largest double has 309 integer digits, so with the point, 40 decimals and the terminator
  // the text takes 351 characters and fits. The exact digits decide the rounding: 2.675 is stored
  // as 2.67499..., so F2 gives 2.67.
  std::snprintf(buf, sizeof buf, "%.40f", v);
  std::string s(buf);
  const size_t dot = s.find('.');
  d.intDigits = StripLeadingZeros(s.substr(0, dot));
  d.fracDigits = dot == std::string::npos ? "" : s.substr(dot + 1);
  return d;
}

Decimal FromInteger(long long v) {
  Decimal d;
  d.negative = v < 0;
  // Negated as unsigned, because the magnitude of the smallest long long does not fit in a long
  // long and negating it there would overflow.
  const unsigned long long mag = v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  d.intDigits = StripLeadingZeros(std::to_string(mag));
  return d;
}

// Rounds to `decimals` fraction digits, halves away from zero; the fraction is then exactly that long.
void Round(Decimal& d, int decimals) {
  const size_t keep = static_cast<size_t>(std::max(0, decimals));
  if (d.fracDigits.size() <= keep) {
    // Too few digits: zeros fill the fraction up, so "5" with two decimals gets "00".
    d.fracDigits.append(keep - d.fracDigits.size(), '0');
    return;
  }
  // The first dropped digit alone decides, since any digits after it cannot change which side of
  // the half the value is on.
  const bool up = d.fracDigits[keep] >= '5';
  d.fracDigits.resize(keep);
  if (!up) return;
  // Both parts are joined so that a carry can cross the point. 9.996 to two places becomes "999",
  // the carry turns it into "000", and the 1 put in front makes "1000", which splits into "10" and
  // "00".
  std::string all = d.intDigits + d.fracDigits;
  int i = static_cast<int>(all.size()) - 1;
  for (; i >= 0; --i) {
    if (all[static_cast<size_t>(i)] == '9') {
      all[static_cast<size_t>(i)] = '0';
    } else {
      ++all[static_cast<size_t>(i)];
      break;
    }
  }
  // The carry ran off the front. This also covers an empty string: 0.5 to no places leaves no
  // digits at all and becomes "1".
  if (i < 0) all.insert(all.begin(), '1');
  // Split by counting from the right, because a carry may have made the string one digit longer.
  d.fracDigits = all.substr(all.size() - keep);
  d.intDigits = StripLeadingZeros(all.substr(0, all.size() - keep));
}

// Divides by 1000 per scaling comma.
void Scale(Decimal& d, int thousands) {
  for (int k = 0; k < thousands; ++k) {
    std::string in = d.intDigits;
    // Padded so that there are three digits to move: 5 becomes "005", which leaves an empty
    // integer part and the fraction "005".
    if (in.size() < 3) in.insert(in.begin(), 3 - in.size(), '0');
    d.fracDigits = in.substr(in.size() - 3) + d.fracDigits;
    d.intDigits = StripLeadingZeros(in.substr(0, in.size() - 3));
  }
}

std::string Group(const std::string& digits, const CultureInfo& culture) {
  std::string out;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    // A separator goes in wherever a multiple of three digits is still to come: for 1234567 that
    // is before the 2 and before the 5. The i > 0 test keeps one from leading "123".
    if (i > 0 && (n - i) % 3 == 0) out += culture.numberGroupSeparator();
    out += digits[i];
  }
  return out;
}

// Call it once d is rounded: as F2, -0.004 gives "0.00" and -0.006 gives "-0.01". The sign goes
// before the whole body, any literal prefix included.
std::string Signed(const Decimal& d, std::string body) {
  // A value that rounds to zero shows no sign.
  return (d.negative && !d.IsZero() ? "-" : "") + body;
}

// A negative precision means the format gave none: N and F then use two decimals and D adds no
// padding. The Decimal is taken by value, so rounding it here leaves the caller's copy alone.
std::string Standard(Decimal d, char kind, int precision, const CultureInfo& culture) {
  switch (kind) {
    case 'N':
    case 'F': {
      const int decimals = precision < 0 ? 2 : precision;
      Round(d, decimals);
      // Values below 1 have no integer digits, and the 0 before the point has to be supplied.
      std::string ints = d.intDigits.empty() ? "0" : d.intDigits;
      if (kind == 'N') ints = Group(ints, culture);
      return Signed(d, decimals > 0 ? ints + culture.numberDecimalSeparator() + d.fracDigits : ints);
    }
    case 'D': {
      Round(d, 0);
      std::string ints = d.intDigits.empty() ? "0" : d.intDigits;
      // The precision of D is a minimum digit count that leaves out the sign: 7 as D3 is "007" and
      // -7 is "-007".
      if (precision > 0 && static_cast<int>(ints.size()) < precision)
        ints.insert(ints.begin(), static_cast<size_t>(precision) - ints.size(), '0');
      return Signed(d, ints);
    }
    default:
      return "";
  }
}

// Custom patterns: 0 and # digit places, ',' grouping (or, right before the point, a division by 1000),
// '.' decimal point, anything else (or text in quotes, or after a backslash) copied as written.
struct Token {
  // Only a Literal carries text; the other kinds say everything by their kind.
  enum Kind { Literal, Zero, Hash, Comma, Point } kind;
  std::string text;
};

std::vector<Token> Tokenize(std::string_view f) {
  std::vector<Token> out;
  for (size_t i = 0; i < f.size(); ++i) {
    const char c = f[i];
    if (c == '\'' || c == '"') {
      const size_t end = f.find(c, i + 1);
      // A quote that is never closed takes the rest of the pattern as text.
      out.push_back(
          {Token::Literal, std::string(f.substr(i + 1, end == std::string_view::npos ? f.npos : end - i - 1))});
      if (end == std::string_view::npos) break;
      // Stops on the closing quote, which the loop's own step then passes over.
      i = end;
    } else if (c == '\\' && i + 1 < f.size()) {
      // A backslash at the very end has nothing to escape, so it fails the test above and is
      // copied as a literal.
      out.push_back({Token::Literal, std::string(1, f[++i])});
    } else if (c == '0') {
      out.push_back({Token::Zero, ""});
    } else if (c == '#') {
      out.push_back({Token::Hash, ""});
    } else if (c == ',') {
      out.push_back({Token::Comma, ""});
    } else if (c == '.') {
      out.push_back({Token::Point, ""});
    } else {
      out.push_back({Token::Literal, std::string(1, c)});
    }
  }
  return out;
}

std::string Custom(Decimal d, std::string_view format, const CultureInfo& culture) {
  // Where the digit places begin and where the point is; a pattern with neither is all literal text.
  std::vector<Token> tokens = Tokenize(format);
  const auto isPlace = [](const Token& t) { return t.kind == Token::Zero || t.kind == Token::Hash; };
  int first = -1, point = -1;
  for (int i = 0; i < static_cast<int>(tokens.size()); ++i) {
    if (isPlace(tokens[static_cast<size_t>(i)])) {
      if (first < 0) first = i;
    }
    if (tokens[static_cast<size_t>(i)].kind == Token::Point && point < 0) point = i;
  }
  if (first < 0 && point < 0) {
    std::string all;
    for (const Token& t : tokens) all += t.kind == Token::Literal ? t.text : t.kind == Token::Comma ? "," : "";
    // Returns before Signed, so such a pattern gives the same text for every value, negative ones
    // included.
    return all;
  }
  // The number starts at the first digit place or at the point, whichever comes first. In ".00" it
  // is the point, and the integer side is empty.
  const int coreBegin = first < 0 ? point : (point < 0 ? first : std::min(first, point));
  const int intEnd = point < 0 ? static_cast<int>(tokens.size()) : point;  // integer side: [coreBegin, intEnd)

  // What the pattern asks for: text before the digits, the integer digits always shown (from the first 0 on),
  // grouping or scaling commas, fraction places (the 0 ones always shown), and text after.
  std::string prefix, suffix;
  int minInt = 0, minFrac = 0, maxFrac = 0, scale = 0;
  bool group = false, seenZero = false, placeBefore = false;
  for (int i = 0; i < static_cast<int>(tokens.size()); ++i) {
    const Token& t = tokens[static_cast<size_t>(i)];
    if (i < coreBegin) {
      prefix += t.kind == Token::Literal ? t.text : t.kind == Token::Comma ? "," : "";
    } else if (i < intEnd) {
      if (isPlace(t)) {
        if (t.kind == Token::Zero) seenZero = true;
        // Every place after the first 0 counts, even a #: "#,##0" asks for at least one digit and
        // "0##" for three.
        if (seenZero) ++minInt;
        placeBefore = true;
      } else if (t.kind == Token::Comma) {
        // A comma with a place on both sides turns grouping on, while one after the last integer
        // place divides by 1000. "#,##0," has both, so 1234567 gives "1,235".
        bool placeAfter = false;
        for (int j = i + 1; j < intEnd; ++j) placeAfter = placeAfter || isPlace(tokens[static_cast<size_t>(j)]);
        if (placeBefore && placeAfter)
          group = true;
        else if (placeBefore)
          ++scale;
      } else if (t.kind == Token::Literal) {
        suffix += t.text;
      }
    } else if (i > point) {
      if (isPlace(t)) {
        ++maxFrac;
        // The last 0 sets the minimum, so a # in front of it is shown as well: "0.0#0" always
        // prints three decimals.
        if (t.kind == Token::Zero) minFrac = maxFrac;
      } else if (t.kind == Token::Literal) {
        suffix += t.text;
      }
    }
  }

  // Then the number to fit it: scaled, rounded to the places, optional zeros dropped, padded and grouped.
  Scale(d, scale);
  // Must follow Scale, which moves integer digits into the fraction: 1234567 in "0,.0" becomes
  // 1234.567 and then 1234.6.
  Round(d, maxFrac);
  std::string frac = d.fracDigits;
  while (static_cast<int>(frac.size()) > minFrac && frac.back() == '0') frac.pop_back();
  // Without a 0 on the integer side nothing is filled in: "#" shows zero as empty text and "#.##"
  // shows 0.5 as ".5".
  std::string ints = d.intDigits;
  if (static_cast<int>(ints.size()) < minInt) ints.insert(ints.begin(), static_cast<size_t>(minInt) - ints.size(), '0');
  if (group) ints = Group(ints, culture);
  // The point goes away together with the last decimal, so 5 in "0.##" is "5".
  std::string body = prefix + ints + (frac.empty() ? "" : culture.numberDecimalSeparator() + frac) + suffix;
  return Signed(d, body);
}

// Splits "N2" into its letter and precision; false when the format is a custom pattern.
bool ParseStandard(std::string_view f, char& kind, int& precision) {
  if (f.empty()) return false;
  // Written before the checks, so kind and precision mean something only when the result is true.
  // Lower case letters work too: "n2" is the same as "N2".
  kind = static_cast<char>(std::toupper(static_cast<unsigned char>(f[0])));
  if (kind != 'N' && kind != 'F' && kind != 'D' && kind != 'G') return false;
  precision = -1;
  if (f.size() == 1) return true;
  // At most two precision digits; anything longer is left to be read as a custom pattern.
  if (f.size() > 3) return false;
  int p = 0;
  for (char c : f.substr(1)) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    p = p * 10 + (c - '0');
  }
  precision = p;
  return true;
}

// The fewest digits that read back as the same double, written plainly unless the point would sit more than
// max(15, digit count) places right of the first digit or more than 4 zeros left of it: 100000, 0.0001,
// 1E+15, 1.5E-07, 1.2345678901234568E+18.
std::string Shortest(double value, const CultureInfo& culture) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Takes in -0.0 as well, which compares equal to 0.0 and so prints without a sign.
  if (value == 0.0) return "0";
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
  const std::string_view sci(buf, static_cast<size_t>(r.ptr - buf));
  const size_t e = sci.find('e');
  std::string digits(1, sci[0]);
  // A single digit comes out as "1e+15" with no point, and then there is nothing to append.
  if (e > 1) digits.append(sci.substr(2, e - 2));  // after "d."
  int exponent = 0;
  // from_chars rejects a leading plus, so that is stepped over, while a minus is left for it to
  // read.
  std::from_chars(sci.data() + e + (sci[e + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exponent);
  const int n = static_cast<int>(digits.size());
  // 1234.5 arrives as 1.2345e+03: digits "12345", exponent 3, scale 4, so the point goes after the
  // fourth digit. 0.0001 has scale -3, which puts three zeros between the point and the 1.
  const int scale = exponent + 1;  // digits before the point
  std::string out = value < 0 ? "-" : "";
  if (scale > std::max(n, 15) || scale < -3) {
    out += digits[0];
    if (n > 1) out += culture.numberDecimalSeparator() + digits.substr(1);
    // The exponent gets at least two digits, as in E-07.
    const std::string power = std::to_string(std::abs(exponent));
    out += std::string(exponent < 0 ? "E-" : "E+") + (power.size() < 2 ? "0" : "") + power;
  } else if (scale <= 0) {
    out += "0" + culture.numberDecimalSeparator() + std::string(static_cast<size_t>(-scale), '0') + digits;
  } else if (n <= scale) {
    out += digits + std::string(static_cast<size_t>(scale - n), '0');
  } else {
    out += digits.substr(0, static_cast<size_t>(scale)) + culture.numberDecimalSeparator() +
           digits.substr(static_cast<size_t>(scale));
  }
  return out;
}

// Sign, digits with group separators, an optional fraction: the plain text without separators, or false.
bool Clean(std::string_view text, std::string& sign, std::string& ints, std::string& frac) {
  // The parts are appended to, so the caller must pass empty strings. Commas are skipped anywhere
  // after the first digit, without regard to group size.
  std::string_view s = Trim(text);
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    // A plus is dropped rather than kept, because from_chars would refuse it.
    sign = s.front() == '-' ? "-" : "";
    s.remove_prefix(1);
  }
  size_t i = 0;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (std::isdigit(static_cast<unsigned char>(c)))
      ints += c;
    else if (c == ',' && !ints.empty())
      continue;
    else
      break;
  }
  if (i < s.size() && s[i] == '.') {
    for (++i; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) frac += s[i];
  }
  // The whole text must be used up and hold at least one digit: "5." and ".5" pass, "." and "" do
  // not.
  return i == s.size() && !(ints.empty() && frac.empty());
}

}  // namespace

std::string NumberFormat::ToString(double value, std::string_view format) {
  return ToString(value, format, CultureInfo::InvariantCulture());
}

std::string NumberFormat::ToString(long long value, std::string_view format) {
  return ToString(value, format, CultureInfo::InvariantCulture());
}

std::string NumberFormat::ToString(double value, std::string_view format, const CultureInfo& culture) {
  // Has to come before any look at the format, since FromDouble needs a finite value.
  if (!std::isfinite(value)) return Shortest(value, culture);
  char kind = 0;
  int precision = -1;
  if (format.empty() || (ParseStandard(format, kind, precision) && kind == 'G')) return Shortest(value, culture);
  if (ParseStandard(format, kind, precision)) return Standard(FromDouble(value), kind, precision, culture);
  return Custom(FromDouble(value), format, culture);
}

// Stays in integers all the way, so values beyond 2^53, where a double starts to skip whole
// numbers, keep all their digits.
std::string NumberFormat::ToString(long long value, std::string_view format, const CultureInfo& culture) {
  char kind = 0;
  int precision = -1;
  if (format.empty() || (ParseStandard(format, kind, precision) && kind == 'G')) return std::to_string(value);
  if (ParseStandard(format, kind, precision)) return Standard(FromInteger(value), kind, precision, culture);
  return Custom(FromInteger(value), format, culture);
}

// Items are {index[,width][:format]}; doubled braces stand for themselves, and an item naming no argument is
// copied as written rather than dropped.
std::string NumberFormat::Format(std::string_view composite, std::initializer_list<double> args) {
  const std::vector<double> values(args);
  std::string out;
  for (size_t i = 0; i < composite.size(); ++i) {
    const char c = composite[i];
    if (c == '}' && i + 1 < composite.size() && composite[i + 1] == '}') {
      out += '}';
      ++i;
      continue;
    }
    if (c != '{') {
      out += c;
      continue;
    }
    if (i + 1 < composite.size() && composite[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    // The first closing brace ends the item, so a format inside an item cannot contain one.
    const size_t close = composite.find('}', i);
    if (close == std::string_view::npos) {
      out += composite.substr(i);
      break;
    }
    const std::string_view item = composite.substr(i + 1, close - i - 1);
    // Split at the colon before looking for a comma; otherwise the comma in {0:0,0} would be read
    // as the start of a width.
    const size_t colon = item.find(':');
    std::string_view head = item.substr(0, colon);
    const std::string_view fmt = colon == std::string_view::npos ? std::string_view() : item.substr(colon + 1);
    int width = 0;
    if (const size_t comma = head.find(','); comma != std::string_view::npos) {
      const std::string_view w = Trim(head.substr(comma + 1));
      // A width that cannot be read stays 0 and adds no padding.
      std::from_chars(w.data(), w.data() + w.size(), width);
      head = head.substr(0, comma);
    }
    head = Trim(head);
    size_t index = 0;
    const auto r = std::from_chars(head.data(), head.data() + head.size(), index);
    // The index must fill the whole head, so "1x" and "-1" are bad items, as is an index past the
    // last argument.
    if (head.empty() || r.ptr != head.data() + head.size() || index >= values.size()) {
      out += composite.substr(i, close - i + 1);
    } else {
      std::string text = ToString(values[index], fmt);
      const size_t pad = static_cast<size_t>(std::abs(width));
      if (text.size() < pad) {
        // A positive width aligns right and a negative one left: 42 is "   42" with {0,5} and "42
        // " with {0,-5}.
        if (width > 0)
          text.insert(text.begin(), pad - text.size(), ' ');
        else
          text.append(pad - text.size(), ' ');
      }
      out += text;
    }
    i = close;
  }
  return out;
}

// value is written only on success, here and in the other overloads, so a caller may preset a
// default.
bool NumberFormat::TryParse(std::string_view text, double& value) {
  std::string sign, ints, frac;
  if (!Clean(text, sign, ints, frac)) return false;
  const std::string plain = sign + (ints.empty() ? "0" : ints) + (frac.empty() ? "" : "." + frac);
  double v = 0;
  const auto r = std::from_chars(plain.data(), plain.data() + plain.size(), v);
  if (r.ec != std::errc() || r.ptr != plain.data() + plain.size()) return false;
  value = v;
  return true;
}

bool NumberFormat::TryParse(std::string_view text, long long& value) {
  std::string sign, ints, frac;
  // Integer digits are required here: "12.00" reads as 12, but ".0" is refused.
  if (!Clean(text, sign, ints, frac) || ints.empty()) return false;
  for (char c : frac)
    if (c != '0') return false;
  const std::string plain = sign + ints;
  long long v = 0;
  const auto r = std::from_chars(plain.data(), plain.data() + plain.size(), v);
  // from_chars reports a number too large for long long through ec.
  if (r.ec != std::errc() || r.ptr != plain.data() + plain.size()) return false;
  value = v;
  return true;
}

bool NumberFormat::TryParse(std::string_view text, int& value) {
  long long v = 0;
  if (!TryParse(text, v) || v < INT32_MIN || v > INT32_MAX) return false;
  value = static_cast<int>(v);
  return true;
}

}  // namespace platform
