/*
 * Windows-1252 tables and the streaming text decoder. DecodeurTexte is fed block by block through
 * Decode and closed with Finit. It first gathers the opening bytes in debut_ until Detecte can
 * tell whether a byte-order mark is there, then decodes the body to UTF-16 (Texte) or straight to
 * UTF-8 (std::string). Between blocks, attente_ holds a UTF-8 sequence or UTF-16 byte cut by the
 * block's end, and unites_ a trailing high surrogate on the UTF-8 path. With no mark, declaration
 * or preset, it reads as 1252 until the first non-ASCII sequence shows whether the text is UTF-8.
 */
#include "conversion/codecs.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "conversion/codageutf8.h"
#include "conversion/erreur.h"
#include "conversion/messages.h"

namespace lirand {

namespace detail {

namespace {

// The characters of the bytes 0x80 to 0x9F; the five bytes that Windows-1252
// leaves unassigned stand for the control characters of the same value.
constexpr char16_t k80a9F[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// Every byte maps to the code point of the same value; 0x80 to 0x9F are then overwritten from
// k80a9F.
constexpr std::array<char16_t, 256> TableDepuis() {
  std::array<char16_t, 256> t{};
  for (int i = 0; i < 256; ++i) t[i] = static_cast<char16_t>(i);
  for (int i = 0; i < 32; ++i) t[0x80 + i] = k80a9F[i];
  return t;
}

// The reverse for code points below 0x100. Bytes 0x80 to 0x9F are first marked -1, since in 1252
// they are other characters; the entries of k80a9F below 0x100, the unassigned bytes, then map
// back to their own byte.
constexpr std::array<short, 256> TableVersLatin() {
  std::array<short, 256> t{};
  for (int i = 0; i < 256; ++i) t[i] = static_cast<short>(i);
  for (int i = 0x80; i < 0xA0; ++i) t[i] = -1;
  for (int i = 0; i < 32; ++i) {
    if (k80a9F[i] < 0x100) t[k80a9F[i]] = static_cast<short>(0x80 + i);
  }
  return t;
}

}  // namespace

const std::array<char16_t, 256> kDepuis1252 = TableDepuis();
const std::array<short, 256> kVers1252Latin = TableVersLatin();

// The reverse of k80a9F for code points above 0xFF; -1 for any other.
int Vers1252Special(char16_t c) {
  switch (c) {
    case 0x20AC: return 0x80;
    case 0x201A: return 0x82;
    case 0x0192: return 0x83;
    case 0x201E: return 0x84;
    case 0x2026: return 0x85;
    case 0x2020: return 0x86;
    case 0x2021: return 0x87;
    case 0x02C6: return 0x88;
    case 0x2030: return 0x89;
    case 0x0160: return 0x8A;
    case 0x2039: return 0x8B;
    case 0x0152: return 0x8C;
    case 0x017D: return 0x8E;
    case 0x2018: return 0x91;
    case 0x2019: return 0x92;
    case 0x201C: return 0x93;
    case 0x201D: return 0x94;
    case 0x2022: return 0x95;
    case 0x2013: return 0x96;
    case 0x2014: return 0x97;
    case 0x02DC: return 0x98;
    case 0x2122: return 0x99;
    case 0x0161: return 0x9A;
    case 0x203A: return 0x9B;
    case 0x0153: return 0x9C;
    case 0x017E: return 0x9E;
    case 0x0178: return 0x9F;
    default: return -1;
  }
}

}  // namespace detail

// Units below 0x80 are passed over without a lookup; npos when every unit can be written.
std::size_t PremierNonRepresentable1252(VueTexte texte) {
  for (std::size_t i = 0; i < texte.size(); ++i) {
    const char16_t c = texte[i];
    if (c >= 0x80 && Vers1252(c) < 0) return i;
  }
  return VueTexte::npos;
}

void Decode1252(std::string_view octets, Texte& texte) {
  // One byte gives one unit, so the exact size is known in advance.
  texte.resize(octets.size());
  for (std::size_t i = 0; i < octets.size(); ++i) texte[i] = Depuis1252(static_cast<unsigned char>(octets[i]));
}

Encodage EncodageDeLaMarque(std::string_view octets) {
  // substr clamps, so input shorter than a mark simply fails to match it.
  for (Encodage e : {Encodage::Utf8, Encodage::Utf16LE, Encodage::Utf16BE}) {
    if (octets.substr(0, MarqueDe(e).size()) == MarqueDe(e)) return e;
  }
  return Encodage::Aucun;
}

const char* NomEncodage(Encodage e) {
  switch (e) {
    case Encodage::Utf8:
      return "utf-8";
    case Encodage::Utf8SansMarque:
      return "utf-8-sans-marque";
    case Encodage::Utf16LE:
      return "utf-16le";
    case Encodage::Utf16BE:
      return "utf-16be";
    default:
      return "ansi";
  }
}

Texte MessageMarqueContraire(Encodage marque, Encodage declare) {
  const std::string m = NomEncodage(marque);
  const std::string d = NomEncodage(declare);
  return u"La source commence par la marque de l'encodage " + Texte(m.begin(), m.end()) +
         u", alors que l'encodage déclaré par --encodage-source est " + Texte(d.begin(), d.end());
}

std::string_view MarqueDe(Encodage e) {
  switch (e) {
    case Encodage::Utf8:
      return "\xEF\xBB\xBF";
    case Encodage::Utf16LE:
      return "\xFF\xFE";
    case Encodage::Utf16BE:
      return "\xFE\xFF";
    default:
      return {};
  }
}

namespace {

[[noreturn]] void EchecMappage() { throw Erreur(Texte(kMessageMappage)); }

}  // namespace

void DecodeurTexte::EchecUtf8() const {
  // devine_ means UTF-8 was guessed from the first non-ASCII sequence, so a later bad byte throws
  // PasUtf8SansMarque; declared or marked UTF-8 gets the mapping error.
  if (devine_) throw PasUtf8SansMarque{};
  EchecMappage();
}

void DecodeurTexte::Declare(Encodage encodage) {
  // Stored as Utf8 so that Detecte accepts a UTF-8 mark; without a mark it becomes Utf8SansMarque
  // again.
  declare_ = encodage == Encodage::Utf8SansMarque ? Encodage::Utf8 : encodage;
}

void DecodeurTexte::FixeSansMarque(Encodage encodage) { sansMarque_ = encodage; }

void DecodeurTexte::Detecte(bool fin) {
  // 1: the mark is complete, 0: the bytes so far may still become it, -1: no.
  auto compare = [&](std::string_view marque) {
    // Only the bytes gathered so far are compared: with EF BB held and EF BB BF sought, both match
    // and 0 says wait, unless this is the end.
    const std::size_t n = nDebut_ < marque.size() ? nDebut_ : marque.size();
    for (std::size_t k = 0; k < n; ++k) {
      if (debut_[k] != static_cast<unsigned char>(marque[k])) return -1;
    }
    if (nDebut_ >= marque.size()) return 1;
    return fin ? -1 : 0;
  };
  for (Encodage e : {Encodage::Utf8, Encodage::Utf16LE, Encodage::Utf16BE}) {
    const int r = compare(MarqueDe(e));
    // Undecided on one mark ends the call at once: another byte is needed first.
    if (r == 0) return;
    if (r == 1) {
      // A mark that contradicts the declared encoding is an error.
      if (declare_ != Encodage::Aucun && declare_ != e) throw Erreur(MessageMarqueContraire(e, declare_));
      encodage_ = e;
      saut_ = MarqueDe(e).size();
      connu_ = true;
      return;
    }
  }
  // No mark: the declared encoding, then the preset one, else 1252 with the choice left open.
  connu_ = true;
  if (declare_ != Encodage::Aucun) {
    encodage_ = declare_ == Encodage::Utf8 ? Encodage::Utf8SansMarque : declare_;
  } else if (sansMarque_ != Encodage::Aucun) {
    encodage_ = sansMarque_;
  } else {
    encodage_ = Encodage::Windows1252;
    indecis_ = true;
  }
}

namespace {

// What tells the two outputs apart: how a run of ASCII bytes and a code
// point are written, and how many units `n` bytes of Windows-1252 may give.
std::size_t CopieAscii(const unsigned char* p, std::size_t n, char16_t* d) { return utf8::ElargitAscii(p, n, d); }
std::size_t CopieAscii(const unsigned char* p, std::size_t n, char* d) {
  const std::size_t k = utf8::LongueurAscii(p, n);
  std::memcpy(d, p, k);
  return k;
}
char16_t* Emet(char32_t c, char16_t* d) { return utf8::Emet(c, d); }
char16_t* Emet1252(unsigned char octet, char16_t* d) {
  *d = Depuis1252(octet);
  return d + 1;
}
char* Emet1252(unsigned char octet, char* d) { return utf8::EmetOctets(Depuis1252(octet), d); }
std::size_t Taille1252(const unsigned char*, std::size_t n, const Texte&) { return n; }
std::size_t Taille1252(const unsigned char* p, std::size_t n, const std::string&) {
  // Up to three bytes for a byte from 0x80 (U+20AC and the like).
  std::size_t hauts = 0;
  for (std::size_t i = 0; i < n; ++i) hauts += p[i] >> 7;
  return n + 2 * hauts;
}

}  // namespace

template <typename Sortie>
void DecodeurTexte::DecodeBloc(std::string_view octets, Sortie& sortie) {
  const auto* p = reinterpret_cast<const unsigned char*>(octets.data());
  std::size_t n = octets.size();
  if (!connu_) {
    // One byte at a time; no mark is longer than 3, so at most 3 bytes wait in debut_.
    while (!connu_ && n > 0) {
      debut_[nDebut_++] = *p++;
      --n;
      Detecte(false);
    }
    // The whole block went into debut_ without a decision; those bytes wait for the next block or
    // Finit.
    if (!connu_) return;
    const std::size_t saut = saut_;
    // The gathered bytes past the mark go first, then the rest of the block, keeping text order.
    DecodeCorps(debut_.data() + saut, nDebut_ - saut, sortie);
    nDebut_ = 0;
  }
  DecodeCorps(p, n, sortie);
}

template <typename Sortie>
void DecodeurTexte::Termine(Sortie& sortie) {
  if (!connu_) {
    // With fin true a partial mark counts as none, so a file of one or two bytes is still decoded.
    Detecte(true);
    const std::size_t saut = saut_;
    DecodeCorps(debut_.data() + saut, nDebut_ - saut, sortie);
    nDebut_ = 0;
  }
  if (nAttente_ == 0) return;
  if (indecis_) {
    // The first byte above 0x7F begins a sequence that the end of the file
    // cuts: the file is no UTF-8.
    indecis_ = false;
    // Copied and reset first: with indecis_ false, DecodeCorps sends the bytes to Decode1252.
    const std::array<unsigned char, 4> reste = attente_;
    const std::size_t n = nAttente_;
    nAttente_ = 0;
    DecodeCorps(reste.data(), n, sortie);
    return;
  }
  // Any other waiting bytes, a cut UTF-8 sequence or an odd last UTF-16 byte, end in failure.
  EchecUtf8();
}

void DecodeurTexte::Decode(std::string_view octets, Texte& sortie) { DecodeBloc(octets, sortie); }
void DecodeurTexte::Decode(std::string_view octets, std::string& sortie) { DecodeBloc(octets, sortie); }
void DecodeurTexte::Finit(Texte& sortie) { Termine(sortie); }

void DecodeurTexte::Finit(std::string& sortie) {
  Termine(sortie);
  // A high surrogate that ends the file has no pair.
  if (!unites_.empty()) {
    // Flushed through AjouteUtf8.
    AjouteUtf8(unites_, sortie);
    unites_.clear();
  }
}

template <typename Sortie>
void DecodeurTexte::DecodeCorps(const unsigned char* p, std::size_t n, Sortie& sortie) {
  if (n == 0) return;
  switch (encodage_) {
    case Encodage::Utf8:
    case Encodage::Utf8SansMarque:
      // For std::string output, UTF-8 is checked and copied as it stands; Texte output is decoded.
      if constexpr (std::is_same_v<Sortie, std::string>) {
        CopieUtf8(p, n, sortie);
      } else {
        DecodeUtf8(p, n, sortie);
      }
      return;
    case Encodage::Utf16LE:
    case Encodage::Utf16BE:
      DecodeUtf16(p, n, sortie);
      return;
    default:
      if (indecis_) {
        DecodeIndecis(p, n, sortie);
      } else {
        Decode1252(p, n, sortie);
      }
      return;
  }
}

template <typename Sortie>
void DecodeurTexte::DecodeIndecis(const unsigned char* p, std::size_t n, Sortie& sortie) {
  // The first byte above 0x7F decides, once its sequence is complete or
  // proved malformed: the bytes before are ASCII, the same in both.
  std::array<unsigned char, 4> sequence{};
  std::size_t m = 0;
  std::size_t i = 0;
  // A sequence begun in the previous block is filled out to at most 4 bytes from this block.
  if (nAttente_ > 0) {
    m = nAttente_;
    sequence = attente_;
    while (m < sequence.size() && i < n) sequence[m++] = p[i++];
  } else {
    // The ASCII before the first high byte reads the same either way, so it goes out as 1252.
    const std::size_t ascii = utf8::LongueurAscii(p, n);
    Decode1252(p, ascii, sortie);
    if (ascii == n) return;
    m = std::min<std::size_t>(n - ascii, sequence.size());
    std::memcpy(sequence.data(), p + ascii, m);
    i = ascii + m;
  }
  char32_t c;
  const int r = utf8::LitSequence(sequence.data(), m, c, Surrogats::Remplaces);
  if (r == 0) {
    // Cut by the end of the block (m < 4, so the block is used up).
    attente_ = sequence;
    nAttente_ = m;
    return;
  }
  indecis_ = false;
  // A well-formed sequence turns the rest into UTF-8; a malformed one leaves 1252 for good.
  if (r > 0) {
    encodage_ = Encodage::Utf8SansMarque;
    devine_ = true;
  }
  // The bytes gathered go first, then the rest of the block.
  const std::size_t avant = nAttente_;
  nAttente_ = 0;
  if (avant > 0) {
    const std::array<unsigned char, 4> reste = attente_;
    // Only copied so far, not emitted: the waiting bytes, then the whole block, go through the
    // chosen decoder.
    DecodeCorps(reste.data(), avant, sortie);
    DecodeCorps(p, n, sortie);
  } else {
    // i - m is the first non-ASCII byte, so the deciding sequence is itself decoded by the chosen
    // decoder.
    DecodeCorps(p + (i - m), n - (i - m), sortie);
  }
}

template <typename Sortie>
void DecodeurTexte::Decode1252(const unsigned char* p, std::size_t n, Sortie& sortie) {
  if constexpr (std::is_same_v<Sortie, std::string>) {
    // When octets1252_ is set, the bytes go to std::string output unconverted.
    if (octets1252_) {
      sortie.append(reinterpret_cast<const char*>(p), n);
      return;
    }
  }
  const std::size_t avant = sortie.size();
  // Room for the worst case, then cut down: bytes E9 80 reserve 2 + 2·2 = 6 but write 2 + 3 = 5.
  sortie.resize(avant + Taille1252(p, n, sortie));
  auto* const debut = sortie.data();
  auto* s = debut + avant;
  std::size_t i = 0;
  while (i < n) {
    // Runs of ASCII go without the table.
    const std::size_t ascii = CopieAscii(p + i, n - i, s);
    i += ascii;
    s += ascii;
    // After each ASCII run, up to 8 bytes go through the table one by one, then back to the fast
    // path.
    for (const std::size_t fin = i + 8 <= n ? i + 8 : n; i < fin; ++i) s = Emet1252(p[i], s);
  }
  sortie.resize(static_cast<std::size_t>(s - debut));
}

template <typename Sortie>
void DecodeurTexte::DecodeUtf8(const unsigned char* p, std::size_t n, Sortie& sortie) {
  std::size_t i = 0;
  const std::size_t avant = sortie.size();
  // A byte never gives more than one code unit (four bytes give two), nor
  // more than one byte; a sequence the previous block cut adds at most 3.
  sortie.resize(avant + n + 3);
  auto* const debut = sortie.data();
  auto* s = debut + avant;
  char32_t c;
  if (nAttente_ > 0) {
    // Complete the sequence that the previous block cut.
    while (i < n) {
      attente_[nAttente_++] = p[i++];
      const int r = utf8::LitSequence(attente_.data(), nAttente_, c, Surrogats::Remplaces);
      if (r < 0) {
        // Cut to what was written before throwing, so the output holds only decoded text.
        sortie.resize(static_cast<std::size_t>(s - debut));
        EchecUtf8();
      }
      if (r > 0) {
        s = Emet(c, s);
        nAttente_ = 0;
        break;
      }
    }
  }
  while (i < n) {
    const std::size_t ascii = CopieAscii(p + i, n - i, s);
    i += ascii;
    s += ascii;
    if (i >= n) break;
    // ElargitAscii may stop short of the run, so one ASCII byte is copied here.
    if (p[i] < 0x80) {
      *s++ = p[i++];
      continue;
    }
    const int r = utf8::LitSequence(p + i, n - i, c, Surrogats::Remplaces);
    if (r < 0) {
      sortie.resize(static_cast<std::size_t>(s - debut));
      EchecUtf8();
    }
    if (r == 0) {
      // The block ends inside a well-formed prefix; at most 3 bytes are kept.
      nAttente_ = n - i;
      std::memcpy(attente_.data(), p + i, nAttente_);
      break;
    }
    s = Emet(c, s);
    i += static_cast<std::size_t>(r);
  }
  sortie.resize(static_cast<std::size_t>(s - debut));
}

void DecodeurTexte::CopieUtf8(const unsigned char* p, std::size_t n, std::string& sortie) {
  // UTF-8 to UTF-8: the bytes as they stand, once checked.
  std::size_t i = 0;
  char32_t c;
  if (nAttente_ > 0) {
    // Complete the sequence that the previous block cut.
    while (i < n) {
      attente_[nAttente_++] = p[i++];
      const int r = utf8::LitSequence(attente_.data(), nAttente_, c, Surrogats::Remplaces);
      if (r < 0) EchecUtf8();
      if (r > 0) {
        // The completed sequence's bytes, as read.
        sortie.append(reinterpret_cast<const char*>(attente_.data()), nAttente_);
        nAttente_ = 0;
        break;
      }
    }
  }
  // From here the checked bytes go out in one append, up to i.
  const std::size_t debut = i;
  while (i < n) {
    i += utf8::LongueurAscii(p + i, n - i);
    if (i >= n) break;
    const int r = utf8::LitSequence(p + i, n - i, c, Surrogats::Remplaces);
    if (r < 0) {
      // The checked part goes out before throwing.
      sortie.append(reinterpret_cast<const char*>(p) + debut, i - debut);
      EchecUtf8();
    }
    if (r == 0) {
      nAttente_ = n - i;
      std::memcpy(attente_.data(), p + i, nAttente_);
      break;
    }
    i += static_cast<std::size_t>(r);
  }
  sortie.append(reinterpret_cast<const char*>(p) + debut, i - debut);
}

void DecodeurTexte::DecodeUtf16(const unsigned char* p, std::size_t n, Texte& sortie) {
  const bool le = encodage_ == Encodage::Utf16LE;
  auto unite = [le](unsigned char a, unsigned char b) {
    return static_cast<char16_t>(le ? (a | (b << 8)) : ((a << 8) | b));
  };
  std::size_t i = 0;
  if (nAttente_ > 0) {
    // The byte left by the previous block pairs with this block's first; DecodeCorps never calls
    // this with n = 0.
    sortie.push_back(unite(attente_[0], p[0]));
    nAttente_ = 0;
    i = 1;
  }
  const std::size_t paires = (n - i) / 2;
  const std::size_t avant = sortie.size();
  sortie.resize(avant + paires);
  char16_t* s = sortie.data() + avant;
  // Little-endian bytes on a little-endian host are already the units.
  if (le && std::endian::native == std::endian::little) {
    std::memcpy(s, p + i, paires * 2);
  } else {
    for (std::size_t k = 0; k < paires; ++k) s[k] = unite(p[i + 2 * k], p[i + 2 * k + 1]);
  }
  i += paires * 2;
  // An odd last byte waits for the next block.
  if (i < n) {
    attente_[0] = p[i];
    nAttente_ = 1;
  }
}

void DecodeurTexte::DecodeUtf16(const unsigned char* p, std::size_t n, std::string& sortie) {
  // Through UTF-16, a pair kept whole: a high surrogate that ends the block
  // waits for the next one.
  DecodeUtf16(p, n, unites_);
  std::size_t pret = unites_.size();
  // A high surrogate at the end stays in unites_ until its low half arrives.
  if (pret > 0 && EstSurrogatHaut(unites_[pret - 1])) --pret;
  AjouteUtf8(VueTexte(unites_).substr(0, pret), sortie);
  unites_.erase(0, pret);
}

}  // namespace lirand
