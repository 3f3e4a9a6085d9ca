#include "conversion/formateur.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "namelist/listeintegree.h"

namespace lirand {
namespace {

VecteurNoms ListeStockee() {
  std::vector<Texte> v;
  for (auto e : ListeIntegree()) v.emplace_back(e);
  return VecteurNoms(std::move(v));
}

// Keeps the parts not found it is told of; `seules` when only those may come.
class Manquees final : public ObservateurParties {
 public:
  explicit Manquees(bool seules) : seules_(seules) {}
  void Partie(VueTexte partie, bool trouvee) override {
    EXPECT_TRUE(!trouvee || !seules_) << "a part found was told";
    if (!trouvee) dites.emplace_back(partie);
  }
  std::vector<Texte> dites;

 private:
  bool seules_;
};

// Names that the memo keeps, names too long for it (raw or formatted), and
// names with parts found and not found, each met many times among thousands
// of others, so that places are taken over again and again.
std::vector<Texte> Noms() {
  std::vector<Texte> v = {u"HELENE",
                          u"JEAN-FRANCOIS",
                          u"zoe",
                          u"QWERTY",
                          u"HELENE-QWERTY",
                          u"ELOISE-ELOISE-ELOISE-ELOISE",         // too long a raw name
                          u"ELOISEELOISEELOISEELOISEEL",          // longer than the memo keeps
                          u"\"JEAN-PIERRE\"",
                          u"",
                          u"-"};
  for (int i = 0; i < 20000; ++i) {
    Texte n = u"NOM";
    for (int k = i; k > 0; k /= 26) n.push_back(static_cast<char16_t>(u'A' + k % 26));
    v.push_back(n);
  }
  return v;
}

// The memo answers exactly what formatting each name anew gives, and tells
// of every part not found each time its name comes, in every unit.
template <typename Codage>
void VerifieMemo(Majuscules majuscules) {
  const VecteurNoms noms = ListeStockee();
  const ListeRecherche liste(noms);
  Manquees manquees(true);
  FormateurPrenoms<Codage> memo(liste, majuscules, &manquees);
  FormateurPrenoms<Codage> sansObservateur(liste, majuscules);
  const std::vector<Texte> tous = Noms();
  for (int tour = 0; tour < 3; ++tour) {
    for (std::size_t i = 0; i < tous.size(); i += (tour == 1 ? 7 : 1)) {
      const Texte& nom = tous[i];
      SCOPED_TRACE(std::string(nom.begin(), nom.end()));
      std::basic_string<typename Codage::Unite> brut;
      ASSERT_TRUE(Codage::Encode(nom, brut));
      Texte attendu;
      Manquees pasTrouvees(false);
      const BilanPrenom bilanAttendu = AjouteFormatePrenom(noms, nom, attendu, &pasTrouvees, majuscules);

      for (FormateurPrenoms<Codage>* f : {&memo, &sansObservateur}) {
        manquees.dites.clear();
        std::basic_string<typename Codage::Unite> sortie;
        BilanPrenom bilan;
        ASSERT_TRUE(f->Ajoute(brut, sortie, bilan));
        Texte decodee;
        Codage::Decode(sortie, decodee);
        EXPECT_EQ(decodee, attendu);
        EXPECT_EQ(bilan.parties, bilanAttendu.parties);
        EXPECT_EQ(bilan.manquees, bilanAttendu.manquees);
        EXPECT_EQ(manquees.dites, f == &memo ? pasTrouvees.dites : std::vector<Texte>());
      }
    }
  }
}

TEST(FormateurPrenoms, MemoGivesWhatFormattingGives) {
  VerifieMemo<CodageUtf16>(Majuscules::SansAccent);
  VerifieMemo<CodageUtf8>(Majuscules::Accentuees);
  VerifieMemo<Codage1252>(Majuscules::SansAccent);
}

}  // namespace
}  // namespace lirand
