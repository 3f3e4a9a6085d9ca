// The pieces that read and write text files block by block: whatever the cut
// of the blocks, they give what the whole file gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion/codageutf8.h"
#include "conversion/codecs.h"
#include "conversion/decoupe.h"
#include "conversion/ecriture.h"
#include "conversion/erreur.h"

namespace lirand {
namespace {

using namespace std::string_literals;

// What reading a file gives: its lines in UTF-16 (LecteurTexte) or in UTF-8
// (LecteurTexteUtf8), or the failure.
template <typename Unite>
struct LectureDe {
  Encodage encodage = Encodage::Aucun;
  std::vector<std::basic_string<Unite>> lignes;
  std::string erreur;
  bool operator==(const LectureDe&) const = default;
};
using Lecture = LectureDe<char16_t>;
using LectureUtf8 = LectureDe<char>;

std::string Lisible(const Texte& t) { return VersUtf8(t); }
std::string Lisible(const std::string& t) { return t; }

template <typename Unite>
void PrintTo(const LectureDe<Unite>& l, std::ostream* os) {
  *os << "encodage " << static_cast<int>(l.encodage) << ", " << l.lignes.size() << " lignes";
  for (const auto& t : l.lignes) *os << " [" << ::testing::PrintToString(Lisible(t)) << "]";
  if (!l.erreur.empty()) *os << ", erreur " << l.erreur;
}

// Reads `octets` in blocks of `taille` bytes (0: one block). `oublie` hands the
// lines out after every block, as a streaming reader does.
template <typename Unite = char16_t>
LectureDe<Unite> Lit(const std::string& octets, std::size_t taille, bool oublie) {
  LectureDe<Unite> r;
  LecteurTexteDe<Unite> lecteur;
  auto recueille = [&] {
    for (std::size_t i = 0; i < lecteur.Lignes().size(); ++i) r.lignes.emplace_back(lecteur.Ligne(i));
    if (oublie) lecteur.OublieLignes();
  };
  try {
    if (taille == 0) taille = octets.size() + 1;
    for (std::size_t i = 0; i < octets.size(); i += taille) {
      lecteur.Lit(std::string_view(octets).substr(i, taille));
      if (oublie) recueille();
    }
    lecteur.Finit();
    if (!oublie) r.lignes.clear();
    recueille();
    r.encodage = lecteur.EncodageDetecte();
  } catch (const Erreur& e) {
    r.erreur = e.what();
    r.lignes.clear();
  }
  return r;
}

struct CasLecture {
  const char* nom;
  std::string octets;
};

std::vector<CasLecture> CasDeLecture() {
  std::string hauts;  // every byte from 0x80, in lines of 16
  for (int b = 0x80; b < 0x100; ++b) {
    hauts.push_back(static_cast<char>(b));
    if (b % 16 == 15) hauts += "\r\n";
  }
  return {
      {"empty file", ""},
      {"one letter", "a"},
      {"CR LF breaks", "a\r\nb\r\n"},
      {"every kind of break", "a\r\n\r\n\n\r\r\n\rb"},
      {"CR alone", "\r"},
      {"CR LF alone", "\r\n"},
      {"first byte of the UTF-8 mark", "\xEF"},
      {"two bytes of the UTF-8 mark", "\xEF\xBB"},
      {"UTF-8 mark alone", "\xEF\xBB\xBF"},
      {"UTF-8 mark and a break", "\xEF\xBB\xBF\r\n"},
      {"UTF-8 of two, three and four bytes",
       "\xEF\xBB\xBF" "\xC3\xA9t\xC3\xA9\r\n\xF0\x9F\x98\x80\r\xE2\x82\xAC\n"},
      {"UTF-8 cut by the end of the file", "\xEF\xBB\xBF" "a\r\n\xE2\x82"},
      {"malformed UTF-8", "\xEF\xBB\xBF" "a\r\n\xE2\x28\xA1"},
      {"UTF-8 surrogate", "\xEF\xBB\xBF" "a\xED\xA0\x80"},
      {"UTF-16 LE", "\xFF\xFE" "a\0\r\0\n\0b\0\r\0"s},
      {"UTF-16 LE of an odd byte count", "\xFF\xFE" "a\0\r\0\n"s},
      {"UTF-16 BE with a surrogate pair", "\xFE\xFF" "\0a\0\r\0\r\0\n\xD8\x3D\xDE\x00"s},
      {"UTF-16 LE lone surrogates, a high one last", "\xFF\xFE" "\x00\xDC" "a\0" "\x00\xD8" "\r\0" "\x3D\xD8"s},
      {"UTF-16 BE high surrogate, a break, low surrogate", "\xFE\xFF" "\xD8\x3D\0\r\xDE\x00"s},
      {"UTF-16 BE high surrogate then a letter", "\xFE\xFF" "\xD8\x3D\0a"s},
      {"Windows-1252 with a zero byte", "\x80\x81\xFF\r\n\x00x\r"s},
      {"Windows-1252, every high byte", hauts},
      {"UTF-16 LE mark then a zero unit", "\xFF\xFE\x00\x00"s},
  };
}

TEST(LecteurTexte, AnyCutOfTheBlocksGivesTheSameLines) {
  for (const CasLecture& c : CasDeLecture()) {
    SCOPED_TRACE(c.nom);
    const Lecture entier = Lit(c.octets, 0, false);
    for (std::size_t taille : {1, 2, 3, 5}) {
      for (bool oublie : {false, true}) {
        EXPECT_EQ(Lit(c.octets, taille, oublie), entier)
            << "blocks of " << taille << (oublie ? ", streaming" : "");
      }
    }
  }
}

// The panes' reader gives the lines of the UTF-16 one in UTF-8, a lone
// surrogate in its three-byte form, and the same failures, however the
// blocks are cut.
TEST(LecteurTexteUtf8, GivesTheLinesOfTheUtf16ReaderInUtf8) {
  for (const CasLecture& c : CasDeLecture()) {
    SCOPED_TRACE(c.nom);
    const Lecture reference = Lit(c.octets, 0, false);
    LectureUtf8 attendu{reference.encodage, {}, reference.erreur};
    for (const Texte& l : reference.lignes) attendu.lignes.push_back(VersUtf8(l));
    for (std::size_t taille : {0, 1, 2, 3, 5}) {
      for (bool oublie : {false, true}) {
        EXPECT_EQ(Lit<char>(c.octets, taille, oublie), attendu)
            << "blocks of " << taille << (oublie ? ", streaming" : "");
      }
    }
  }
}

TEST(LecteurTexte, StreamingKeepsOnlyTheLineUnderWay) {
  LecteurTexte lecteur;
  std::string bloc;
  for (int i = 0; i < 1000; ++i) bloc += "DURAND;HELENE;12 RUE DES LILAS\r\n";
  std::size_t lignes = 0;
  for (int i = 0; i < 100; ++i) {
    lecteur.Lit(bloc);
    lecteur.Lit("DURAND;HEL");  // a line cut in its middle
    lignes += lecteur.Lignes().size();
    lecteur.OublieLignes();
    EXPECT_LE(lecteur.TexteDecode().size(), 20u);
    lecteur.Lit("ENE\r");
    lignes += lecteur.Lignes().size();
    lecteur.OublieLignes();
  }
  lecteur.Finit();
  EXPECT_EQ(lignes + lecteur.Lignes().size(), 100u * 1001u);
}

TEST(Windows1252, EveryByteHasOneCharacterAndBack) {
  int representables = 0;
  for (char32_t c = 0; c < 0x10000; ++c) {
    const int b = Vers1252(static_cast<char16_t>(c));
    if (b < 0) continue;
    ++representables;
    EXPECT_EQ(Depuis1252(static_cast<unsigned char>(b)), c);
  }
  EXPECT_EQ(representables, 256);
  for (int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) EXPECT_EQ(Depuis1252(static_cast<unsigned char>(b)), b);
  EXPECT_EQ(Depuis1252(0x80), u'\u20AC');
  EXPECT_EQ(Depuis1252(0x9F), u'\u0178');
  EXPECT_EQ(Vers1252(u'\u0080'), -1);
  EXPECT_EQ(PremierNonRepresentable1252(u"Zoé\u20AC\u0141x"), 4u);
  EXPECT_EQ(PremierNonRepresentable1252(u"Zoé\u20AC"), VueTexte::npos);
}

// Gathers the output, and the largest piece handed over at once.
class SortieMemoire final : public SortieOctets {
 public:
  void Ecrit(std::string_view o) override {
    octets.append(o);
    if (o.size() > plusGrand) plusGrand = o.size();
  }
  std::string octets;
  std::size_t plusGrand = 0;
};

std::string Encode(Encodage e, const std::vector<Texte>& lignes, std::size_t bloc, std::size_t* plusGrand = nullptr) {
  SortieMemoire sortie;
  EncodeurTexte encodeur(e, sortie, bloc);
  for (const Texte& l : lignes) EXPECT_TRUE(encodeur.AjouteLigne(l));
  encodeur.Vide();
  if (plusGrand) *plusGrand = sortie.plusGrand;
  return sortie.octets;
}

// The lines of a whole text file's bytes, read back.
std::vector<Texte> Relit(const std::string& octets) {
  LecteurTexte relu;
  relu.Lit(octets);
  relu.Finit();
  std::vector<Texte> lignes;
  for (std::size_t i = 0; i < relu.Lignes().size(); ++i) lignes.emplace_back(relu.Ligne(i));
  return lignes;
}

TEST(EncodeurTexte, SmallBlocksGiveTheSameBytes) {
  std::vector<Texte> lignes = {u"", u"Hélène\tZoé", Texte(1000, u'a'), u"x"};
  Texte longue;
  for (int i = 0; i < 300; ++i) longue += u"é\U0001F600";  // pairs across every cut
  lignes.push_back(longue);
  const std::pair<const char*, Encodage> encodages[] = {
      {"UTF-8", Encodage::Utf8}, {"UTF-16 LE", Encodage::Utf16LE}, {"UTF-16 BE", Encodage::Utf16BE}};
  for (const auto& [nom, e] : encodages) {
    SCOPED_TRACE(nom);
    const std::string attendu = Encode(e, lignes, kBloc);
    std::size_t plusGrand = 0;
    EXPECT_EQ(Encode(e, lignes, 64, &plusGrand), attendu);
    EXPECT_LE(plusGrand, 64u);
    EXPECT_EQ(Relit(attendu), lignes);
  }
  lignes.pop_back();
  std::size_t plusGrand = 0;
  EXPECT_EQ(Encode(Encodage::Aucun, lignes, 64, &plusGrand), Encode(Encodage::Windows1252, lignes, 1 << 20));
  EXPECT_LE(plusGrand, 64u);
}

TEST(EncodeurTexte, RefusedLineAddsNothing) {
  for (std::size_t bloc : {std::size_t{64}, kBloc}) {
    SCOPED_TRACE("blocks of " + std::to_string(bloc) + " bytes");
    SortieMemoire sortie;
    EncodeurTexte encodeur(Encodage::Aucun, sortie, bloc);
    EXPECT_TRUE(encodeur.AjouteLigne(u"abc"));
    EXPECT_FALSE(encodeur.AjouteLigne(u"abc\u0141"));
    EXPECT_FALSE(encodeur.AjouteLigne(Texte(500, u'a') + u"\u0141"));
    EXPECT_TRUE(encodeur.AjouteLigne(u"d"));
    encodeur.Vide();
    EXPECT_EQ(sortie.octets, "abc\r\nd\r\n");
    // Starting over in UTF-8 writes the mark first.
    sortie.octets.clear();
    encodeur.Recommence(Encodage::Utf8);
    EXPECT_TRUE(encodeur.AjouteLigne(u"\u0141"));
    encodeur.Vide();
    EXPECT_EQ(sortie.octets, "\xEF\xBB\xBF\xC5\x81\r\n");
  }
}

TEST(EncodeurTexte, FirstLineThatWouldReadAsAMarkIsRefused) {
  // In Windows-1252 these bytes would start the file as a mark; after
  // another line they are mere text.
  const std::pair<Texte, std::string> cas[] = {
      {u"ÿþa", "\xFF\xFE" "a"},
      {u"þÿ", "\xFE\xFF"},
      {u"ï»¿", "\xEF\xBB\xBF"},
  };
  for (const auto& [ligne, octets] : cas) {
    SortieMemoire sortie;
    EncodeurTexte encodeur(Encodage::Windows1252, sortie, 64);
    EXPECT_FALSE(encodeur.AjouteLigne(ligne));
    EXPECT_TRUE(encodeur.AjouteLigne(u"x"));
    EXPECT_TRUE(encodeur.AjouteLigne(ligne));
    encodeur.Vide();
    EXPECT_EQ(sortie.octets, "x\r\n" + octets + "\r\n");
    // A new text starts over, in Windows-1252 as in UTF-8.
    sortie.octets.clear();
    encodeur.Recommence(Encodage::Windows1252);
    EXPECT_FALSE(encodeur.AjouteLigne(ligne));
    encodeur.Recommence(Encodage::Utf8);
    EXPECT_TRUE(encodeur.AjouteLigne(ligne));
  }
}

TEST(EncodeurTexte, LoneSurrogateInUtf8) {
  EXPECT_EQ(Encode(Encodage::Utf8, {u"a\xD800" u"b\xDC00"}, 64), "\xEF\xBB\xBF" "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\r\n");
}

// The lossless rule through an output that cannot take bytes back: nothing
// reaches it before the text is known to fit, and a late switch to UTF-8
// rewrites everything that was held back.
TEST(EcritureTexte, OutputThatCannotRewindGetsTheWholeText) {
  std::vector<Texte> lignes;
  for (int i = 0; i < 50000; ++i) lignes.push_back(u"Hélène;" + Texte(i % 40, u'x'));
  struct Cas {
    const char* nom;
    Texte derniere;
    bool toutTient;  // the caller says early that every line fits
    std::string_view marque;
  };
  const Cas cas[] = {
      {"fits", u"Zoé", false, ""},
      {"fits_said_early", u"Zoé", true, ""},
      {"switches_late", u"\u0141ukasz", false, "\xEF\xBB\xBF"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    SortieMemoire sortie;
    {
      EcritureTexte ecriture(Encodage::Windows1252, sortie);
      if (c.toutTient) ecriture.ToutTient();
      for (const Texte& l : lignes) ecriture.AjouteLigne(l);
      if (!c.toutTient) {
        EXPECT_TRUE(sortie.octets.empty());
      }
      ecriture.AjouteLigne(c.derniere);
      ecriture.Termine();
      EXPECT_EQ(ecriture.EncodageEcrit(), c.marque.empty() ? Encodage::Windows1252 : Encodage::Utf8);
    }
    EXPECT_EQ(sortie.octets.substr(0, c.marque.size()), c.marque);
    std::vector<Texte> attendu = lignes;
    attendu.push_back(c.derniere);
    EXPECT_EQ(Relit(sortie.octets), attendu);
  }
}

// A caller that tells early that every line fits the code page still gets
// UTF-8 when the first line would begin the file with a mark's bytes.
TEST(EcritureTexte, FirstLineLikeAMarkAfterEveryLineFits) {
  SortieMemoire sortie;
  EcritureTexte ecriture(Encodage::Windows1252, sortie);
  ecriture.ToutTient();
  ecriture.AjouteLigne(u"ÿþDURAND");
  ecriture.AjouteLigne(u"Zoé");
  ecriture.Termine();
  EXPECT_EQ(ecriture.EncodageEcrit(), Encodage::Utf8);
  EXPECT_EQ(sortie.octets, "\xEF\xBB\xBF\xC3\xBF\xC3\xBE" "DURAND\r\nZo\xC3\xA9\r\n");
}

// A pane's lines are written from their UTF-8 bytes: exactly the bytes that
// their decoded text gives, in every encoding, through the lossless switch,
// in blocks of any size.
TEST(EcritureTexte, Utf8LinesWriteWhatTheirDecodedTextWrites) {
  std::string latin;  // every character of Windows-1252 from U+00A0
  for (char16_t c = 0xA0; c <= 0xFF; ++c) latin += VersUtf8(Texte(1, c));
  std::string controles;  // U+0080 to U+009F: five have a byte
  for (char16_t c = 0x80; c <= 0x9F; ++c) controles += VersUtf8(Texte(1, c));
  const std::string hors = "\xC5\x81ukasz";  // Ł
  struct Cas {
    const char* nom;
    std::vector<std::string> lignes;
  };
  const Cas cas[] = {
      {"letters of Windows-1252", {"x", "H\xC3\xA9l\xC3\xA8ne;Zo\xC3\xA9\t", latin, VersUtf8(u"€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ")}},
      {"U+0080 to U+009F", {"x", controles}},
      {"a character Windows-1252 cannot hold, first", {hors, "Zo\xC3\xA9"}},
      {"a character Windows-1252 cannot hold, in the middle", {"a", "Zo\xC3\xA9", "b" + hors + "c", "d"}},
      {"a character Windows-1252 cannot hold, last", {"a", "b", hors}},
      {"four bytes", {"a", "\xF0\x9F\x98\x80z"}},
      {"lone surrogates", {"a", "a\xED\xA0\x80" "b", "\xED\xB0\x80"}},
      {"two surrogates that make a pair", {"a", "\xED\xA0\xBD\xED\xB8\x80"}},
      {"bytes that start no sequence", {"a", "a\xC3(b", "\xFF", "\xE2\x82", "\xC0\x80", "\x80"}},
      {"zero bytes", {std::string("a\0b", 3), std::string(1, '\0')}},
      {"empty lines", {"", "", ""}},
      {"first line like the UTF-16 LE mark", {"\xC3\xBF\xC3\xBE" "DURAND", "x"}},
      {"first line like the UTF-8 mark", {"\xC3\xAF\xC2\xBB\xC2\xBFx"}},
      {"first line the UTF-16 BE mark", {"\xC3\xBE\xC3\xBF", "\xC3\xBE\xC3\xBF"}},
      {"long lines", {"a", std::string(100, 'a') + "\xC3\xA9", std::string(40000, 'b'), hors + std::string(100, 'c')}},
  };
  const Encodage encodages[] = {Encodage::Aucun, Encodage::Windows1252, Encodage::Utf8, Encodage::Utf16LE,
                                Encodage::Utf16BE};
  for (const Cas& c : cas) {
    for (Encodage e : encodages) {
      SCOPED_TRACE(std::string(c.nom) + ", encoding " + std::to_string(static_cast<int>(e)));
      SortieMemoire attendu;
      SortieMemoire obtenu;
      Encodage ecritAttendu;
      Encodage ecritObtenu;
      {
        EcritureTexte ecriture(e, attendu);
        for (const std::string& l : c.lignes) ecriture.AjouteLigne(DepuisUtf8(l));
        ecriture.Termine();
        ecritAttendu = ecriture.EncodageEcrit();
      }
      {
        EcritureTexte ecriture(e, obtenu);
        for (const std::string& l : c.lignes) ecriture.AjouteLigneUtf8(l);
        ecriture.Termine();
        ecritObtenu = ecriture.EncodageEcrit();
      }
      EXPECT_EQ(obtenu.octets, attendu.octets);
      EXPECT_EQ(ecritObtenu, ecritAttendu);
      // In small blocks too.
      for (std::size_t bloc : {64, 100}) {
        SortieMemoire petits;
        EncodeurTexte a(e, petits, bloc);
        SortieMemoire grands;
        EncodeurTexte b(e, grands, 1 << 20);
        for (const std::string& l : c.lignes) EXPECT_EQ(a.AjouteLigneUtf8(l), b.AjouteLigne(DepuisUtf8(l)));
        a.Vide();
        b.Vide();
        EXPECT_EQ(petits.octets, grands.octets) << "blocks of " << bloc;
        EXPECT_LE(petits.plusGrand, bloc);
      }
    }
  }
}

TEST(SansBlancsFinaux, StopsAtTheFirstTab) {
  EXPECT_EQ(SansBlancsFinaux(u"a\t \r\x01"), u"a\t");
  EXPECT_EQ(SansBlancsFinaux(u" \x1F "), u"");
  EXPECT_EQ(SansBlancsFinaux(u" a b "), u" a b");
  // In UTF-8 the same bytes; none of a longer character is a blank.
  EXPECT_EQ(SansBlancsFinaux(std::string_view("a\t \r\x01")), "a\t");
  EXPECT_EQ(SansBlancsFinaux(std::string_view(" \x1F \0", 4)), "");
  EXPECT_EQ(SansBlancsFinaux(std::string_view("\xC2\xA0 ")), "\xC2\xA0");
  EXPECT_EQ(SansBlancsFinaux(std::string_view("\xC3\xA9\x80\x9F")), "\xC3\xA9\x80\x9F");
}

}  // namespace
}  // namespace lirand
