#pragma once
// The first names of a run formatted in the code units the run works in:
// UTF-16, or the bytes of Windows-1252 or UTF-8 text. The name is decoded,
// formatted (prenom.h) and encoded back; a memo of the names met last spares
// that work for the names a base repeats.
#include <cstdint>
#include <memory>
#include <string>

#include "core/prenom.h"
#include "core/texte.h"

namespace lirand {

// How a run's code units stand for characters.
struct CodageUtf16 {
  using Unite = char16_t;
  static void Decode(Vue<Unite> unites, Texte& texte) { texte.assign(unites); }
  static bool Encode(VueTexte texte, std::basic_string<Unite>& sortie) {
    sortie.append(texte);
    return true;
  }
};
struct Codage1252 {
  using Unite = char;
  static void Decode(Vue<Unite> octets, Texte& texte);
  // False, with nothing appended, when a character has no byte.
  static bool Encode(VueTexte texte, std::string& sortie);
};
// The panes' UTF-8: a lone surrogate keeps its three-byte form both ways.
struct CodageUtf8 {
  using Unite = char;
  static void Decode(Vue<Unite> octets, Texte& texte);
  static bool Encode(VueTexte texte, std::string& sortie);
};

// Formats the first names of one run against one list. Not for several
// threads at once.
template <typename CodageT>
class FormateurPrenoms {
 public:
  using Codage = CodageT;
  using Unite = typename Codage::Unite;

  // `manquees`, when given, is told of every part that the list does not
  // match (and of no other part).
  FormateurPrenoms(const ListeRecherche& liste, Majuscules majuscules, ObservateurParties* manquees = nullptr);
  ~FormateurPrenoms();
  FormateurPrenoms(const FormateurPrenoms&) = delete;
  FormateurPrenoms& operator=(const FormateurPrenoms&) = delete;

  // Appends the formatted first name of the raw name `brut`. False, with
  // nothing appended, when the encoding cannot hold it.
  bool Ajoute(Vue<Unite> brut, std::basic_string<Unite>& sortie, BilanPrenom& bilan);

 private:
  struct Memo;
  struct LibereMemo {
    void operator()(Memo* memo) const;
  };
  bool Calcule(Vue<Unite> brut, std::basic_string<Unite>& sortie, BilanPrenom& bilan);

  const ListeRecherche& liste_;
  Majuscules majuscules_;
  ObservateurParties* manquees_;
  std::unique_ptr<Memo, LibereMemo> memo_;
  Texte brut16_;
  Texte forme16_;
};

extern template class FormateurPrenoms<CodageUtf16>;
extern template class FormateurPrenoms<Codage1252>;
extern template class FormateurPrenoms<CodageUtf8>;

}  // namespace lirand
