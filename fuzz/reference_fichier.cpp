/*
 * Turns a file's bytes into lines and lines back into bytes by plain rules. Charge takes the
 * encoding from a byte-order mark; with no mark it tries strict UTF-8, falls back to Windows-1252,
 * and CoupeLignes splits at CR, LF or CR LF. EncodageEcrit keeps the given encoding or turns to
 * UTF-8 with a mark, when the lines don't fit it or its bytes would be read back as another
 * encoding. Encode writes the mark, then each line followed by CR LF. The k1252 table serves both
 * directions.
 */
#include "fuzz/reference_fichier.h"

namespace lirand::reference {

namespace {

// Windows-1252, bytes 0x80 to 0x9F; the five bytes the code page leaves
// unassigned stand for the control character of the same value.
constexpr char16_t k1252[32] = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

// Every byte above 0x7F.
const std::string kHautsChaine = [] {
  // Lets find_first_of test for any byte from 0x80 to 0xFF in one call.
  std::string s;
  for (int b = 0x80; b < 0x100; ++b) s.push_back(static_cast<char>(b));
  return s;
}();
const std::string_view kHauts = kHautsChaine;

bool EstHaute(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool EstBasse(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

// The three-byte UTF-8 mark is tested first. Anything else, an empty input included, is
// Windows-1252 with nothing to skip.
Encodage EncodageDesOctets(std::string_view o, std::size_t& marque) {
  if (o.substr(0, 3) == "\xEF\xBB\xBF") {
    marque = 3;
    return Encodage::Utf8;
  }
  if (o.substr(0, 2) == "\xFF\xFE") {
    marque = 2;
    return Encodage::Utf16LE;
  }
  if (o.substr(0, 2) == "\xFE\xFF") {
    marque = 2;
    return Encodage::Utf16BE;
  }
  marque = 0;
  return Encodage::Windows1252;
}

std::optional<Texte> DecodeUtf8(std::string_view o) {
  std::size_t echec = 0;
  return DecodeUtf8(o, echec);
}

std::optional<Texte> DecodeUtf8(std::string_view o, std::size_t& echec) {
  Texte t;
  std::size_t i = 0;
  // echec receives the offset of the first byte of the failing sequence; on success it is left as
  // passed in.
  const auto echoue = [&]() -> std::optional<Texte> {
    echec = i;
    return std::nullopt;
  };
  while (i < o.size()) {
    const unsigned char b = static_cast<unsigned char>(o[i]);
    std::size_t longueur;
    char32_t c;
    char32_t minimum;
    // The lead byte fixes the length, its payload bits and the smallest value that length may
    // carry. Example: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9, which is above the minimum 0x80.
    if (b < 0x80) {
      longueur = 1, c = b, minimum = 0;
    } else if (b >= 0xC0 && b < 0xE0) {
      longueur = 2, c = b & 0x1F, minimum = 0x80;
    } else if (b >= 0xE0 && b < 0xF0) {
      longueur = 3, c = b & 0x0F, minimum = 0x800;
    } else if (b >= 0xF0 && b < 0xF8) {
      longueur = 4, c = b & 0x07, minimum = 0x10000;
    } else {
      return echoue();  // a continuation byte, or no UTF-8 at all
    }
    if (o.size() - i < longueur) return echoue();  // cut by the end
    for (std::size_t k = 1; k < longueur; ++k) {
      const unsigned char s = static_cast<unsigned char>(o[i + k]);
      if ((s & 0xC0) != 0x80) return echoue();
      c = (c << 6) | (s & 0x3F);
    }
    if (c < minimum) return echoue();                 // overlong
    if (c >= 0xD800 && c <= 0xDFFF) return echoue();  // a surrogate
    // Lead bytes F5 to F7 pass the length test and are refused here.
    if (c > 0x10FFFF) return echoue();
    if (c < 0x10000) {
      t.push_back(static_cast<char16_t>(c));
    } else {
      // Example: U+1F600 less 0x10000 is 0xF600, giving 0xD800 + 0x3D and 0xDC00 + 0x200.
      t.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      t.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    }
    i += longueur;
  }
  return t;
}

std::optional<Texte> DecodeUtf16(std::string_view o, bool grosBoutiste) {
  // An odd byte count fails. Units are kept as they are, lone surrogates included.
  if (o.size() % 2 != 0) return std::nullopt;
  Texte t;
  for (std::size_t i = 0; i < o.size(); i += 2) {
    const unsigned a = static_cast<unsigned char>(o[i]);
    const unsigned b = static_cast<unsigned char>(o[i + 1]);
    t.push_back(static_cast<char16_t>(grosBoutiste ? (a << 8) | b : (b << 8) | a));
  }
  return t;
}

Texte Decode1252(std::string_view o) {
  Texte t;
  for (char ch : o) {
    const unsigned char b = static_cast<unsigned char>(ch);
    // Only 0x80 to 0x9F go through the table; every other byte is the code point of the same
    // value.
    t.push_back(b >= 0x80 && b < 0xA0 ? k1252[b - 0x80] : char16_t{b});
  }
  return t;
}

std::vector<Texte> CoupeLignes(VueTexte texte) {
  std::vector<Texte> lignes;
  Texte courante;
  std::size_t i = 0;
  while (i < texte.size()) {
    const char16_t c = texte[i];
    if (c == u'\r' || c == u'\n') {
      lignes.push_back(courante);
      courante.clear();
      // CR LF is one break; LF CR is two.
      i += (c == u'\r' && i + 1 < texte.size() && texte[i + 1] == u'\n') ? 2 : 1;
    } else {
      courante.push_back(c);
      ++i;
    }
  }
  // A final break yields no trailing empty line: a followed by CR LF gives one line, and an empty
  // text gives none.
  if (!courante.empty()) lignes.push_back(courante);
  return lignes;
}

Chargement Charge(std::string_view octets) {
  Chargement r;
  std::size_t marque = 0;
  r.encodage = EncodageDesOctets(octets, marque);
  const std::string_view corps = octets.substr(marque);
  std::optional<Texte> texte;
  switch (r.encodage) {
    case Encodage::Utf8:
      texte = DecodeUtf8(corps);
      break;
    case Encodage::Utf16LE:
      texte = DecodeUtf16(corps, false);
      break;
    case Encodage::Utf16BE:
      texte = DecodeUtf16(corps, true);
      break;
    default:
      // Without a mark: UTF-8 when every byte above 0x7F is, and one is.
      texte = DecodeUtf8(corps);
      // A body of pure ASCII decodes as UTF-8 but stays Windows-1252.
      if (texte && corps.find_first_of(kHauts) != std::string_view::npos) {
        r.encodage = Encodage::Utf8SansMarque;
      } else {
        texte = Decode1252(corps);
      }
      break;
  }
  // A failed decode after a mark leaves no lines.
  if (texte) r.lignes = CoupeLignes(*texte);
  return r;
}

std::optional<std::size_t> LigneEchecSansMarque(std::string_view octets) {
  std::size_t marque = 0;
  if (EncodageDesOctets(octets, marque) != Encodage::Windows1252) return std::nullopt;
  const std::size_t haut = octets.find_first_of(kHauts);
  std::size_t echec = 0;
  // Answers only for unmarked bytes that hold a high byte and are not UTF-8, and only when
  // decoding fails somewhere other than at the first high byte.
  if (haut == std::string_view::npos || DecodeUtf8(octets, echec) || echec == haut) return std::nullopt;
  // The lines before the faulty byte: breaks at CR, LF or CR LF.
  std::size_t ligne = 1;
  for (std::size_t i = 0; i < echec; ++i) {
    if (octets[i] == '\n' || (octets[i] == '\r' && (i + 1 >= echec || octets[i + 1] != '\n'))) ++ligne;
  }
  return ligne;
}

int Octet1252(char16_t c) {
  // Units below 0x80 and from 0xA0 to 0xFF are their own byte; any other unit must be in the
  // table, or the answer is -1.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  for (int k = 0; k < 32; ++k) {
    if (k1252[k] == c) return 0x80 + k;
  }
  return -1;
}

bool Representable1252(VueTexte t) {
  for (char16_t c : t) {
    if (Octet1252(c) < 0) return false;
  }
  return true;
}

Texte SansBlancsFinaux(VueTexte ligne) {
  Texte t(ligne);
  while (!t.empty() && t.back() <= 0x20 && t.back() != u'\t') t.pop_back();
  return t;
}

Encodage EncodageEcrit(Encodage encodage, const std::vector<Texte>& lignes) {
  if (encodage == Encodage::Utf8 || encodage == Encodage::Utf16LE || encodage == Encodage::Utf16BE) {
    return encodage;
  }
  if (encodage == Encodage::Utf8SansMarque) {
    // U+FEFF first would be read back as the mark.
    return !lignes.empty() && lignes.front().starts_with(u"\uFEFF") ? Encodage::Utf8 : encodage;
  }
  // When Windows-1252 is given, a single unit the code page lacks makes it UTF-8.
  for (const Texte& l : lignes) {
    if (!Representable1252(l)) return Encodage::Utf8;
  }
  // Bytes of a mark at the start would be read back as that mark.
  if (!lignes.empty()) {
    const Texte& premiere = lignes.front();
    for (VueTexte marque : {u"\u00EF\u00BB\u00BF", u"\u00FF\u00FE", u"\u00FE\u00FF"}) {
      if (premiere.starts_with(marque)) return Encodage::Utf8;
    }
  }
  // Bytes that are all UTF-8 would be read back as UTF-8.
  if (Charge(Encode(Encodage::Windows1252, lignes)).encodage == Encodage::Utf8SansMarque) return Encodage::Utf8;
  return Encodage::Windows1252;
}

Texte SurrogatsIsolesRemplaces(VueTexte t) {
  Texte r(t);
  for (std::size_t i = 0; i < r.size(); ++i) {
    // A high half is kept only when a low half follows; every other half becomes U+FFFD.
    if (EstHaute(r[i]) && i + 1 < r.size() && EstBasse(r[i + 1])) {
      ++i;  // a pair
    } else if (EstHaute(r[i]) || EstBasse(r[i])) {
      r[i] = u'\uFFFD';
    }
  }
  return r;
}

namespace {

// Writes 1 to 4 bytes according to the value. Surrogates are not checked here, so callers decide
// what reaches it.
void AjouteUtf8(char32_t c, std::string& s) {
  if (c < 0x80) {
    s.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    s.push_back(static_cast<char>(0xC0 | (c >> 6)));
    s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    s.push_back(static_cast<char>(0xE0 | (c >> 12)));
    s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    s.push_back(static_cast<char>(0xF0 | (c >> 18)));
    s.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

void AjouteLigne(Encodage e, VueTexte ligne, std::string& s) {
  switch (e) {
    case Encodage::Utf8:
    case Encodage::Utf8SansMarque: {
      const Texte t = SurrogatsIsolesRemplaces(ligne);
      for (std::size_t i = 0; i < t.size(); ++i) {
        char32_t c = t[i];
        // After the replacement every high half has a low half after it, so t[++i] stays in range
        // and the pair becomes one code point.
        if (EstHaute(t[i])) c = 0x10000 + ((c - 0xD800) << 10) + (t[++i] - 0xDC00);
        AjouteUtf8(c, s);
      }
      break;
    }
    case Encodage::Utf16LE:
    case Encodage::Utf16BE:
      for (char16_t c : ligne) {
        const char haut = static_cast<char>(c >> 8);
        const char bas = static_cast<char>(c & 0xFF);
        // Each unit becomes two bytes, the low byte first for LE.
        s.push_back(e == Encodage::Utf16LE ? bas : haut);
        s.push_back(e == Encodage::Utf16LE ? haut : bas);
      }
      break;
    default:
      for (char16_t c : ligne) s.push_back(static_cast<char>(Octet1252(c)));
      break;
  }
}

}  // namespace

// Unlike the UTF-8 path of Encode, lone surrogates are written as three-byte sequences, which
// DecodeUtf8 refuses. Example: 0xD800 gives ED A0 80.
std::string Utf8SurrogatsGardes(VueTexte t) {
  std::string s;
  for (std::size_t i = 0; i < t.size(); ++i) {
    char32_t c = t[i];
    if (EstHaute(t[i]) && i + 1 < t.size() && EstBasse(t[i + 1])) {
      c = 0x10000 + ((c - 0xD800) << 10) + (t[++i] - 0xDC00);
    }
    AjouteUtf8(c, s);
  }
  return s;
}

std::string Encode(Encodage encodage, const std::vector<Texte>& lignes) {
  std::string s;
  if (encodage == Encodage::Utf8) s = "\xEF\xBB\xBF";
  if (encodage == Encodage::Utf16LE) s = "\xFF\xFE";
  if (encodage == Encodage::Utf16BE) s = "\xFE\xFF";
  // Every line is followed by CR LF, the last one included. CoupeLignes makes no empty line of
  // that final break.
  for (const Texte& l : lignes) {
    AjouteLigne(encodage, l, s);
    AjouteLigne(encodage, u"\r\n", s);
  }
  return s;
}

}  // namespace lirand::reference
