#include "lignes/memoirelignes.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace lirand {

namespace {

// A block takes lines until it holds this many code units; a longer line
// gets a block of its own.
constexpr std::size_t kUnitesParBloc = std::size_t{1} << 22;

bool TientSurUnOctet(VueTexte t) {
  char16_t ou = 0;
  for (char16_t c : t) ou |= c;
  return ou < 0x100;
}

}  // namespace

MemoireLignes::MemoireLignes(const std::vector<Texte>& lignes) {
  for (const Texte& l : lignes) Ajoute(l);
}

VueTexte MemoireLignes::Ligne(int i) const {
  const Ref& r = lignes_[static_cast<std::size_t>(i)];
  const Bloc& b = blocs_[r.bloc];
  if (b.large) return VueTexte(b.large16).substr(r.debut, r.longueur);
  lue_.resize(r.longueur);
  const unsigned char* p = reinterpret_cast<const unsigned char*>(b.etroit.data()) + r.debut;
  std::copy(p, p + r.longueur, lue_.begin());
  return lue_;
}

void MemoireLignes::Vide() {
  blocs_.clear();
  lignes_.clear();
  lue_.clear();
  lue_.shrink_to_fit();
}

// Stores the line at the end of the last block that suits it, or in a new
// block, and tells where it went. A block opened wide stays wide: text that
// mixes wide and one-byte lines does not split into many small blocks.
MemoireLignes::Ref MemoireLignes::Range(VueTexte ligne) {
  const bool etroite = TientSurUnOctet(ligne);
  if (blocs_.empty() || blocs_.back().Taille() + ligne.size() > kUnitesParBloc ||
      (!etroite && !blocs_.back().large)) {
    Bloc& b = blocs_.emplace_back();
    b.large = !etroite;
  }
  Bloc& b = blocs_.back();
  const Ref r{static_cast<std::uint32_t>(blocs_.size() - 1), static_cast<std::uint32_t>(b.Taille()),
              static_cast<std::uint32_t>(ligne.size())};
  if (b.large) {
    b.large16.append(ligne);
  } else {
    const std::size_t debut = b.etroit.size();
    b.etroit.resize(debut + ligne.size());
    std::transform(ligne.begin(), ligne.end(), b.etroit.begin() + static_cast<std::ptrdiff_t>(debut),
                   [](char16_t c) { return static_cast<char>(c); });
  }
  return r;
}

// Whether the text lies in memory this list owns: the line read last or a
// block, which storing another line may move or grow.
bool MemoireLignes::Detient(VueTexte t) const {
  if (t.empty()) return false;
  const std::less<const char16_t*> avant;
  const auto dans = [&](const Texte& s) {
    return !avant(t.data(), s.data()) && avant(t.data(), s.data() + s.size() + 1);
  };
  if (dans(lue_)) return true;
  return std::any_of(blocs_.begin(), blocs_.end(), [&](const Bloc& b) { return b.large && dans(b.large16); });
}

void MemoireLignes::Ajoute(VueTexte ligne) {
  if (Detient(ligne)) {
    const Texte copie(ligne);  // one of this list's own lines
    lignes_.push_back(Range(copie));
  } else {
    lignes_.push_back(Range(ligne));
  }
}

void MemoireLignes::Remplace(int i, VueTexte ligne) {
  const Texte copie(ligne);  // the line may be a view into this list
  Ref& r = lignes_[static_cast<std::size_t>(i)];
  Bloc& b = blocs_[r.bloc];
  if (copie.size() <= r.longueur && (b.large || TientSurUnOctet(copie))) {
    // Shortening (the usual case: trimming before a save) stays in place.
    if (b.large) {
      std::copy(copie.begin(), copie.end(), b.large16.begin() + r.debut);
    } else {
      std::transform(copie.begin(), copie.end(), b.etroit.begin() + r.debut,
                     [](char16_t c) { return static_cast<char>(c); });
    }
    r.longueur = static_cast<std::uint32_t>(copie.size());
  } else {
    r = Range(copie);
  }
}

void MemoireLignes::Adopte(ListeLignes&& lignes) {
  auto* autre = dynamic_cast<MemoireLignes*>(&lignes);
  if (autre == nullptr) {
    ListeLignes::Adopte(std::move(lignes));
    return;
  }
  if (autre == this) return;
  // The lines only: the recorded encoding stays this list's own.
  blocs_ = std::move(autre->blocs_);
  lignes_ = std::move(autre->lignes_);
  lue_.clear();
  autre->Vide();
}

}  // namespace lirand
