// lirand-batch on today's exports: UTF-8 without a mark, declared encodings,
// line ends, records over several lines, and a base cut into pieces.
#include <string>
#include <vector>

#include "tests/communs/lancement.h"

namespace lirand::essais {
namespace {

using namespace std::string_literals;

class Encodages : public DossierTemporaire {
 protected:
  std::string Q(const std::string& nom) const {
    std::string q(1, '\'');
    q += Chemin(nom).string();
    q += '\'';
    return q;
  }
};

// A base written by LibreOffice, pandas or any Linux tool: UTF-8 without a
// mark. The destination is UTF-8 without a mark too, from a file and from a
// pipe alike.
TEST_F(Encodages, Utf8WithoutMarkComesBackInUtf8WithoutMark) {
  EcritOctets(Chemin("base.csv"),
              "1;DURAND;HELENE;Orl\xC3\xA9"
              "ans\n2;MARTIN;ZOE;Caen\n");
  const std::string attendu =
      "1;DURAND;HELENE;Orl\xC3\xA9"
      "ans;H\xC3\xA9l\xC3\xA8ne\r\n2;MARTIN;ZOE;Caen;Zo\xC3\xA9\r\n";
  const Resultat fichier = Lance({"-p", "3", Chemin("base.csv").string()});
  EXPECT_EQ(fichier.code, 0) << fichier.erreurs;
  EXPECT_EQ(fichier.sortie, attendu);
  const Resultat tuyau = LanceShell("cat " + Q("base.csv") + " | \"$B\" -p 3 -");
  EXPECT_EQ(tuyau.code, 0) << tuyau.erreurs;
  EXPECT_EQ(tuyau.sortie, attendu);
  // Explicitly in Windows-1252, when it holds every character.
  const Resultat ansi = Lance({"-p", "3", "--encodage", "ansi", Chemin("base.csv").string()});
  EXPECT_EQ(ansi.sortie, En1252("1;DURAND;HELENE;Orléans;Hélène\r\n2;MARTIN;ZOE;Caen;Zoé\r\n"));
}

// Before the source's first byte above 0x7F its encoding is not known, and
// the first names of the lines before it are written in Windows-1252; once
// the source proves UTF-8 without a mark, so is the whole destination.
TEST_F(Encodages, DestinationFollowsASourceDecidedLate) {
  std::string base;
  std::string attendu;
  // Past the first block read.
  for (int i = 0; i < 30000; ++i) {
    base += std::to_string(i) + ";HELENE\r\n";
    attendu += std::to_string(i) + ";HELENE;H\xC3\xA9l\xC3\xA8ne\r\n";
  }
  base +=
      "X;ZOE;Orl\xC3\xA9"
      "ans\r\n";
  attendu +=
      "X;ZOE;Orl\xC3\xA9"
      "ans;Zo\xC3\xA9\r\n";
  EcritOctets(Chemin("base.csv"), base);
  const std::string options = "-q -p 2";
  const std::pair<const char*, std::string> cas[] = {
      {"file to pipe", "\"$B\" " + options + " " + Q("base.csv") + " | cat"},
      {"pipe to pipe", "cat " + Q("base.csv") + " | \"$B\" " + options + " - | cat"},
      {"pipe to file",
       "cat " + Q("base.csv") + " | \"$B\" " + options + " -o " + Q("sortie.csv") + " - && cat " + Q("sortie.csv")},
  };
  for (const auto& [nom, commande] : cas) {
    SCOPED_TRACE(nom);
    const Resultat r = LanceShell(commande);
    EXPECT_EQ(r.code, 0) << r.erreurs;
    EXPECT_TRUE(r.sortie == attendu) << r.sortie.substr(0, 40);
  }
}

// Without a mark, the encoding is decided at the first byte above 0x7F, the
// source being read once, a pipe or a file alike; a later byte that is not
// UTF-8 fails, naming its line and the option, and leaves no destination.
// Declared, the source is read so.
TEST_F(Encodages, ProvedNotUtf8LateFails) {
  const std::string base =
      "1;HELENE;Orl\xC3\xA9"
      "ans\r\n2;ZOE;Caen\r\n3;NOEL;B\xE9ziers\r\n";
  EcritOctets(Chemin("base.csv"), base);
  const std::pair<const char*, std::string> cas[] = {
      {"pipe", "cat " + Q("base.csv") + " | \"$B\" -p 2 -o " + Q("sortie.csv") + " -"},
      {"file", "\"$B\" -p 2 -o " + Q("sortie.csv") + " " + Q("base.csv")},
  };
  for (const auto& [nom, commande] : cas) {
    SCOPED_TRACE(nom);
    const Resultat r = LanceShell(commande);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.erreurs.find("La ligne 3 n'est pas de l'UTF-8"), std::string::npos) << r.erreurs;
    EXPECT_NE(r.erreurs.find("--encodage-source"), std::string::npos) << r.erreurs;
    EXPECT_EQ(Contenu(dossier_), std::vector<std::string>{"base.csv"});
  }
  const Resultat declare = LanceShell("cat " + Q("base.csv") + " | \"$B\" -p 2 --encodage-source ansi -");
  EXPECT_EQ(declare.code, 0) << declare.erreurs;
  EXPECT_EQ(declare.sortie,
            "1;HELENE;Orl\xC3\xA9"
            "ans;H\xE9l\xE8ne\r\n2;ZOE;Caen;Zo\xE9\r\n3;NOEL;B\xE9ziers;No\xEBl\r\n");
}

TEST_F(Encodages, DeclaredEncodingsAndLineEnds) {
  struct Cas {
    const char* nom;
    std::vector<std::string> options;
    std::string source;
    int code;
    std::string attendu;  // the destination, or a piece of the message
  };
  const Cas cas[] = {
      {"declared ansi wins over the guess",
       {"--encodage-source", "ansi", "-p", "2"},
       "Orl\xC3\xA9"
       "ans;HELENE\r\n",
       0,
       "Orl\xC3\xA9"
       "ans;HELENE;H\xE9l\xE8ne\r\n"},
      {"declared utf-8, no mark",
       {"--encodage-source", "utf-8"},
       "ZOE;\xC3\xA9t\xC3\xA9\r\n",
       0,
       "ZOE;\xC3\xA9t\xC3\xA9;Zo\xC3\xA9\r\n"},
      {"declared utf-8, its mark", {"--encodage-source", "utf-8"}, "\xEF\xBB\xBFZOE\r\n", 0, "ZOE;Zo\xE9\r\n"},
      {"declared utf-8, malformed",
       {"--encodage-source", "utf-8"},
       "ZOE;\xE9t\xE9\r\n",
       1,
       "Aucun mappage pour le caractère Unicode"},
      {"mark contradicting the declaration",
       {"--encodage-source", "utf-8"},
       "\xFF\xFEZ\0O\0E\0"s,
       1,
       "La source commence par la marque de l'encodage utf-16le, alors que l'encodage déclaré par "
       "--encodage-source est utf-8"},
      {"declared utf-16le without a mark",
       {"--encodage-source", "utf-16le"},
       "Z\0O\0E\0\r\0\n\0"s,
       0,
       "ZOE;Zo\xE9\r\n"},
      {"declared utf-16be with its mark", {"--encodage-source", "utf-16be"}, "\xFE\xFF\0Z\0O\0E"s, 0, "ZOE;Zo\xE9\r\n"},
      {"UTF-8 without a mark, LF",
       {"--encodage", "utf-8-sans-marque", "--fin-de-ligne", "lf"},
       "ZOE\r\nNOEL\r\n",
       0,
       "ZOE;Zo\xC3\xA9\nNOEL;No\xC3\xABl\n"},
      {"UTF-16 and LF",
       {"--encodage", "utf-16", "--fin-de-ligne", "lf"},
       "ZOE\r\n",
       0,
       "\xFF\xFEZ\0O\0E\0;\0Z\0o\0\xE9\0\n\0"s},
      // Its first line begins with U+FEFF, which would read back as a mark.
      {"a first line that would read as a mark",
       {"--encodage", "utf-8-sans-marque", "-p", "2"},
       "\xEF\xBB\xBF\xEF\xBB\xBFZ\r\n",
       0,
       "\xEF\xBB\xBF\xEF\xBB\xBFZ;\r\n"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    EcritOctets(Chemin("base.csv"), c.source);
    std::vector<std::string> args = c.options;
    args.push_back(Chemin("base.csv").string());
    const Resultat r = Lance(args);
    EXPECT_EQ(r.code, c.code) << r.erreurs;
    if (c.code == 0) {
      EXPECT_EQ(r.sortie, c.attendu);
    } else {
      EXPECT_NE(r.erreurs.find(c.attendu), std::string::npos) << r.erreurs;
      EXPECT_TRUE(r.sortie.empty());
    }
  }
}

// A quoted field that holds a line break (an address, a comment) keeps its
// record whole: the first name goes after the record's last line.
TEST_F(Encodages, RecordsOverSeveralLines) {
  const std::string base = "1,DURAND,HELENE,\"12 rue X\n75001 PARIS\"\n2,MARTIN,ZOE,\"dit \"\"Zo\"\"\",x\n";
  EcritOctets(Chemin("base.csv"), base);
  Resultat r = Lance({"-s", ",", "-p", "3", Chemin("base.csv").string()});
  EXPECT_EQ(r.code, 0) << r.erreurs;
  EXPECT_EQ(r.sortie, En1252("1,DURAND,HELENE,\"12 rue X\r\n75001 PARIS\",Hélène\r\n"
                             "2,MARTIN,ZOE,\"dit \"\"Zo\"\"\",x,Zoé\r\n"));
  EXPECT_NE(r.erreurs.find("2 enregistrements lus (dont 1 sur plusieurs lignes), 2 écrits"), std::string::npos)
      << r.erreurs;

  // One record a line, as before.
  r = Lance({"-s", ",", "-p", "3", "--une-ligne-par-enregistrement", Chemin("base.csv").string()});
  EXPECT_EQ(r.code, 0) << r.erreurs;
  EXPECT_EQ(r.sortie, En1252("1,DURAND,HELENE,\"12 rue X,Hélène\r\n75001 PARIS\",\r\n"
                             "2,MARTIN,ZOE,\"dit \"\"Zo\"\"\",x,Zoé\r\n"));
  EXPECT_NE(r.erreurs.find("3 enregistrements lus, 3 écrits"), std::string::npos) << r.erreurs;

  // A stray double quote swallows no more than 100 lines: its line is a
  // record of its own, and the lines after it are records again.
  std::string egare = "\"MARTIN;PAUL\n";
  for (int i = 0; i < 150; ++i) egare += "DURAND;LEA\n";
  EcritOctets(Chemin("egare.csv"), egare);
  r = Lance({"-p", "2", Chemin("egare.csv").string()});
  EXPECT_EQ(r.code, 0) << r.erreurs;
  std::string attendu = "\"MARTIN;PAUL;\r\n";
  for (int i = 0; i < 150; ++i) attendu += En1252("DURAND;LEA;Léa\r\n");
  EXPECT_EQ(r.sortie, attendu);
  // Nor more than 1 Mi characters, though the field closes on the next line.
  EcritOctets(Chemin("long.csv"), "X;\"" + std::string(1024 * 1024, 'a') + "\nA\";LEA\n");
  r = Lance({"-p", "2", Chemin("long.csv").string()});
  EXPECT_EQ(r.code, 0) << r.erreurs;
  EXPECT_TRUE(r.sortie.ends_with("\r\nA\";LEA;\r\n")) << r.sortie.substr(r.sortie.size() - 20);
  EXPECT_NE(r.erreurs.find("2 enregistrements lus, 2 écrits"), std::string::npos) << r.erreurs;
}

// Cut into pieces at line ends and converted apart (GNU parallel --pipe, a
// cluster's mappers), a base gives the single run's bytes once the pieces
// are put end to end: in UTF-8 without a mark with characters Windows-1252
// lacks, and in Windows-1252.
TEST_F(Encodages, PiecesThroughGnuParallelGiveTheSingleRunsBytes) {
  if (LanceShell("command -v parallel").code != 0) GTEST_SKIP() << "GNU parallel is not installed";
  std::string utf8 = "\xEF\xBB\xBF";  // the mark goes with the first piece only
  std::string ansi;
  const char* prenoms[] = {"HELENE", "\xC5\x81UKASZ", "JEAN-FRANCOIS", "ZO\xC3\x8B", "\xC4\x90OR\xC4\x90\x45", "NOEL"};
  for (int i = 0; i < 3000; ++i) {
    const std::string p = prenoms[i % 6];
    utf8 += std::to_string(i) + ";" + p + ";\xC5\x81\xC3\xB3\x64\xC5\xBA " + std::to_string(i * 7) + "\r\n";
    ansi += std::to_string(i) + ";" + (i % 6 == 1 ? std::string("PAUL") : En1252("ÉLODIE")) +
            ";Orl\xE9"
            "ans\r\n";
  }
  EcritOctets(Chemin("utf8.csv"), utf8);
  EcritOctets(Chemin("ansi.csv"), ansi);
  const std::pair<const char*, std::string> cas[] = {
      {"utf8.csv", "-p 2 --encodage-source utf-8 --encodage utf-8-sans-marque"},
      {"ansi.csv", "-p 2 --encodage-source ansi"},
      {"ansi.csv", "-p 2 --encodage-source ansi --encodage utf-8-sans-marque --fin-de-ligne lf"},
  };
  for (const auto& [nom, options] : cas) {
    SCOPED_TRACE(std::string(nom) + " " + options);
    const Resultat seul = LanceShell("\"$B\" -q " + options + " " + Q(nom));
    ASSERT_EQ(seul.code, 0) << seul.erreurs;
    const Resultat morceaux =
        LanceShell("parallel --will-cite --pipe --block 2k -k \"$B\" -q " + options + " - < " + Q(nom));
    EXPECT_EQ(morceaux.code, 0) << morceaux.erreurs;
    EXPECT_TRUE(morceaux.sortie == seul.sortie) << morceaux.sortie.size() << " bytes, expected " << seul.sortie.size();
    EXPECT_GT(seul.sortie.size(), 4 * 2048u);
  }
}

}  // namespace
}  // namespace lirand::essais
