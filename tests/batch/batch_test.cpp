// Runs lirand-batch as a user would, on small files made by each test.
#include <poll.h>
#include <pty.h>

#include <algorithm>
#include <chrono>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "conversion/fichiertexte.h"
#include "conversion/generation.h"
#include "lignes/memoirelignes.h"
#include "namelist/listedemarrage.h"
#include "namelist/ordreliste.h"
#include "tests/communs/lancement.h"

namespace lirand::essais {
namespace {

class Batch : public DossierTemporaire {};

TEST_F(Batch, SeparatorsPositionsAndQuotedRecords) {
  struct Cas {
    const char* nom;
    std::vector<std::string> options;
    std::string source;    // UTF-8 literal, written in Windows-1252
    std::string attendu;   // UTF-8 literal, expected in Windows-1252
  };
  const Cas cas[] = {
      {"defaults: semicolon, field 1", {}, "HELENE;DURAND\r\n", "HELENE;DURAND;Hélène\r\n"},
      {"field 2, blank line dropped, record trimmed",
       {"-p", "2"},
       "DURAND;jean-francois;12\n\n  DURAND;ZOE  \n",
       "DURAND;jean-francois;12;Jean-François\r\nDURAND;ZOE;Zoé\r\n"},
      {"comma, no final break", {"-s", ",", "-p", "2"}, "DURAND,NOEL", "DURAND,NOEL,Noël\r\n"},
      {"tab, tabs kept at both ends",
       {"-s", "tab", "-p", "2"},
       "DURAND\tTHEO\r\n\tLEA\t\r\n",
       "DURAND\tTHEO\tThéo\r\n\tLEA\t\tLéa\r\n"},
      {"quoted records, option value joined",
       {"-p2"},
       "\"DURAND;PAUL\"\r\n'MARTIN;LEO'\r\n",
       "DURAND;PAUL;Paul\r\nMARTIN;LEO;Léo\r\n"},
      {"long option with =, no such field", {"--position=3"}, "A;B", "A;B;\r\n"},
      {"empty source", {}, "", ""},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    EcritOctets(Chemin("base.csv"), En1252(c.source));
    std::vector<std::string> args = c.options;
    args.push_back(Chemin("base.csv").string());
    const Resultat r = Lance(args);
    EXPECT_EQ(r.code, 0) << r.erreurs;
    EXPECT_EQ(r.sortie, En1252(c.attendu));
  }
}

TEST_F(Batch, MarkedUtf8AndUnmarkedUtf8) {
  // With its mark the file is UTF-8; the destination is written as the window
  // writes it, in Windows-1252.
  EcritOctets(Chemin("marque.csv"), "\xEF\xBB\xBF" "Val\xC3\xA9rie;ELOISE\r\n");
  Resultat r = Lance({"-p", "2", Chemin("marque.csv").string()});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.sortie, En1252("Valérie;ELOISE;Eloïse\r\n"));
  // Without a mark the bytes are UTF-8, and so is the destination, without
  // a mark either.
  EcritOctets(Chemin("sans.csv"), "Val\xC3\xA9rie;ELOISE\r\n");
  r = Lance({"-p", "2", Chemin("sans.csv").string()});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.sortie, "Val\xC3\xA9rie;ELOISE;Elo\xC3\xAFse\r\n");
  // A character Windows-1252 lacks makes the whole destination UTF-8.
  EcritOctets(Chemin("large.csv"), "\xEF\xBB\xBF" "ZOE;\xC5\x81" "ODZ\r\n");
  r = Lance({"-o", Chemin("large.out").string(), Chemin("large.csv").string()});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(LitOctets(Chemin("large.out")), "\xEF\xBB\xBF" "ZOE;\xC5\x81" "ODZ;Zo\xC3\xA9\r\n");
  r = Lance({"--encodage", "utf-16", "-p", "2", Chemin("sans.csv").string()});
  EXPECT_EQ(r.sortie.substr(0, 4), std::string("\xFF\xFEV\0", 4));
}

TEST_F(Batch, MalformedUtf8FailsWithoutOutput) {
  EcritOctets(Chemin("mauvais.csv"), "\xEF\xBB\xBF" "A;ZOE\r\nB;\xC3(\r\n");
  EcritOctets(Chemin("ancien.out"), "ancien");
  const Resultat r = Lance({"-p", "2", "-o", Chemin("ancien.out").string(), "--non-trouves",
                            Chemin("nt.txt").string(), Chemin("mauvais.csv").string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.erreurs.find("Aucun mappage pour le caractère Unicode n'existe dans la page de code "
                           "multi-octet cible."),
            std::string::npos)
      << r.erreurs;
  EXPECT_EQ(LitOctets(Chemin("ancien.out")), "ancien");
  EXPECT_EQ(Contenu(dossier_), (std::vector<std::string>{"ancien.out", "mauvais.csv"}));
}

TEST_F(Batch, MissingSourceAndUnwritableDestination) {
  Resultat r = Lance({Chemin("absente.csv").string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.erreurs.find("Impossible d'ouvrir le fichier \"" + Chemin("absente.csv").string() + "\"."),
            std::string::npos)
      << r.erreurs;
  EcritOctets(Chemin("base.csv"), "A;B\r\n");
  r = Lance({"-o", Chemin("pas/de/dossier.csv").string(), Chemin("base.csv").string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.erreurs.find("Impossible de créer le fichier"), std::string::npos) << r.erreurs;
}

TEST_F(Batch, PersonalListAndNotFoundReport) {
  // Not sorted, in two cases, with a blank line: the first spelling of a
  // key wins.
  EcritOctets(Chemin("liste.txt"), "\xEF\xBB\xBF" "Solène\r\nMaëlys\r\n\r\nSOLÈNE\r\n");
  EcritOctets(Chemin("base.csv"), En1252("1;SOLENE\r\n2;MAELYS-HELENE\r\n3;PAUL\r\n4;paul\r\n5;JEAN-PAUL\r\n6;\r\n"));
  const Resultat r = Lance({"-p", "2", "-l", Chemin("liste.txt").string(), "--non-trouves",
                            Chemin("nt.txt").string(), Chemin("base.csv").string()});
  ASSERT_EQ(r.code, 0) << r.erreurs;
  // The personal list replaces the built-in one: HELENE is not found.
  EXPECT_EQ(r.sortie, En1252("1;SOLENE;Solène\r\n2;MAELYS-HELENE;Maëlys-Helene\r\n3;PAUL;Paul\r\n"
                             "4;paul;Paul\r\n5;JEAN-PAUL;Jean-Paul\r\n6;;\r\n"));
  // Most frequent first, ties in alphabetical order; UTF-8 with its mark.
  // Hélène, missing from the personal list, is suggested as the extended
  // list spells it, sure.
  EXPECT_EQ(LitOctets(Chemin("nt.txt")), "\xEF\xBB\xBF" "Paul;3;;\r\nHelene;1;H\xC3\xA9l\xC3\xA8ne;100\r\nJean;1;;\r\n");
  EXPECT_NE(r.erreurs.find("6 enregistrements lus, 6 écrits, 1 prénom trouvé, 4 non trouvés"), std::string::npos)
      << r.erreurs;
}

// The report is CSV: a part holding the separator or a double quote is
// quoted, so that every line has four fields.
TEST_F(Batch, NotFoundReportIsCsv) {
  EcritOctets(Chemin("base.csv"), "1;\"PAUL;MARC\"\r\n2;JE\"AN\r\n3;PAUL;MARC\r\n");
  const Resultat r = Lance({"-p", "2", "--non-trouves", Chemin("nt.txt").string(), Chemin("base.csv").string()});
  ASSERT_EQ(r.code, 0) << r.erreurs;
  EXPECT_EQ(LitOctets(Chemin("nt.txt")), "\xEF\xBB\xBF" "\"Je\"\"an\";1;;\r\nPaul;1;;\r\n\"Paul;marc\";1;;\r\n");
}

// Each part not found gets the spelling the model of accents proposes and its
// confidence in whole percent, or two empty fields when the re-cased part is
// as good as the model can say.
TEST_F(Batch, NotFoundReportSuggestsSpellings) {
  EcritOctets(Chemin("base.csv"), "1;MAELY\r\n2;ELODIE-PALEMON\r\n3;maely\r\n4;BORIS\r\n5;JEAN-PAUL\r\n");
  EcritOctets(Chemin("vide.txt"), "");
  const Resultat r = Lance({"-p", "2", "-l", Chemin("vide.txt").string(), "--non-trouves", Chemin("nt.txt").string(),
                            Chemin("base.csv").string()});
  ASSERT_EQ(r.code, 0) << r.erreurs;
  // The destination is only re-cased: the model never writes into it.
  EXPECT_EQ(r.sortie, "1;MAELY;Maely\r\n2;ELODIE-PALEMON;Elodie-Palemon\r\n3;maely;Maely\r\n4;BORIS;Boris\r\n"
                      "5;JEAN-PAUL;Jean-Paul\r\n");
  const std::string rapport = LitOctets(Chemin("nt.txt"));
  const std::regex ligne(
      "\xEF\xBB\xBF"
      "Maely;2;Ma\xC3\xABly;(\\d+)\r\n"
      "Boris;1;;\r\n"
      "Elodie;1;\xC3\x89lodie;(\\d+)\r\n"
      "Jean;1;;\r\n"
      "Palemon;1;Pal\xC3\xA9mon;(\\d+)\r\n"
      "Paul;1;;\r\n");
  std::smatch m;
  ASSERT_TRUE(std::regex_match(rapport, m, ligne)) << rapport;
  for (std::size_t i = 1; i < m.size(); ++i) {
    EXPECT_GE(std::stoi(m[i].str()), 85);
    EXPECT_LE(std::stoi(m[i].str()), 100);
  }
}

// A program that finds no model still converts and writes its report, with
// the suggestions left empty, and says why.
TEST_F(Batch, NotFoundReportWithoutModel) {
  const fs::path programme = Chemin("lirand-batch");
  fs::copy_file(LIRAND_BATCH, programme);
  EcritOctets(Chemin("base.csv"), "MAELY\r\n");
  const Resultat r = Lance({"--non-trouves", Chemin("nt.txt").string(), Chemin("base.csv").string()}, programme);
  ASSERT_EQ(r.code, 0) << r.erreurs;
  EXPECT_EQ(r.sortie, "MAELY;Maely\r\n");
  EXPECT_EQ(LitOctets(Chemin("nt.txt")), "\xEF\xBB\xBF" "Maely;1;;\r\n");
  EXPECT_NE(r.erreurs.find("LirandModeleAccents.txt"), std::string::npos) << r.erreurs;
  EXPECT_NE(r.erreurs.find("n'aura pas de suggestion"), std::string::npos) << r.erreurs;
}

// The report spells each part as the destination writes it, accented
// capitals included, one line per written spelling: two lone surrogates of a
// malformed UTF-16 source are both written U+FFFD and count together.
TEST_F(Batch, NotFoundReportSpellsPartsAsTheDestination) {
  EcritOctets(Chemin("base.csv"), "\xEF\xBB\xBF" "1;\xC3\x89XYZZY\r\n2;exyzzy\r\n3;EXYZZY\r\n");
  Resultat r = Lance({"-p", "2", "--majuscules-accentuees", "--non-trouves", Chemin("nt.txt").string(),
                      Chemin("base.csv").string()});
  ASSERT_EQ(r.code, 0) << r.erreurs;
  EXPECT_EQ(r.sortie, En1252("1;ÉXYZZY;Éxyzzy\r\n2;exyzzy;Exyzzy\r\n3;EXYZZY;Exyzzy\r\n"));
  EXPECT_EQ(LitOctets(Chemin("nt.txt")), "\xEF\xBB\xBF" "Exyzzy;2;;\r\n\xC3\x89xyzzy;1;;\r\n");
  r = Lance({"-p", "2", "--non-trouves", Chemin("nt.txt").string(), Chemin("base.csv").string()});
  ASSERT_EQ(r.code, 0) << r.erreurs;
  EXPECT_EQ(LitOctets(Chemin("nt.txt")), "\xEF\xBB\xBF" "Exyzzy;3;;\r\n");

  // UTF-16 LE: "1;\uD800Q" and "2;\uDC00Q", each surrogate alone.
  EcritOctets(Chemin("seuls.csv"), std::string("\xFF\xFE" "1\0;\0\x00\xD8Q\0\r\0\n\0" "2\0;\0\x00\xDCQ\0\r\0\n\0", 26));
  r = Lance({"-p", "2", "--non-trouves", Chemin("nt.txt").string(), "-o", Chemin("d.csv").string(),
             Chemin("seuls.csv").string()});
  ASSERT_EQ(r.code, 0) << r.erreurs;
  EXPECT_EQ(LitOctets(Chemin("nt.txt")), "\xEF\xBB\xBF" "\xEF\xBF\xBDq;2;;\r\n");
}

TEST_F(Batch, StartUpListBesideTheProgram) {
  const fs::path programme = Chemin("lirand-batch");
  fs::copy_file(LIRAND_BATCH, programme);
  EcritOctets(Chemin("base.csv"), "HELENE\r\nMAELYS\r\n");
  Resultat r = Lance({Chemin("base.csv").string()}, programme);
  EXPECT_EQ(r.sortie, En1252("HELENE;Hélène\r\nMAELYS;Maelys\r\n"));
  EcritOctets(Chemin("LirandAccentues.txt"), En1252("Maëlys\r\n"));
  r = Lance({Chemin("base.csv").string()}, programme);
  EXPECT_EQ(r.sortie, En1252("HELENE;Helene\r\nMAELYS;Maëlys\r\n"));
}

// The start-up list is looked up in the personal folder, then the shared
// configuration folders, then beside the program: the first found wins.
TEST_F(Batch, StartUpListFromThePersonalFolderFirst) {
  const fs::path programme = Chemin("bin/lirand-batch");
  fs::create_directories(programme.parent_path());
  fs::copy_file(LIRAND_BATCH, programme);
  EcritOctets(Chemin("base.csv"), "HELENE\r\nMAELYS\r\nZOE\r\n");
  EcritOctets(Chemin("bin/LirandAccentues.txt"), En1252("Maëlys\r\n"));
  fs::create_directories(Chemin("xdg/orvy-lirand"));
  EcritOctets(Chemin("xdg/orvy-lirand/LirandAccentues.txt"), En1252("Hélène\r\n"));
  Resultat r = Lance({Chemin("base.csv").string()}, programme);
  EXPECT_EQ(r.sortie, En1252("HELENE;Hélène\r\nMAELYS;Maelys\r\nZOE;Zoe\r\n"));
  // The personal list, out of order and with stray blanks, as typed.
  fs::create_directories(Chemin("config/orvy-lirand"));
  EcritOctets(Chemin("config/orvy-lirand/LirandAccentues.txt"), En1252("Zoé\r\n\t Maëlys \r\n"));
  r = Lance({Chemin("base.csv").string()}, programme);
  EXPECT_EQ(r.sortie, En1252("HELENE;Helene\r\nMAELYS;Maëlys\r\nZOE;Zoé\r\n"));
}

// A list given with -l is searched whatever its order, its blanks and tabs;
// of two spellings of one key the first in the file wins.
TEST_F(Batch, ListFileSearchedWhateverItsOrder) {
  EcritOctets(Chemin("liste.txt"), En1252("Zoé\r\n  Hélène \r\n\t\r\nAbélard\r\nAgnès\r\nRené\r\nRene\r\n"));
  EcritOctets(Chemin("base.csv"), "ZOE\r\nHELENE\r\nABELARD\r\nAGNES\r\nRENE\r\n");
  const Resultat r = Lance({"-l", Chemin("liste.txt").string(), Chemin("base.csv").string()});
  EXPECT_EQ(r.code, 0) << r.erreurs;
  EXPECT_EQ(r.sortie, En1252("ZOE;Zoé\r\nHELENE;Hélène\r\nABELARD;Abélard\r\nAGNES;Agnès\r\nRENE;René\r\n"));
}

// The extended list shipped with the program, found from the program's own
// folder (the build tree mirrors the installed layout), and the capitals
// that keep their accents.
TEST_F(Batch, ExtendedListAndAccentedCapitals) {
  EcritOctets(Chemin("base.csv"), "1;ELODIE\r\n2;JEAN-ERIC\r\n3;HELENE\r\n4;PIERRE\r\n");
  struct Cas {
    const char* nom;
    std::vector<std::string> options;
    std::string attendu;  // UTF-8 literal, expected in Windows-1252
  };
  const Cas cas[] = {
      {"built_in", {}, "1;ELODIE;Elodie\r\n2;JEAN-ERIC;Jean-Eric\r\n3;HELENE;Hélène\r\n4;PIERRE;Pierre\r\n"},
      {"extended", {"--liste-etendue"},
       "1;ELODIE;Elodie\r\n2;JEAN-ERIC;Jean-Eric\r\n3;HELENE;Hélène\r\n4;PIERRE;Pierre\r\n"},
      {"extended_accented_capitals", {"--liste-etendue", "--majuscules-accentuees"},
       "1;ELODIE;Élodie\r\n2;JEAN-ERIC;Jean-Éric\r\n3;HELENE;Hélène\r\n4;PIERRE;Pierre\r\n"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"-p", "2", Chemin("base.csv").string()});
    const Resultat r = Lance(args);
    EXPECT_EQ(r.code, 0) << r.erreurs;
    EXPECT_EQ(r.sortie, En1252(c.attendu));
  }
  // A copy of the program without its data folder says which file it lacks.
  const fs::path programme = Chemin("lirand-batch");
  fs::copy_file(LIRAND_BATCH, programme);
  const Resultat r = Lance({"--liste-etendue", Chemin("base.csv").string()}, programme);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.erreurs.find("Impossible d'ouvrir le fichier"), std::string::npos) << r.erreurs;
  EXPECT_NE(r.erreurs.find("LirandEtendue.txt"), std::string::npos) << r.erreurs;
}

// A header record gets the title of the new column; the records after it
// are converted.
TEST_F(Batch, HeaderRecord) {
  struct Cas {
    const char* nom;
    std::vector<std::string> options;
    std::string source, attendu;  // UTF-8 literals, Windows-1252 on disk
  };
  const Cas cas[] = {
      {"semicolon", {"-p", "2"}, "NOM;PRENOM\r\nDURAND;HELENE\r\n", "NOM;PRENOM;Prénom accentué\r\nDURAND;HELENE;Hélène\r\n"},
      {"quoted_fields", {"-p", "2"}, "\"NOM\";\"PRENOM\"\r\n\"DURAND\";\"ZOE\"\r\n",
       "\"NOM\";\"PRENOM\";\"Prénom accentué\"\r\n\"DURAND\";\"ZOE\";Zoé\r\n"},
      {"blank_lines_before", {"-s", "tab", "-p", "1"}, "\r\n \r\nPRENOM\tVILLE\r\nNOEL\tSENS\r\n",
       "PRENOM\tVILLE\tPrénom accentué\r\nNOEL\tSENS\tNoël\r\n"},
      {"header_only", {}, "PRENOM\r\n", "PRENOM;Prénom accentué\r\n"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    EcritOctets(Chemin("base.csv"), En1252(c.source));
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"--en-tete", Chemin("base.csv").string()});
    const Resultat r = Lance(args);
    EXPECT_EQ(r.code, 0) << r.erreurs;
    EXPECT_EQ(r.sortie, En1252(c.attendu));
  }
}

// The separator found in the first records (-s auto) and the first-name
// field found by its title in the header (-p TITRE), in a file and through a
// pipe.
TEST_F(Batch, SeparatorAndFieldFound) {
  struct Cas {
    const char* nom;
    std::vector<std::string> options;
    std::string source, attendu;  // UTF-8 literals, Windows-1252 on disk
    std::string annonce;          // what standard error says of the choice
  };
  const Cas cas[] = {
      {"comma_and_title", {"-s", "auto", "-p", "prénom", "--en-tete"}, "Code,Nom,Prénom\r\n1,DURAND,HELENE\r\n",
       "Code,Nom,Prénom,Prénom accentué\r\n1,DURAND,HELENE,Hélène\r\n", "séparateur virgule, champ 3"},
      {"tab_by_number", {"-s", "auto", "-p", "2"}, "1\tZOE\r\n2\tNOEL\r\n", "1\tZOE\tZoé\r\n2\tNOEL\tNoël\r\n",
       "séparateur tabulation, champ 2"},
      {"nothing_clear_keeps_semicolon", {"-s", "auto"}, "ZOE\r\nNOEL\r\n", "ZOE;Zoé\r\nNOEL;Noël\r\n",
       "séparateur point-virgule, champ 1"},
      {"title_with_given_separator", {"-p", "FIRST NAME", "--en-tete"}, "Id;First_Name\r\n7;ELOISE\r\n",
       "Id;First_Name;Prénom accentué\r\n7;ELOISE;Eloïse\r\n", "séparateur point-virgule, champ 2"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    EcritOctets(Chemin("base.csv"), En1252(c.source));
    std::vector<std::string> args = c.options;
    args.push_back(Chemin("base.csv").string());
    const Resultat r = Lance(args);
    EXPECT_EQ(r.code, 0) << r.erreurs;
    EXPECT_EQ(r.sortie, En1252(c.attendu));
    EXPECT_NE(r.erreurs.find("lirand-batch : " + c.annonce), std::string::npos) << r.erreurs;
  }
  // A header without the field asked for: an error, and no output.
  EcritOctets(Chemin("base.csv"), "Code;Nom\r\n1;DURAND\r\n");
  const Resultat r = Lance({"-p", "Prénom", "--en-tete", "-o", Chemin("sortie.csv").string(), Chemin("base.csv").string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.erreurs.find("aucun champ « Prénom » dans l'en-tête de la base"), std::string::npos) << r.erreurs;
  EXPECT_FALSE(fs::exists(Chemin("sortie.csv")));
}

// Each wrong command line, with the message it gets: exit 2, nothing on
// standard output, the message and the pointer to --help on standard error.
TEST_F(Batch, UsageErrors) {
  EcritOctets(Chemin("base.csv"), "A\r\n");
  const std::string base = Chemin("base.csv").string();
  struct Cas {
    const char* nom;
    std::vector<std::string> arguments;
    std::string message;
  };
  const Cas cas[] = {
      {"no_source", {}, "la base source manque"},
      {"position_zero", {"-p", "0", base}, "position du prénom invalide « 0 » (attendu : un nombre de 1 à 99)"},
      {"position_too_high", {"-p", "100", base}, "position du prénom invalide « 100 »"},
      {"position_negative", {"-p", "-3", base}, "position du prénom invalide « -3 »"},
      {"title_without_header", {"-p", "x", base}, "-p « x » désigne le champ par son titre : il faut --en-tete"},
      {"unknown_separator", {"-s", "|", base}, "séparateur inconnu « | » (attendu : ';', ',', tab ou auto)"},
      {"unknown_encoding",
       {"--encodage", "latin9", base},
       "encodage inconnu « latin9 » (attendu : ansi, utf-8, utf-8-sans-marque ou utf-16)"},
      {"unknown_source_encoding", {"--encodage-source", "utf-16", base}, "encodage de la source inconnu « utf-16 »"},
      {"unknown_line_end", {"--fin-de-ligne", "cr", base}, "fin de ligne inconnue « cr » (attendu : crlf ou lf)"},
      {"unknown_option", {"--inconnue", base}, "option inconnue « --inconnue »"},
      {"two_sources", {base, base}, "une seule base source est attendue (« " + base + " » en trop)"},
      {"value_missing", {base, "-o"}, "l'option -o attend une valeur"},
      {"two_lists", {"--liste-etendue", "-l", base, base}, "--liste-etendue et -l ne vont pas ensemble"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const Resultat r = Lance(c.arguments);
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.sortie.empty());
    EXPECT_NE(r.erreurs.find("lirand-batch : " + c.message), std::string::npos) << r.erreurs;
    EXPECT_NE(r.erreurs.find("Essayez « lirand-batch --help »"), std::string::npos) << r.erreurs;
  }
  const Resultat aide = Lance({"--help"});
  EXPECT_EQ(aide.code, 0);
  EXPECT_NE(aide.sortie.find("Usage : lirand-batch"), std::string::npos);
  const Resultat version = Lance({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.sortie.rfind("lirand-batch ", 0), 0u) << version.sortie;
}

// The help names every option in its short and long forms, and every exit
// status, within 80 columns.
TEST_F(Batch, HelpCompleteWithin80Columns) {
  const Resultat aide = Lance({"--aide"});
  ASSERT_EQ(aide.code, 0);
  for (const char* forme : {"-s, --separateur", "-p, --position", "-l, --liste", "-o, --sortie", "--liste-etendue",
                            "--majuscules-accentuees", "--en-tete", "--non-trouves", "--encodage",
                            "-q, --silencieux", "-h, --help, --aide", "--version", "\n  --  ", "128+n"}) {
    EXPECT_NE(aide.sortie.find(forme), std::string::npos) << forme;
  }
  std::size_t debut = 0;
  while (debut < aide.sortie.size()) {
    const std::size_t fin = aide.sortie.find('\n', debut);
    const std::string ligne = aide.sortie.substr(debut, fin - debut);
    const auto colonnes = std::count_if(ligne.begin(), ligne.end(), [](char o) { return (o & 0xC0) != 0x80; });
    EXPECT_LE(colonnes, 80) << ligne;
    debut = fin == std::string::npos ? fin : fin + 1;
  }
}

// The help or the version that cannot be written, to a closed or a full
// output, is a failure with a message, not a silent success.
TEST_F(Batch, HelpAndVersionOnAClosedOrFullOutput) {
  const std::pair<const char*, const char*> sorties[] = {
      {">&-", "La sortie standard est fermée : aucun endroit où écrire."},
      {">/dev/full", "écriture impossible sur la sortie standard"},
  };
  for (const char* option : {"--help", "--version"}) {
    for (const auto& [redirection, message] : sorties) {
      SCOPED_TRACE(std::string(option) + " " + redirection);
      const Resultat r = Lance({"-c", std::string("exec \"$0\" \"$1\" ") + redirection, LIRAND_BATCH, option},
                               "/bin/sh");
      EXPECT_EQ(r.code, 1);
      EXPECT_EQ(r.erreurs, "lirand-batch : " + std::string(message) + "\n");
    }
  }
}

// On a terminal, a run that lasts shows a progress line on standard error,
// erased before the summary; -q shows neither; elsewhere there is no progress
// line at all.
TEST_F(Batch, ProgressLineOnATerminalOnly) {
  ASSERT_EQ(::mkfifo(Chemin("source").c_str(), 0600), 0);
  std::string moitie;
  for (int i = 0; i < 20000; ++i) moitie += "A;HELENE;" + std::to_string(i) + "\r\n";
  struct Cas {
    const char* nom;
    bool terminal;
    std::vector<std::string> options;
    bool avancement, bilan;
  };
  const Cas cas[] = {
      {"terminal", true, {}, true, true},
      {"terminal_quiet", true, {"-q"}, false, false},
      {"file", false, {}, false, true},
  };
  // A row whose pipe cannot be fed ends there; the other rows still run.
  const auto essaie = [&](const Cas& c) {
    std::vector<std::string> arguments = c.options;
    arguments.insert(arguments.end(), {"-p", "2", "-o", Chemin("d.csv").string(), Chemin("source").string()});
    int maitre = -1;
    Lancement l;
    if (c.terminal) {
      // Standard error on a terminal of its own; output to a file.
      const pid_t pid = ::forkpty(&maitre, nullptr, nullptr, nullptr);
      if (pid == 0) {
        ::dup2(STDERR_FILENO, STDOUT_FILENO);
        std::vector<char*> argv{const_cast<char*>(LIRAND_BATCH)};
        for (auto& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(LIRAND_BATCH, argv.data());
        ::_exit(127);
      }
      l.pid = pid;
    } else {
      l = Demarre(arguments);
    }
    // The source comes in two halves, a second apart, so that the run lasts.
    const int pipe = ::open(Chemin("source").c_str(), O_WRONLY);
    ASSERT_GE(pipe, 0);
    ASSERT_EQ(::write(pipe, moitie.data(), moitie.size()), static_cast<ssize_t>(moitie.size()));
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    ASSERT_EQ(::write(pipe, moitie.data(), moitie.size()), static_cast<ssize_t>(moitie.size()));
    ::close(pipe);
    std::string erreurs;
    if (c.terminal) {
      char tampon[4096];
      for (;;) {
        pollfd p{maitre, POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0) break;
        const ssize_t n = ::read(maitre, tampon, sizeof tampon);
        if (n <= 0) break;
        erreurs.append(tampon, static_cast<std::size_t>(n));
      }
      int statut = 0;
      ::waitpid(l.pid, &statut, 0);
      ::close(maitre);
      EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0);
    } else {
      const Resultat r = Attend(l);
      EXPECT_EQ(r.code, 0);
      erreurs = r.erreurs;
    }
    const std::size_t ligne = erreurs.find("lirand-batch : ");
    const std::size_t bilan = erreurs.find("40 000 enregistrements lus, 40 000 écrits");
    EXPECT_EQ(erreurs.find("Mo lus, ") != std::string::npos, c.avancement) << erreurs;
    EXPECT_EQ(bilan != std::string::npos, c.bilan) << erreurs;
    if (c.avancement) {
      // Erased before the summary.
      EXPECT_LT(ligne, bilan);
      EXPECT_NE(erreurs.rfind("\r\033[K", bilan), std::string::npos);
    }
    if (!c.terminal) {
      EXPECT_EQ(erreurs.find('\r'), std::string::npos);
    }
    EXPECT_EQ(LitOctets(Chemin("d.csv")).size(), 2 * (moitie.size() + 20000 * 7));
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    essaie(c);
  }
}

// The destination that the window would save after loading the whole file
// and generating: the reference the streamed conversion must equal.
std::string ConversionEntiere(const fs::path& source, const fs::path& destination, int position) {
  MemoireLignes src;
  ChargeFichier(src, source);
  MemoireLignes noms;
  ChargeListeDemarrage(noms, {}, OrdreListe());
  MemoireLignes dst;
  SuiviMuet suivi;
  Genere(src, dst, CopieNoms(noms), {u';', position}, suivi);
  SauveFichier(dst, destination);
  return LitOctets(destination);
}

TEST_F(Batch, StreamedEqualsWholeFileAcrossBlockBoundaries) {
  // The program reads blocks that 1 MiB is a multiple of: put a CR LF pair,
  // then a two-byte and a three-byte UTF-8 sequence, across that boundary.
  constexpr std::size_t kBloc = 1024 * 1024;
  struct Cas {
    const char* nom;
    std::string marque;
    std::string coupe;      // the bytes to cut at the boundary
    std::size_t avant;      // how many of them stand before it
    std::string fin;        // last line, to push the whole file to UTF-8 or not
  };
  const Cas cas[] = {
      {"CR LF cut, Windows-1252", "", "\r\n", 1, ""},
      {"two-byte UTF-8 sequence cut", "\xEF\xBB\xBF", "\xC3\xA9", 1, ""},
      {"three-byte UTF-8 sequence cut", "\xEF\xBB\xBF", "\xE2\x82\xAC", 2, ""},
      {"CR LF cut, destination turning to UTF-8", "\xEF\xBB\xBF", "\r\n", 1, "99;\xC5\x81UKASZ;\xC5\x81" "odz"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    std::string base = c.marque;
    const char* prenoms[] = {"HELENE", "jean-francois", "PIERRE", "\"ZOE\"", "NOEL  MARIE", "TEO"};
    for (int i = 0; base.size() < kBloc - 200; ++i) {
      base += std::to_string(i) + ";" + prenoms[i % 6] + ";" + std::string(i % 37, 'x') + (i % 5 ? "\r\n" : "\n");
    }
    // Fill up to the boundary, then the bytes to cut.
    base += "1;ZOE;";
    base += std::string(kBloc - c.avant - base.size(), 'y');
    base += c.coupe + "z\r\n";
    EXPECT_EQ(base.substr(kBloc - c.avant, c.coupe.size()), c.coupe);
    for (int i = 0; i < 20000; ++i) base += "A;CLEMENCE-" + std::to_string(i) + "\r\n";
    base += c.fin;
    EcritOctets(Chemin("base.csv"), base);

    const std::string attendu = ConversionEntiere(Chemin("base.csv"), Chemin("entier.csv"), 2);
    const Resultat r = Lance({"-p", "2", "-o", Chemin("flux.csv").string(), Chemin("base.csv").string()});
    EXPECT_EQ(r.code, 0) << r.erreurs;
    EXPECT_EQ(LitOctets(Chemin("flux.csv")), attendu);
    const Resultat standard = Lance({"-p", "2", Chemin("base.csv").string()});
    EXPECT_EQ(standard.sortie, attendu);
    EXPECT_EQ(attendu.substr(0, 3) == "\xEF\xBB\xBF", !c.fin.empty());
  }
}

// A source that comes through a pipe in pieces, its mark cut between two of
// them, or whose lines are longer than the blocks it is read in, gives what
// the whole file gives.
TEST_F(Batch, SourceInPiecesAndLinesLongerThanTheBlocks) {
  const std::string longue(3 * 1024 * 1024 + 17, 'x');
  struct Cas {
    const char* nom;
    std::vector<std::string> morceaux;  // written to the pipe one after the other
  };
  const Cas cas[] = {
      {"Windows-1252, one byte first", {"1", ";H\xC9L\xC8NE;2\r", "\n2;jean-francois\r\n3;ZOE"}},
      {"UTF-8 mark cut", {"\xEF", "\xBB", "\xBF" "1;HELENE\r\n2;\xC3\x89LODIE\r\n"}},
      {"UTF-16 mark cut", {"\xFF", std::string("\xFE" "1\0;\0Z\0O\0E\0\r\0\n\0", 15)}},
      {"short file that is no mark", {"\xEF\xBB"}},
      {"lines of three blocks and more", {"1;HELENE;" + longue + "\r\n", "2;" + longue + "\r\n3;NOEL\r\n"}},
      {"a long line without its break", {"1;HELENE\r\n2;ZOE;" + longue}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    std::string entiere;
    std::string commande = "{ ";
    for (std::size_t i = 0; i < c.morceaux.size(); ++i) {
      entiere += c.morceaux[i];
      const std::string morceau = Chemin("morceau" + std::to_string(i)).string();
      EcritOctets(morceau, c.morceaux[i]);
      commande += "cat '" + morceau + "'; sleep 0.1; ";
    }
    commande += "} | \"$B\" -p 2 -o '" + Chemin("flux.csv").string() + "' -";
    EcritOctets(Chemin("base.csv"), entiere);
    const std::string attendu = ConversionEntiere(Chemin("base.csv"), Chemin("entier.csv"), 2);
    const Resultat r = LanceShell(commande);
    EXPECT_EQ(r.code, 0) << r.erreurs;
    EXPECT_EQ(LitOctets(Chemin("flux.csv")), attendu);
    // The same file named on the command line, read in blocks.
    const Resultat f = Lance({"-p", "2", "-o", Chemin("fichier.csv").string(), Chemin("base.csv").string()});
    EXPECT_EQ(f.code, 0) << f.erreurs;
    EXPECT_EQ(LitOctets(Chemin("fichier.csv")), attendu);
  }
}

}  // namespace
}  // namespace lirand::essais
