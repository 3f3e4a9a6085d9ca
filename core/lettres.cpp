/*
 * Builds at compile time lookup tables over the 256 code units below U+0100 from three parallel
 * strings, where index i holds an accented letter, its plain letter and its plain capital. Every
 * routine here is then one lookup for each unit below 256, and leaves higher units as they are.
 * The search-key table is derived last from the plain-letter table. It is exposed with the accent
 * flags for the inline CleDe and EstAccentuee.
 */
#include "core/lettres.h"

namespace lirand {

namespace {

constexpr std::u16string_view kAccents = u"ÀÁÂÃÄÅàáâãäåÒÓÔÕÖØòóôõöøÈÉÊËèéêëÌÍÎÏìíîïÙÚÛÜùúûüÿÑñÇç";
constexpr std::u16string_view kSimples = u"AAAAAAaaaaaaOOOOOOooooooEEEEeeeeIIIIiiiiUUUUuuuuyNnCc";
constexpr std::u16string_view kMajuscules = u"AAAAAAAAAAAAOOOOOOOOOOOOEEEEEEEEIIIIIIIIUUUUUUUUYNNCC";
// The three strings must stay aligned letter for letter; the assertion catches a length mismatch.
static_assert(kAccents.size() == 53 && kSimples.size() == 53 && kMajuscules.size() == 53);

struct Tables {
  std::array<char16_t, 256> simple{};     // SansAccents
  std::array<char16_t, 256> majuscule{};  // MajusculeSansAccent
  std::array<char16_t, 256> majusculeAccentuee{};  // MajusculeAccentuee
  std::array<char16_t, 256> minuscule{};  // lowering step of MiseEnForme
  std::array<char16_t, 256> cle{};        // search key
  std::array<bool, 256> accentuee{};
};

constexpr bool DansTable(char16_t c) { return kAccents.find(c) != std::u16string_view::npos; }

constexpr Tables FaitTables() {
  Tables t;
  for (char16_t c = 0; c < 256; ++c) {
    t.simple[c] = c;
    t.majuscule[c] = (c >= u'a' && c <= u'z') ? char16_t(c - 0x20) : c;
    t.majusculeAccentuee[c] = t.majuscule[c];
    t.minuscule[c] = (c >= u'A' && c <= u'Z') ? char16_t(c + 0x20) : c;
  }
  for (std::size_t i = 0; i < kAccents.size(); ++i) {
    const char16_t a = kAccents[i];
    t.simple[a] = kSimples[i];
    t.majuscule[a] = kMajuscules[i];
    t.accentuee[a] = true;
    // An accented capital whose small letter (0x20 further) is in the table too.
    if (a < 0xE0 && DansTable(char16_t(a + 0x20))) t.minuscule[a] = char16_t(a + 0x20);
    // A small accented letter whose capital (0x20 before) is in the table too.
    if (a >= 0xE0 && DansTable(char16_t(a - 0x20))) t.majusculeAccentuee[a] = char16_t(a - 0x20);
  }
  t.majusculeAccentuee[u'ÿ'] = u'Ÿ';  // the only one whose capital is outside Latin-1
  for (char16_t c = 0; c < 256; ++c) {
    const char16_t s = t.simple[c];
    // Keys fold first and raise second: 'é' maps to 'e', then to 'E'.
    t.cle[c] = (s >= u'a' && s <= u'z') ? char16_t(s - 0x20) : s;
  }
  return t;
}

constexpr Tables kTables = FaitTables();

}  // namespace

namespace detail {
const std::array<char16_t, 256> kCle = kTables.cle;
const std::array<bool, 256> kAccentuee = kTables.accentuee;
}  // namespace detail

Texte SansAccents(VueTexte texte) {
  Texte r(texte);
  for (char16_t& c : r) {
    if (c < 256) c = kTables.simple[c];
  }
  return r;
}

char16_t MajusculeSansAccent(char16_t c) { return c < 256 ? kTables.majuscule[c] : c; }

char16_t MajusculeAccentuee(char16_t c) {
  return c < 256 ? kTables.majusculeAccentuee[c] : c;
}

// Every unit below 256 is lowered first, then capitals are set only at the start and after each
// hyphen or blank: "JEAN-PIERRE" gives "Jean-Pierre", and with accented capitals "ÉLOÏSE" gives
// "Éloïse".
void MiseEnFormeEnPlace(char16_t* s, std::size_t L, Majuscules majuscules) {
  if (L == 0) return;
  const std::array<char16_t, 256>& capitale = majuscules == Majuscules::Accentuees
                                                  ? kTables.majusculeAccentuee
                                                  : kTables.majuscule;
  const auto Capitale = [&capitale](char16_t c) { return c < 256 ? capitale[c] : c; };
  for (std::size_t i = 0; i < L; ++i) {
    if (s[i] < 256) s[i] = kTables.minuscule[s[i]];
  }
  s[0] = Capitale(s[0]);
  // The loop stops before the last unit, so a trailing hyphen or blank raises nothing.
  for (std::size_t i = 1; i + 1 < L; ++i) {
    if (s[i] == u'-' || s[i] == u' ') s[i + 1] = Capitale(s[i + 1]);
  }
}

Texte MiseEnForme(VueTexte nom, Majuscules majuscules) {
  Texte r(nom);
  MiseEnFormeEnPlace(r.data(), r.size(), majuscules);
  return r;
}

}  // namespace lirand
