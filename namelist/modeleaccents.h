#pragma once
// A model of how French first names take their accents, learned from a list
// of accented first names: from the plain letters of a name it proposes the
// spelling the list would most likely give it, and says how sure it is. It
// only suggests: the lookup in the list stays the one thing that writes
// accents into a base.
//
// Each letter that French first names accent (A C E I O U Y) takes the
// variant that the list gives it most often between the same letters. Every
// context from the letter alone to three letters on each side (the start and
// the end of the name counting as letters) is counted; the estimate for a
// context is its counts drawn towards the mean of its two shorter parents
// (one letter less on the left, one less on the right), so that a context
// seen once weighs little and an unseen one leaves the word to shorter ones.
// The longest contexts the name shows give the letter's estimate. Only the
// accents French first names carry are ever proposed (é è ê ë à â ä î ï ô ö
// û ü ù ÿ ç); a letter of the list with another accent (á, å, ø...) is
// learned as its plain letter.
//
// The model is the counts: learned in the same way by construire-modele.py
// beside the extended list, which writes the data file the programs load.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/listenoms.h"
#include "core/prenom.h"
#include "core/texte.h"

namespace lirand {

// The model's best spelling of a name: a capital first (accented when the
// usage accents it: Élodie), small letters after; and the estimated
// probability that it is the list's spelling (the product of the estimates
// of its accentable letters). Empty for a name that is not made of letters.
struct SuggestionAccents {
  Texte orthographe;
  double confiance = 0.0;
};

// A confidence as a whole percentage, rounded down (0.857 gives 85), as the
// report and the window show it.
inline int PourcentConfiance(double confiance) {
  const int p = static_cast<int>(confiance * 100.0);
  return p < 0 ? 0 : (p > 100 ? 100 : p);
}

class ModeleAccents {
 public:
  // Letters of context on each side.
  static constexpr int kContexteMax = 3;
  // Weight of the shorter contexts in a context's estimate, in occurrences.
  static constexpr double kPoidsParents = 1.0;
  // The confidence from which a spelling is proposed by default.
  static constexpr double kSeuilDefaut = 0.85;

  // An empty model, which proposes nothing.
  ModeleAccents() = default;

  // Learns from names, one spelling per search key, the first given winning;
  // names holding anything but letters a-z and the table's are left out.
  static ModeleAccents Apprend(const std::vector<Texte>& noms);
  // The model of the programs: the built-in list, then the given list's
  // entries (the extended list).
  static ModeleAccents ApprendListes(const std::vector<Texte>& liste);

  // The counts as the data file holds them (ASCII, one context a line).
  std::string Ecrit() const;
  // Reads the counts; throws Erreur when the text is not a model.
  static ModeleAccents Lit(std::string_view texte);
  // Reads the data file; throws Erreur with the file named when it cannot be
  // read or is not a model.
  static ModeleAccents Charge(const std::filesystem::path& chemin);

  bool Vide() const { return comptes_.empty(); }
  std::size_t NombreContextes() const { return comptes_.size(); }

  // The best spelling of the name (read through its search key: accents of
  // the table folded, case ignored), whatever its confidence.
  SuggestionAccents Meilleure(VueTexte nom) const;
  // The spelling proposed for the name: the best one, when it carries an
  // accent, is not the name itself re-cased (accents kept) and its
  // confidence reaches `seuil`; otherwise an empty spelling (the re-cased
  // name is as good as the model can say). A name that the known names
  // match takes their spelling instead, sure (confidence 1), or none when
  // it has no accent there.
  SuggestionAccents Suggere(VueTexte nom, double seuil = kSeuilDefaut) const;

  // Names whose spelling is known (the extended list the model was learned
  // from, sorted for the lookup), which Suggere gives before the model's.
  void FixeConnus(const ListeNoms& connus) { connus_.emplace(connus); }

 private:
  using Comptes = std::array<std::uint32_t, 5>;
  // The counts by context, in one open-addressed array: a suggestion looks
  // up some fifty contexts, and a report may ask for a million suggestions.
  class Table {
   public:
    Comptes& operator[](std::uint64_t code);
    const Comptes* Trouve(std::uint64_t code) const {
      if (codes_.empty()) return nullptr;
      for (std::size_t i = Place(code);; i = (i + 1) & masque_) {
        if (codes_[i] == code) return &comptes_[i];
        if (codes_[i] == 0) return nullptr;
      }
    }
    std::size_t size() const { return nombre_; }
    bool empty() const { return nombre_ == 0; }
    // Each context seen: f(code, comptes).
    template <typename F>
    void PourChaque(F&& f) const {
      for (std::size_t i = 0; i < codes_.size(); ++i) {
        if (codes_[i] != 0) f(codes_[i], comptes_[i]);
      }
    }

   private:
    std::size_t Place(std::uint64_t code) const {
      return static_cast<std::size_t>((code * 0x9E3779B97F4A7C15ULL) >> 32) & masque_;
    }
    void Agrandit();
    std::vector<std::uint64_t> codes_;  // 0 for a free place (no context codes 0)
    std::vector<Comptes> comptes_;
    std::size_t masque_ = 0;
    std::size_t nombre_ = 0;
  };
  void Compte(std::string_view mot, std::size_t i, char variante);
  // Meilleure, given up (empty spelling) as soon as the confidence falls
  // below `plancher`.
  SuggestionAccents Calcule(VueTexte nom, double plancher) const;
  Table comptes_;
  std::optional<ListeRecherche> connus_;
};

// What a cross-validation measured: the names held out, by kind, and what the
// model made of them.
struct MesureModele {
  int accentues = 0;           // held-out names carrying an accent
  int accentuesExacts = 0;     // whose best spelling is exactly the list's
  int accentuesProposes = 0;   // proposed (above the threshold) and exact
  int simples = 0;             // held-out names without accent
  int simplesLaisses = 0;      // for which nothing, or the plain spelling, is proposed
  int propositions = 0;        // spellings proposed, over all held-out names
  int propositionsExactes = 0; // of which exactly the list's
};

// Holds out one name in `plis` (the i-th name of the list in fold i mod
// plis), learns on the rest alone, and measures each fold's names; the sum
// over the folds. The built-in list is left out of the learning, since the
// extended list holds its spellings: learning it would give the held-out
// names back.
MesureModele ValidationCroisee(const std::vector<Texte>& liste, int plis = 10,
                               double seuil = ModeleAccents::kSeuilDefaut);

}  // namespace lirand
