#include "conversion/ecriture.h"

#include <cstring>

#include "conversion/codageutf8.h"
#include "conversion/codecs.h"
#include "conversion/erreur.h"
#include "conversion/fichiers.h"
#include "conversion/messages.h"


namespace lirand {

void SortieOctets::Recommence(const std::function<void(std::string_view)>&) {
  throw Erreur(Texte(kMessageEcriture));
}

namespace {

// At most three bytes for a code unit (a surrogate pair takes four for two).
constexpr std::size_t kOctetsParUnite = 3;

// Whether a text whose first line is `ligne`, written in Windows-1252, would
// begin with the bytes of a byte-order mark, and so be read back in another
// encoding.
bool CommenceCommeUneMarque1252(VueTexte ligne) {
  char debut[3];
  std::size_t n = 0;
  for (; n < sizeof debut && n < ligne.size(); ++n) {
    const int octet = Vers1252(ligne[n]);
    if (octet < 0) break;
    debut[n] = static_cast<char>(octet);
  }
  return CommenceParUneMarque(std::string_view(debut, n));
}

}  // namespace

EncodeurTexte::EncodeurTexte(Encodage encodage, SortieOctets& sortie, std::size_t bloc, FinLigne fin)
    : encodage_(EncodageAEcrire(encodage)),
      sortie_(sortie),
      bloc_(bloc < 64 ? 64 : bloc),
      morceau_((bloc_ - 8) / kOctetsParUnite),
      lf_(fin == FinLigne::Lf),
      tampon_(new char[bloc_]) {
  Recommence(encodage);
}

EncodeurTexte::~EncodeurTexte() = default;

void EncodeurTexte::Recommence(Encodage encodage) {
  encodage_ = EncodageAEcrire(encodage);
  relu_.reset();
  observes_ = 0;
  if (encodage_ == Encodage::Windows1252) {
    relu_ = std::make_unique<DecodeurTexte>();
    relu_->GardeOctets1252();
  }
  const std::string_view marque = MarqueDe(encodage_);
  // Windows-1252 has no mark: its empty view may hold no pointer at all.
  if (!marque.empty()) std::memcpy(tampon_.get(), marque.data(), marque.size());
  taille_ = marque.size();
  premiere_ = true;
}

void EncodeurTexte::Vide() {
  if (taille_ == 0) return;
  Observe();
  const std::size_t n = taille_;
  taille_ = 0;
  observes_ = 0;
  sortie_.Ecrit(std::string_view(tampon_.get(), n));
}

// Reads the Windows-1252 bytes not yet looked at as a reader of a file
// without a mark would, until they prove not to be UTF-8.
void EncodeurTexte::Observe() {
  if (!relu_ || observes_ == taille_) return;
  const std::string_view octets(tampon_.get() + observes_, taille_ - observes_);
  observes_ = taille_;
  try {
    relu_->Decode(octets, reluTexte_);
    reluTexte_.clear();
    if (relu_->Decide() && relu_->EncodageDetecte() == Encodage::Windows1252) relu_.reset();
  } catch (const PasUtf8SansMarque&) {
    relu_.reset();
  }
}

bool EncodeurTexte::PeutEtreLuEnUtf8() {
  Observe();
  return relu_ != nullptr;
}

bool EncodeurTexte::SeraitLuEnUtf8() {
  if (!PeutEtreLuEnUtf8()) return false;
  try {
    relu_->Finit(reluTexte_);
    reluTexte_.clear();
  } catch (const PasUtf8SansMarque&) {
    relu_.reset();
    return false;
  }
  const bool utf8 = relu_->EncodageDetecte() == Encodage::Utf8SansMarque;
  relu_.reset();
  return utf8;
}

// Makes room for `octets` more bytes, handing the block over first if needed.
void EncodeurTexte::Place(std::size_t octets) {
  if (taille_ + octets > bloc_) Vide();
}

bool EncodeurTexte::AjouteLigne(VueTexte ligne) {
  // Pieces small enough to fit a block in any encoding; a surrogate pair is
  // never split.
  if (encodage_ == Encodage::Windows1252) {
    if (premiere_ && CommenceCommeUneMarque1252(ligne)) return false;
    if (ligne.size() <= morceau_) {
      Place(ligne.size() + 2);
      if (!Ajoute1252(ligne)) return false;
    } else {
      // A line longer than a block goes out in several blocks: check it whole
      // first, so that nothing of a refused line has been handed over.
      if (PremierNonRepresentable1252(ligne) != VueTexte::npos) return false;
      while (!ligne.empty()) {
        const std::size_t n = ligne.size() < morceau_ ? ligne.size() : morceau_;
        Place(n);
        Ajoute1252(ligne.substr(0, n));
        ligne.remove_prefix(n);
      }
      Place(2);
    }
  } else {
    // A first line that begins with U+FEFF would be read back as a mark.
    if (premiere_ && encodage_ == Encodage::Utf8SansMarque && !ligne.empty() && ligne.front() == u'\uFEFF') {
      return false;
    }
    AjouteTexte(ligne);
    Place(4);
  }
  AjouteFinLigne();
  premiere_ = false;
  return true;
}

// After a line, in the room Place made for it.
void EncodeurTexte::AjouteFinLigne() {
  if (EstUtf16(encodage_)) {
    AjouteMorceau(lf_ ? VueTexte(u"\n") : VueTexte(u"\r\n"));
    return;
  }
  if (!lf_) tampon_[taille_++] = '\r';
  tampon_[taille_++] = '\n';
}

bool EncodeurTexte::AjouteLigne1252(std::string_view octets) {
  // A first line that would begin the file with the bytes of a mark.
  if (premiere_ && CommenceParUneMarque(octets)) return false;
  while (!octets.empty()) {
    const std::size_t n = octets.size() < bloc_ ? octets.size() : bloc_;
    Place(n);
    std::memcpy(tampon_.get() + taille_, octets.data(), n);
    taille_ += n;
    octets.remove_prefix(n);
  }
  Place(2);
  AjouteFinLigne();
  premiere_ = false;
  return true;
}

bool EncodeurTexte::AjouteLigneUtf8(std::string_view ligne, bool bienFormee) {
  // The usual line goes from byte to byte. The first line (it may begin
  // like a mark), a line longer than a block's share, any other encoding,
  // and a line holding what the byte paths do not take as it is (a
  // character Windows-1252 cannot represent, a surrogate, a byte that
  // starts no sequence) go through UTF-16, as AjouteLigne writes them.
  if (!premiere_ && ligne.size() <= morceau_ && !EstUtf16(encodage_)) {
    Place(ligne.size() + 2);
    if (encodage_ == Encodage::Windows1252 ? Ajoute1252DepuisUtf8(ligne) : AjouteUtf8Tel(ligne, bienFormee)) {
      AjouteFinLigne();
      return true;
    }
  }
  DecodeUtf8(ligne.data(), ligne.size(), decodee_);
  return AjouteLigne(decodee_);
}

// Encodes a line into Windows-1252 at the end of the block, which has room
// for it; false, with nothing added, at the first character that does not
// go byte to byte.
bool EncodeurTexte::Ajoute1252DepuisUtf8(std::string_view ligne) {
  const auto* p = reinterpret_cast<const unsigned char*>(ligne.data());
  const std::size_t n = ligne.size();
  char* s = tampon_.get() + taille_;
  std::size_t i = 0;
  while (i < n) {
    const std::size_t ascii = utf8::LongueurAscii(p + i, n - i);
    std::memcpy(s, p + i, ascii);
    s += ascii;
    i += ascii;
    if (i == n) break;
    char32_t c;
    const int r = utf8::LitSequence(p + i, n - i, c, Surrogats::Remplaces);
    if (r <= 0 || c > 0xFFFF) return false;
    const int octet = Vers1252(static_cast<char16_t>(c));
    if (octet < 0) return false;
    *s++ = static_cast<char>(octet);
    i += static_cast<std::size_t>(r);
  }
  taille_ = static_cast<std::size_t>(s - tampon_.get());
  return true;
}

// Copies a line of well-formed UTF-8 without surrogates to the end of the
// block, which has room for it; false, with nothing added, otherwise.
// `bienFormee`: the caller knows it is, and it is not checked again.
bool EncodeurTexte::AjouteUtf8Tel(std::string_view ligne, bool bienFormee) {
  const auto* p = reinterpret_cast<const unsigned char*>(ligne.data());
  const std::size_t n = ligne.size();
  std::size_t i = bienFormee ? n : 0;
  while (i < n) {
    i += utf8::LongueurAscii(p + i, n - i);
    if (i == n) break;
    char32_t c;
    const int r = utf8::LitSequence(p + i, n - i, c, Surrogats::Remplaces);
    if (r <= 0) return false;
    i += static_cast<std::size_t>(r);
  }
  std::memcpy(tampon_.get() + taille_, p, n);
  taille_ += n;
  return true;
}

void EncodeurTexte::AjouteTexte(VueTexte texte) {
  // What follows text is never the text's first line.
  if (!texte.empty()) premiere_ = false;
  while (texte.size() > morceau_) {
    std::size_t n = morceau_;
    if (EstSurrogatHaut(texte[n - 1])) --n;
    Place(n * kOctetsParUnite);
    AjouteMorceau(texte.substr(0, n));
    texte.remove_prefix(n);
  }
  Place(texte.size() * kOctetsParUnite);
  AjouteMorceau(texte);
}

bool EncodeurTexte::Ajoute1252(VueTexte morceau) {
  char* s = tampon_.get() + taille_;
  const char16_t* p = morceau.data();
  const std::size_t n = morceau.size();
  std::size_t i = 0;
  while (i < n) {
    i += utf8::RetrecitAscii(p + i, n - i, s + i);
    const std::size_t fin = i + 8 < n ? i + 8 : n;
    for (; i < fin; ++i) {
      const char16_t c = p[i];
      if (c < 0x80) {
        s[i] = static_cast<char>(c);
      } else {
        const int octet = Vers1252(c);
        if (octet < 0) return false;  // taille_ untouched: nothing of the line added
        s[i] = static_cast<char>(octet);
      }
    }
  }
  taille_ += n;
  return true;
}

// Encodes a piece that is known to fit and to be representable.
void EncodeurTexte::AjouteMorceau(VueTexte morceau) {
  char* s = tampon_.get() + taille_;
  switch (encodage_) {
    case Encodage::Utf8:
    case Encodage::Utf8SansMarque:
      s = utf8::Encode(morceau.data(), morceau.size(), s, Surrogats::Remplaces);
      break;
    case Encodage::Utf16LE:
      for (const char16_t c : morceau) {
        *s++ = static_cast<char>(c & 0xFF);
        *s++ = static_cast<char>(c >> 8);
      }
      break;
    case Encodage::Utf16BE:
      for (const char16_t c : morceau) {
        *s++ = static_cast<char>(c >> 8);
        *s++ = static_cast<char>(c & 0xFF);
      }
      break;
    default:
      Ajoute1252(morceau);
      return;
  }
  taille_ = static_cast<std::size_t>(s - tampon_.get());
}

// ---- EcritureTexte ---------------------------------------------------------

EcritureTexte::EcritureTexte(Encodage encodage, SortieOctets& sortie, FinLigne fin)
    : sortie_(sortie),
      retenue_(Ecrit1252(encodage) && !sortie.PeutRecommencer() ? std::make_unique<SortieRetenue>(sortie) : nullptr),
      encodeur_(encodage, retenue_ ? *retenue_ : sortie, kBloc, fin) {}

EcritureTexte::~EcritureTexte() = default;

void EcritureTexte::AjouteLigne(VueTexte ligne) {
  if (!encodeur_.AjouteLigne(ligne)) {
    PasseEnUtf8();
    static_cast<void>(encodeur_.AjouteLigne(ligne));
  }
  LigneEcrite();
}

void EcritureTexte::ChangeEncodage(Encodage cible) {
  const Encodage ecrit = encodeur_.EncodageEcrit();
  if (ecrit != cible && (ecrit == Encodage::Windows1252 || ecrit == Encodage::Utf8)) PasseEn(cible);
}

void EcritureTexte::AjouteLigne1252(std::string_view octets) {
  if (encodeur_.EncodageEcrit() != Encodage::Windows1252 || !encodeur_.AjouteLigne1252(octets)) {
    Decode1252(octets, ligne16_);
    AjouteLigne(ligne16_);
    return;
  }
  LigneEcrite();
}

void EcritureTexte::AjouteLigneUtf8(std::string_view ligne, bool bienFormee) {
  if (!encodeur_.AjouteLigneUtf8(ligne, bienFormee)) {
    PasseEnUtf8();
    static_cast<void>(encodeur_.AjouteLigneUtf8(ligne));
  }
  LigneEcrite();
}

void EcritureTexte::LigneEcrite() {
  premiereEcrite_ = true;
  if (toutTient_ && retenue_) Libere();
}

void EcritureTexte::Libere() {
  // Not while the text might still have to start over in UTF-8.
  if (!encodeur_.PeutEtreLuEnUtf8()) retenue_->Libere();
}

void EcritureTexte::PasseEnUtf8() {
  if (encodeur_.EncodageEcrit() == Encodage::Utf8SansMarque) {
    // Only a first line refuses UTF-8 without a mark (one that would begin
    // like a mark): nothing has gone out yet.
    encodeur_.Recommence(Encodage::Utf8);
    return;
  }
  PasseEn(Encodage::Utf8);
}

void EcritureTexte::PasseEn(Encodage cible) {
  // Every byte written so far goes to the output, then comes back to be
  // written again: read back in the encoding it was written in (its mark
  // skipped), then written in `cible`.
  const Encodage ancien = encodeur_.EncodageEcrit();
  encodeur_.Vide();
  encodeur_.Recommence(cible);
  SortieOctets& sortie = retenue_ ? static_cast<SortieOctets&>(*retenue_) : sortie_;
  DecodeurTexte relu;
  relu.Declare(ancien);
  Texte morceau;
  sortie.Recommence([&](std::string_view anciens) {
    morceau.clear();
    relu.Decode(anciens, morceau);
    encodeur_.AjouteTexte(morceau);
  });
  morceau.clear();
  relu.Finit(morceau);
  encodeur_.AjouteTexte(morceau);
}

void EcritureTexte::ToutTient() {
  // The first line may still turn the text to UTF-8 (the bytes of a mark),
  // whatever its characters: the output is let go once it is written.
  toutTient_ = true;
  if (premiereEcrite_ && retenue_) Libere();
}

void EcritureTexte::Termine() {
  // Windows-1252 bytes that are all well-formed UTF-8 would be read back as
  // UTF-8 without a mark, other characters than those written.
  if (encodeur_.SeraitLuEnUtf8()) PasseEnUtf8();
  encodeur_.Vide();
  if (retenue_) retenue_->Libere();
}

}  // namespace lirand
