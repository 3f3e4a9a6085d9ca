/*
 * Checks the line generator against expected records: each source line is run through Genere into
 * an in-memory destination, then converted again with ConvertitLigne in UTF-16, UTF-8 and
 * Windows-1252 units, twice per unit so that the formatter's memo answer is compared with the
 * first one. Each table case gives a source line, a separator, a field position and the expected
 * destination line, where a null view means the line is dropped. Other tests record every call the
 * run makes to its follower (Progression, LaissePasser, Termine) to check their order, a stop on
 * request, and the error raised when the source shrinks during a run.
 */
#include "conversion/generation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "conversion/erreur.h"
#include "lignes/memoirelignes.h"
#include "namelist/listeintegree.h"

namespace lirand {
namespace {

// Copies the built-in name list into owned texts, so that the generator and ListeRecherche get a
// VecteurNoms.
VecteurNoms ListeIntegreeStockee() {
  std::vector<Texte> v;
  for (auto e : ListeIntegree()) v.emplace_back(e);
  return VecteurNoms(std::move(v));
}

// The destination starts with one line, "ancienne", that no expected result contains, so each
// check also shows that the run replaces the destination rather than appending to it. The
// generator's result is ignored and only the destination's lines are returned.
std::vector<Texte> Genere1(const std::vector<Texte>& source, char16_t sep, int position) {
  const MemoireLignes src(source);
  MemoireLignes dst(std::vector<Texte>{u"ancienne"});
  SuiviMuet suivi;
  Genere(src, dst, ListeIntegreeStockee(), {sep, position}, suivi);
  return CopieLignes(dst);
}

// One source line through a run.
struct Cas {
  const char* nom;
  std::u16string_view source;
  char16_t sep;
  int position;
  std::u16string_view destination;  // empty view: no destination line
};

// One line through the conversion in the units of `Codage`, twice with the
// same formatter (the second time its memo answers): the destination line
// decoded back, or nullopt for a blank line.
template <typename Codage>
std::optional<Texte> ConvertitEn(VueTexte source, char16_t sep, int position) {
  // Being static inside the template, the list and its search structure are built once per Codage
  // and reused by every call. `liste` is declared after `noms` so that it is built from a list
  // that already exists.
  static const VecteurNoms noms = ListeIntegreeStockee();
  static const ListeRecherche liste(noms);
  // A fresh formatter per call: the first pass fills its memo and the second is answered from it.
  FormateurPrenoms<Codage> prenoms(liste, Majuscules::SansAccent);
  std::basic_string<typename Codage::Unite> unites;
  // Only the Windows-1252 encoding is checked for failure. A nullopt return here matches the
  // expectation only for a dropped line.
  if constexpr (std::is_same_v<Codage, Codage1252>) {
    if (!Codage1252::Encode(source, unites)) return std::nullopt;
  } else {
    Codage::Encode(source, unites);
  }
  std::optional<Texte> r;
  for (int fois = 0; fois < 2; ++fois) {
    std::basic_string<typename Codage::Unite> sortie;
    BilanPrenom bilan;
    const Conversion c = ConvertitLigne(Vue<typename Codage::Unite>(unites), prenoms, {sep, position}, sortie, bilan);
    // The source was encodable, so the output must be as well.
    EXPECT_NE(c, Conversion::NonRepresentable);
    Texte decodee;
    Codage::Decode(sortie, decodee);
    // Conversion::Vide marks a blank line that is dropped, and it maps to nullopt like a Cas whose
    // destination view is null.
    const std::optional<Texte> ceTour = c == Conversion::Vide ? std::nullopt : std::optional<Texte>(decodee);
    // On the second pass the memo's answer must equal the first pass's.
    if (fois == 1) {
      EXPECT_EQ(ceTour, r) << "the memo's answer differs";
    }
    r = ceTour;
  }
  return r;
}

void VerifieLigne(const Cas& c) {
  SCOPED_TRACE(c.nom);
  const auto dst = Genere1({Texte(c.source)}, c.sep, c.position);
  // A null data pointer tells `{}` apart from u"", which is empty but still points at a literal,
  // so only `{}` means "no destination line".
  const std::optional<Texte> attendu =
      c.destination.data() == nullptr ? std::nullopt : std::optional<Texte>(Texte(c.destination));
  if (!attendu) {
    EXPECT_TRUE(dst.empty());
  } else {
    EXPECT_EQ(dst, std::vector<Texte>{*attendu});
  }
  // The same line in every unit a run works in: UTF-16, the panes' UTF-8,
  // and the bytes of a Windows-1252 source.
  EXPECT_EQ(ConvertitEn<CodageUtf16>(c.source, c.sep, c.position), attendu) << "UTF-16";
  EXPECT_EQ(ConvertitEn<CodageUtf8>(c.source, c.sep, c.position), attendu) << "UTF-8";
  EXPECT_EQ(ConvertitEn<Codage1252>(c.source, c.sep, c.position), attendu) << "Windows-1252";
}

// Worked case, "other separator": with ',' at position 1, the whole record "DURAND;PAUL" is the
// name, and MiseEnForme gives "Durand;paul" because ';' is neither a hyphen nor a blank. That name
// is then appended after ','. In "trailing tab kept", the blank and '\r' are trimmed but not the
// tabs, so the fields are "", DURAND, PAUL and "", and field 3 gives "Paul".
TEST(Genere, LineTable) {
  const Cas cas[] = {
      {"compound name, second word dropped", u"DURAND;jean-pierre louis;12", u';', 2,
       u"DURAND;jean-pierre louis;12;Jean-Pierre"},
      {"record trimmed", u"  DURAND;PAUL  ", u';', 2, u"DURAND;PAUL;Paul"},
      {"comma separator", u"DURAND,PAUL", u',', 2, u"DURAND,PAUL,Paul"},
      {"tab separator", u"DURAND\tPAUL", u'\t', 2, u"DURAND\tPAUL\tPaul"},
      {"no such field", u"DURAND;PAUL", u';', 3, u"DURAND;PAUL;"},
      {"empty field", u"DURAND;;PAUL", u';', 2, u"DURAND;;PAUL;"},
      {"other separator: the whole record is the name", u"DURAND;PAUL", u',', 1, u"DURAND;PAUL,Durand;paul"},
      // The tab separator is never trimmed off a record: the empty first
      // field stays, and so does an empty last one.
      {"leading tab kept", u"\tDURAND\tPAUL", u'\t', 2, u"\tDURAND\tPAUL\tDurand"},
      {"trailing tab kept", u" \tDURAND\tPAUL\t \r", u'\t', 3, u"\tDURAND\tPAUL\t\tPaul"},
      {"leading tab trimmed with another separator", u"\tDURAND;PAUL", u';', 2, u"DURAND;PAUL;Paul"},
      {"blank line dropped", u"   ", u';', 1, {}},
      {"empty line dropped", u"", u'\t', 1, {}},
      {"record in double quotes", u"\"DURAND;PAUL\"", u';', 2, u"DURAND;PAUL;Paul"},
      {"record in apostrophes", u"'DURAND;PAUL'", u';', 2, u"DURAND;PAUL;Paul"},
      {"apostrophes inside double quotes", u"\"'DURAND;PAUL'\"", u';', 2, u"DURAND;PAUL;Paul"},
      {"double quotes inside apostrophes stay", u"'\"DURAND;PAUL\"'", u';', 2, u"\"DURAND;PAUL\";"},
      {"every field quoted", u"\"DURAND\";\"PAUL\"", u';', 2, u"\"DURAND\";\"PAUL\";Paul"},
      {"one double quote", u"\"", u';', 1, u";"},
      {"two double quotes", u"\"\"", u';', 1, u";"},
      {"one apostrophe", u"'", u';', 1, u";"},
      {"two apostrophes", u"''", u';', 1, u";"},
      {"position 0", u"DURAND;PAUL", u';', 0, u"DURAND;PAUL;"},
      {"first word only", u"DURAND;HELENE MARIE", u';', 2, u"DURAND;HELENE MARIE;Hélène"},
      // Characters that Windows-1252 puts between 0x80 and 0x9F.
      {"code page letters beyond Latin-1", u"ŠTEFAN;ŒDIPE", u';', 2, u"ŠTEFAN;ŒDIPE;Œdipe"},
      {"small y with diaeresis first", u"X;ÿVES", u';', 2, u"X;ÿVES;Yves"},
      {"accents in every field", u"ÉCOLE;MARIE-ÉLODIE;Hôtel", u';', 2, u"ÉCOLE;MARIE-ÉLODIE;Hôtel;Marie-Elodie"},
  };
  // Each case is checked through Genere and in all three code units.
  for (const Cas& c : cas) VerifieLigne(c);
}

// Records as spreadsheets and exporters write them, and first names that
// would otherwise add a field to the record.
TEST(Genere, QuotedFieldsAndSeparatorsInTheName) {
  // Worked cases: "X;JE\"AN" gives the name Je"an, whose quote is doubled and which is wrapped in
  // quotes. A name holding the separator, such as "Jean;paul", is quoted too, so the record keeps
  // its field count.
  const Cas cas[] = {
      {"every_field_quoted", u"\"DURAND\";\"HELENE\";\"12\"", u';', 2, u"\"DURAND\";\"HELENE\";\"12\";Hélène"},
      {"first_and_last_fields_quoted", u"\"DURAND\";HELENE;\"12\"", u';', 2, u"\"DURAND\";HELENE;\"12\";Hélène"},
      {"every_field_quoted_comma", u"\"DURAND\",\"HELENE\"", u',', 2, u"\"DURAND\",\"HELENE\",Hélène"},
      {"every_field_quoted_tab", u"\"DURAND\"\t\"HELENE\"", u'\t', 2, u"\"DURAND\"\t\"HELENE\"\tHélène"},
      {"whole_record_quoted", u"\"DURAND;HELENE;12\"", u';', 2, u"DURAND;HELENE;12;Hélène"},
      {"first_quote_closes_before_a_letter", u"\"DU\"RAND;HELENE\"", u';', 2, u"DU\"RAND;HELENE;"},
      {"quoted_first_field_other_separator", u"\"DURAND\";HELENE\"", u',', 1, u"DURAND\";HELENE,\"Durand\"\";helene\""},
      {"name_holds_the_separator", u"X;\"JEAN;PAUL\"", u';', 2, u"X;\"JEAN;PAUL\";\"Jean;paul\""},
      {"name_holds_the_comma_separator", u"X,\"JEAN,PAUL\"", u',', 2, u"X,\"JEAN,PAUL\",\"Jean,paul\""},
      {"name_holds_a_tab", u"X\t\"JEAN\tPAUL\"", u'\t', 2, u"X\t\"JEAN\tPAUL\"\t\"Jean\tpaul\""},
      {"name_holds_a_double_quote", u"X;JE\"AN", u';', 2, u"X;JE\"AN;\"Je\"\"an\""},
      {"tabs_only_tab_separator", u"\t\t\t", u'\t', 1, {}},
      {"tabs_and_blanks_tab_separator", u" \t \t\r", u'\t', 2, {}},
      {"tabs_only_semicolon_separator", u"\t\t", u';', 1, {}},
  };
  // The same checks as LineTable, one case at a time.
  for (const Cas& c : cas) VerifieLigne(c);
}

TEST(Genere, BlankLinesAreDroppedAndOrderKept) {
  // Empty and blank-only lines produce no destination line, and the others keep their order.
  // Accents such as Zoé or Noël come from the built-in list, not from the source.
  const auto dst = Genere1({u"A;ZOE", u"", u"B;NOEL", u" \t ", u"C;jean-francois"}, u';', 2);
  EXPECT_EQ(dst, (std::vector<Texte>{u"A;ZOE;Zoé", u"B;NOEL;Noël", u"C;jean-francois;Jean-François"}));
}

// Records every call the run makes to its follower.
class SuiviTrace : public SuiviGeneration {
 public:
  // Each call appends "P<position>/<maximum> " to the trace.
  void Progression(int position, int maximum) override {
    trace.append("P").append(std::to_string(position)).append("/").append(std::to_string(maximum)).append(" ");
  }
  // Logs the call, then lets the run go on only while `continuer` is true.
  bool LaissePasser() override {
    trace += "L ";
    return continuer;
  }
  void Termine() override { trace += "T"; }
  std::string trace;
  bool continuer = true;
};

TEST(Genere, FollowerSequence) {
  struct CasSuivi {
    const char* nom;
    std::vector<Texte> source;
    FinGeneration fin;
    std::string trace;
    std::size_t lignesDst;  // destination starts with one line
  };
  // In "three lines", the gauge reads 0, then each line is preceded by its position and followed
  // by one LaissePasser; the gauge goes back to 0 before Termine. With no source line at all there
  // is no call, the result is Rien and the old destination line stays.
  const CasSuivi cas[] = {
      {"no line at all: nothing happens, the destination is not emptied", {}, FinGeneration::Rien, "", 1},
      {"one empty line: the destination is emptied, the gauge ends at 0",
       {u""},
       FinGeneration::Terminee,
       "P0/1 P1/1 L P0/1 T",
       0},
      {"three lines", {u"A;B", u"C;D", u"E;F"}, FinGeneration::Terminee, "P0/3 P1/3 L P2/3 L P3/3 L P0/3 T", 3},
  };
  for (const CasSuivi& c : cas) {
    SCOPED_TRACE(c.nom);
    const MemoireLignes src(c.source);
    MemoireLignes dst(std::vector<Texte>{u"ancienne"});
    SuiviTrace suivi;
    // With an empty name list, lines are still written, one per non-blank source line.
    EXPECT_EQ(Genere(src, dst, VecteurNoms(), {u';', 2}, suivi), c.fin);
    EXPECT_EQ(suivi.trace, c.trace);
    EXPECT_EQ(dst.Nombre(), static_cast<int>(c.lignesDst));
  }
}

// After the first LaissePasser returns false, no further call comes, Termine is never called, the
// result is Interrompue and the destination holds no line.
TEST(Genere, StopsWhenTheFollowerSaysSo) {
  const MemoireLignes src(std::vector<Texte>{u"A;B", u"C;D"});
  MemoireLignes dst;
  SuiviTrace suivi;
  suivi.continuer = false;
  EXPECT_EQ(Genere(src, dst, VecteurNoms(), {u';', 2}, suivi), FinGeneration::Interrompue);
  EXPECT_EQ(dst.Nombre(), 0);
  EXPECT_EQ(suivi.trace, "P0/2 P1/2 L ");
}

// A follower that shortens the source while the run lets input through.
class SuiviQuiVide : public SuiviGeneration {
 public:
  // Keeps a reference to the source, which must outlive this follower.
  explicit SuiviQuiVide(MemoireLignes& source) : source_(source) {}
  void Progression(int position, int) override { position_ = position; }
  bool LaissePasser() override {
    // The source is emptied at the LaissePasser that follows gauge position 3. The run then reads
    // the third line (index 2) and throws Erreur with the list-index message, while A and B are
    // already written and Termine is not reached.
    if (position_ == 3) source_.Vide();
    return true;
  }
  void Termine() override { termine = true; }
  bool termine = false;

 private:
  MemoireLignes& source_;
  int position_ = 0;
};

TEST(Genere, DisappearedLineEndsTheRunWithTheListError) {
  MemoireLignes src(std::vector<Texte>{u"A;ZOE", u"B;NOEL", u"C;LEA", u"D;LEO"});
  MemoireLignes dst;
  SuiviQuiVide suivi(src);
  try {
    Genere(src, dst, ListeIntegreeStockee(), {u';', 2}, suivi);
    FAIL() << "no error";
  } catch (const Erreur& e) {
    EXPECT_EQ(e.Message(), u"Index de liste hors limites (2)");
  }
  EXPECT_EQ(CopieLignes(dst), (std::vector<Texte>{u"A;ZOE;Zoé", u"B;NOEL;Noël"}));
  EXPECT_FALSE(suivi.termine);
}

// Choice index 0, 1 and 2 give ';', ',' and tab.
TEST(SeparateurDeChoix, Entries) {
  EXPECT_EQ(SeparateurDeChoix(0), u';');
  EXPECT_EQ(SeparateurDeChoix(1), u',');
  EXPECT_EQ(SeparateurDeChoix(2), u'\t');
}

}  // namespace
}  // namespace lirand
