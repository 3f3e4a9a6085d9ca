/*
 * Cuts growing decoded text into lines and reads a file block by block. LecteurTexteDe decodes
 * each block onto texte_, then DecoupeLignesDe cuts the new code units into stretches of that
 * text. The cutter keeps its offsets and a pending CR from one call to the next, so it must always
 * be given the same text, shifted through Decale when OublieLignes drops the text's head.
 */
#include "conversion/decoupe.h"

#include "conversion/erreur.h"
#include "conversion/messages.h"

namespace lirand {

template <typename Unite>
void DecoupeLignesDe<Unite>::Avance(Vue texte, std::vector<Plage>& lignes) {
  const Unite* const base = texte.data();
  const Unite* const fin = base + texte.size();
  const Unite* p = base + vu_;
  if (p == fin) return;
  // An LF right after a CR that ended the previous call's text completes that break and is
  // skipped; without this it would make an extra empty line.
  if (apresCR_) {
    apresCR_ = false;
    if (*p == '\n') debut_ = static_cast<std::size_t>(++p - base);
  }
  while (true) {
    // The first CR or LF from p on.
    const Unite* coupure = base + TrouveUnDe(texte, static_cast<std::size_t>(p - base), Unite('\r'), Unite('\n'));
    if (coupure == fin) break;
    const std::size_t pos = static_cast<std::size_t>(coupure - base);
    lignes.push_back({debut_, pos - debut_});
    p = coupure + 1;
    if (*coupure == '\r') {
      if (p == fin) {
        apresCR_ = true;
      } else if (*p == '\n') {
        ++p;
      }
    }
    debut_ = static_cast<std::size_t>(p - base);
  }
  vu_ = texte.size();
}

template <typename Unite>
void DecoupeLignesDe<Unite>::Finit(Vue texte, std::vector<Plage>& lignes) {
  Avance(texte, lignes);
  apresCR_ = false;
  if (debut_ < texte.size()) lignes.push_back({debut_, texte.size() - debut_});
  debut_ = vu_ = texte.size();
}

template <typename Unite>
template <typename Fonction>
void LecteurTexteDe<Unite>::Decode(Fonction&& f) {
  try {
    f();
  } catch (const PasUtf8SansMarque&) {
    // The text before the faulty byte is there: its breaks count the lines.
    decoupe_.Avance(texte_, lignes_);
    throw Erreur(MessagePasUtf8(oubliees_ + lignes_.size() + 1));
  }
}

template <typename Unite>
void LecteurTexteDe<Unite>::Lit(std::string_view bloc) {
  Decode([&] { decodeur_.Decode(bloc, texte_); });
  decoupe_.Avance(texte_, lignes_);
}

template <typename Unite>
void LecteurTexteDe<Unite>::Finit() {
  Decode([&] { decodeur_.Finit(texte_); });
  decoupe_.Finit(texte_, lignes_);
}

template <typename Unite>
void LecteurTexteDe<Unite>::OublieLignes() {
  oubliees_ += lignes_.size();
  lignes_.clear();
  const std::size_t n = decoupe_.DebutLigne();
  if (n == 0) return;
  texte_.erase(0, n);
  decoupe_.Decale(n);
}

// The definitions exist only here; these instantiations match the header's extern declarations.
template class DecoupeLignesDe<char16_t>;
template class DecoupeLignesDe<char>;
template class LecteurTexteDe<char16_t>;
template class LecteurTexteDe<char>;

}  // namespace lirand
