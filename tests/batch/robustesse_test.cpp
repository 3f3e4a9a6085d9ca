// lirand-batch in real pipelines: sources and destinations that cannot be
// read or written twice, reports that could overwrite a file, signals,
// permissions, links and memory.
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/communs/lancement.h"

namespace lirand::essais {
namespace {

class Robustesse : public DossierTemporaire {
 protected:
  // A base of several read blocks; with `large`, UTF-8 with its mark and a
  // character Windows-1252 lacks near its end, so that the whole destination
  // turns to UTF-8 late in the run.
  std::string Base(bool large) const {
    std::string base = large ? "\xEF\xBB\xBF" : "";
    for (int i = 0; i < 60000; ++i) base += std::to_string(i) + ";HELENE;jean-francois;" + std::to_string(i * 7) + "\r\n";
    if (large) base += "X;\xC5\x81UKASZ;\xC5\x81odz\r\n";
    base += "FIN;NOEL\r\n";
    return base;
  }
  std::string Q(const std::string& nom) const {
    std::string q = "'";  // built in steps: g++ 12 warns wrongly on "'" + string&&
    q += Chemin(nom).string();
    q += "'";
    return q;
  }
};

// Every way a script hands the program a source it can read once gives the
// bytes the same source gives as a regular file.
TEST_F(Robustesse, SourceReadThroughAPipeIsReadOnce) {
  // Without a reference for one kind of base, that kind ends there.
  const auto essaie = [&](bool large) {
    EcritOctets(Chemin("base.csv"), Base(large));
    const Resultat reference = Lance({"-p", "2", Chemin("base.csv").string()});
    ASSERT_EQ(reference.code, 0) << reference.erreurs;
    ASSERT_EQ(reference.sortie.substr(0, 3) == "\xEF\xBB\xBF", large);
    const std::pair<const char*, std::string> cas[] = {
        {"dev_stdin", "cat " + Q("base.csv") + " | \"$B\" -p 2 /dev/stdin"},
        {"dash", "cat " + Q("base.csv") + " | \"$B\" -p 2 -"},
        {"dash_redirected_file", "\"$B\" -p 2 - < " + Q("base.csv")},
        {"process_substitution", "\"$B\" -p 2 <(cat " + Q("base.csv") + ")"},
        {"fifo", "rm -f " + Q("f") + "; mkfifo " + Q("f") + " && { cat " + Q("base.csv") + " > " + Q("f") +
                     " & \"$B\" -p 2 " + Q("f") + "; }"},
        {"dev_stdin_to_file", "cat " + Q("base.csv") + " | \"$B\" -p 2 -o " + Q("sortie.csv") +
                                  " /dev/stdin && cat " + Q("sortie.csv")},
    };
    for (const auto& [nom, commande] : cas) {
      SCOPED_TRACE(nom);
      const Resultat r = LanceShell(commande);
      EXPECT_EQ(r.code, 0) << r.erreurs;
      EXPECT_TRUE(r.sortie == reference.sortie) << r.sortie.size() << " bytes, expected " << reference.sortie.size();
    }
  };
  for (const bool large : {false, true}) {
    SCOPED_TRACE(large ? "utf8_switch" : "ansi");
    essaie(large);
  }
}

// A destination that cannot start over still gets the whole text in UTF-8
// when Windows-1252 cannot hold it.
TEST_F(Robustesse, DestinationThatCannotRewindStillLosesNothing) {
  EcritOctets(Chemin("base.csv"), Base(true));
  const Resultat reference = Lance({"-p", "2", "-o", Chemin("ref.csv").string(), Chemin("base.csv").string()});
  ASSERT_EQ(reference.code, 0) << reference.erreurs;
  const std::string attendu = LitOctets(Chemin("ref.csv"));
  const std::pair<const char*, std::string> cas[] = {
      {"dev_stdout_into_a_pipe", "\"$B\" -p 2 -o /dev/stdout " + Q("base.csv") + " | cat"},
      {"dash_into_a_pipe", "\"$B\" -p 2 -o - " + Q("base.csv") + " | cat"},
      {"fifo", "rm -f " + Q("f") + "; mkfifo " + Q("f") + " && { cat " + Q("f") + " & \"$B\" -p 2 -o " + Q("f") +
                   " " + Q("base.csv") + "; wait; }"},
      {"dev_stdout_to_a_file", "\"$B\" -p 2 -o /dev/stdout " + Q("base.csv") + " > " + Q("s.csv") + " && cat " +
                                   Q("s.csv")},
  };
  for (const auto& [nom, commande] : cas) {
    SCOPED_TRACE(nom);
    const Resultat r = LanceShell(commande);
    EXPECT_EQ(r.code, 0) << r.erreurs;
    EXPECT_TRUE(r.sortie == attendu) << r.sortie.size() << " bytes, expected " << attendu.size();
  }
}

// The report of names not found may not name a file the run reads or writes.
TEST_F(Robustesse, ReportNamingAnotherFileOfTheRunIsRefused) {
  EcritOctets(Chemin("base.csv"), "A;ZOE\r\nB;XAVIERA\r\n");
  EcritOctets(Chemin("liste.txt"), "Zoé\r\n");
  EcritOctets(Chemin("dest.csv"), "ancienne");
  fs::create_symlink(Chemin("base.csv"), Chemin("lien-base"));
  fs::create_symlink("dest.csv", Chemin("lien-dest"));
  const std::string base = Chemin("base.csv").string();
  struct Cas {
    const char* nom;
    std::vector<std::string> arguments;
    const char* quoi;
  };
  const Cas cas[] = {
      {"source", {"-o", Chemin("d.csv").string(), "--non-trouves", base, base}, "la base source"},
      {"source_through_a_link", {"-o", Chemin("d.csv").string(), "--non-trouves", Chemin("lien-base").string(), base},
       "la base source"},
      {"source_spelt_otherwise", {"--non-trouves", (dossier_ / "." / "base.csv").string(), base}, "la base source"},
      {"list", {"-l", Chemin("liste.txt").string(), "--non-trouves", Chemin("liste.txt").string(), base},
       "la liste de prénoms"},
      {"destination", {"-o", Chemin("dest.csv").string(), "--non-trouves", Chemin("dest.csv").string(), base},
       "la destination"},
      {"destination_through_a_link",
       {"-o", Chemin("dest.csv").string(), "--non-trouves", Chemin("lien-dest").string(), base}, "la destination"},
      {"destination_not_yet_made",
       {"-o", Chemin("neuve.csv").string(), "--non-trouves", Chemin("neuve.csv").string(), base}, "la destination"},
  };
  const auto contenu = Contenu(dossier_);
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const Resultat r = Lance({c.arguments});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.erreurs.find(std::string("désigne le même fichier que ") + c.quoi), std::string::npos) << r.erreurs;
    EXPECT_TRUE(r.sortie.empty());
    EXPECT_EQ(Contenu(dossier_), contenu);
    EXPECT_EQ(LitOctets(Chemin("base.csv")), "A;ZOE\r\nB;XAVIERA\r\n");
    EXPECT_EQ(LitOctets(Chemin("liste.txt")), "Zoé\r\n");
    EXPECT_EQ(LitOctets(Chemin("dest.csv")), "ancienne");
  }
  // Standard input and output, when they are files.
  for (const auto& [nom, commande] : std::vector<std::pair<const char*, std::string>>{
           {"stdin", "\"$B\" --non-trouves " + Q("base.csv") + " - < " + Q("base.csv")},
           {"stdout", "\"$B\" --non-trouves " + Q("dest.csv") + " " + Q("base.csv") + " >> " + Q("dest.csv")}}) {
    SCOPED_TRACE(nom);
    const Resultat r = LanceShell(commande);
    EXPECT_EQ(r.code, 2) << r.erreurs;
    EXPECT_EQ(LitOctets(Chemin("base.csv")), "A;ZOE\r\nB;XAVIERA\r\n");
    EXPECT_EQ(LitOctets(Chemin("dest.csv")), "ancienne");
  }
}

// The report and the destination are put in place together.
TEST_F(Robustesse, ReportThatCannotBeMadeLeavesTheDestination) {
  EcritOctets(Chemin("base.csv"), "A;ZOE\r\nB;XAVIERA\r\n");
  EcritOctets(Chemin("dest.csv"), "ancienne");
  const Resultat r = Lance({"-p", "2", "-o", Chemin("dest.csv").string(), "--non-trouves",
                            Chemin("absent/nt.txt").string(), Chemin("base.csv").string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.erreurs.find("Impossible de créer le fichier"), std::string::npos) << r.erreurs;
  EXPECT_EQ(LitOctets(Chemin("dest.csv")), "ancienne");
  EXPECT_EQ(Contenu(dossier_), (std::vector<std::string>{"base.csv", "dest.csv"}));
}

// The new file beside a destination, while the run is held up reading a
// pipe that stays open.
std::vector<fs::path> Temporaires(const fs::path& dossier) {
  std::vector<fs::path> r;
  for (const auto& e : fs::directory_iterator(dossier)) {
    if (e.path().filename().string().rfind(".dest.csv.lirand-", 0) == 0) r.push_back(e.path());
  }
  return r;
}

// A run stopped by a signal leaves the old destination and nothing else; the
// new file is private while it is written.
TEST_F(Robustesse, InterruptedRunLeavesNothingBehind) {
  struct Cas {
    const char* nom;
    int signal;
    int code;
  };
  const Cas cas[] = {{"SIGINT", SIGINT, 130}, {"SIGTERM", SIGTERM, 143}, {"SIGHUP", SIGHUP, 129}};
  // A row whose source pipe cannot be made ends there; the other rows still
  // run.
  const auto essaie = [&](const Cas& c) {
    fs::remove(Chemin("source"));
    EcritOctets(Chemin("dest.csv"), "ancienne");
    fs::permissions(Chemin("dest.csv"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(::mkfifo(Chemin("source").c_str(), 0600), 0);
    // Read and write at once: opening does not wait, and the pipe stays open.
    const int pipe = ::open(Chemin("source").c_str(), O_RDWR);
    ASSERT_GE(pipe, 0);
    const std::string debut = "A;ZOE\r\nB;NOEL\r\n";
    ASSERT_EQ(::write(pipe, debut.data(), debut.size()), static_cast<ssize_t>(debut.size()));
    const Lancement l = Demarre({"-p", "2", "-o", Chemin("dest.csv").string(), Chemin("source").string()});
    std::vector<fs::path> enCours;
    for (int i = 0; i < 500 && enCours.empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      enCours = Temporaires(dossier_);
    }
    EXPECT_EQ(enCours.size(), 1u);
    if (!enCours.empty()) {
      struct stat st {};
      EXPECT_EQ(::stat(enCours[0].c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    ::kill(l.pid, c.signal);
    const Resultat r = Attend(l);
    ::close(pipe);
    // Ended by the signal itself, as the shell then tells.
    EXPECT_EQ(r.signal, c.signal) << r.erreurs;
    EXPECT_EQ(r.code, c.code) << r.erreurs;
    EXPECT_EQ(LitOctets(Chemin("dest.csv")), "ancienne");
    EXPECT_TRUE(Temporaires(dossier_).empty());
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    essaie(c);
  }
}

// Started with a standard descriptor closed, under a file size or memory
// limit: the run fails with a French message and status 1, and leaves the
// old files as they were and nothing else, here or in the temporary folder.
TEST_F(Robustesse, OddProcessStatesFailCleanly) {
  struct Cas {
    const char* nom;
    std::string commande;
    const char* message;
    bool limiteMemoire;
  };
  const std::string dans = "cd '" + dossier_.string() + "' && ";
  const Cas cas[] = {
      {"closed standard input as the source",
       dans + "\"$B\" -p 2 -o dest.csv --non-trouves nt.csv - <&-",
       "L'entrée standard est fermée : aucune base à lire.", false},
      {"closed standard output, output held back",
       dans + "ulimit -f 10240; TMPDIR=\"$PWD/tmp\" \"$B\" -p 2 u8.csv >&-",
       "La sortie standard est fermée : aucun endroit où écrire.", false},
      {"file size limit", dans + "ulimit -f 100; \"$B\" -p 2 -o dest.csv --non-trouves nt.csv base.csv",
       "Erreur d'écriture dans le flux.", false},
      {"endless line", dans + "ulimit -v 400000; \"$B\" -o dest.csv /dev/zero", "Mémoire insuffisante.", true},
      {"report of ever new names",
       dans + "ulimit -v 200000; awk 'BEGIN { for (i = 0; i < 3000000; i++) printf \"X;N%dQ\\r\\n\", i }' | "
              "\"$B\" -p 2 -q --non-trouves nt.csv -o dest.csv -",
       "Mémoire insuffisante.", true},
  };
  EcritOctets(Chemin("base.csv"), Base(false));
  EcritOctets(Chemin("u8.csv"), "A;ZO\xC3\x89;\xC5\x81odz\r\n");
  fs::create_directory(Chemin("tmp"));
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    if (c.limiteMemoire && kMemoireInstrumentee) continue;
    EcritOctets(Chemin("dest.csv"), "ancienne");
    EcritOctets(Chemin("nt.csv"), "ancien rapport");
    const Resultat r = LanceShell(c.commande);
    EXPECT_EQ(r.code, 1) << r.erreurs;
    EXPECT_EQ(r.erreurs, "lirand-batch : " + std::string(c.message) + "\n");
    EXPECT_EQ(LitOctets(Chemin("dest.csv")), "ancienne");
    EXPECT_EQ(LitOctets(Chemin("nt.csv")), "ancien rapport");
    EXPECT_EQ(Contenu(dossier_), (std::vector<std::string>{"base.csv", "dest.csv", "nt.csv", "tmp", "u8.csv"}));
    EXPECT_TRUE(Contenu(Chemin("tmp")).empty());
  }
}

// The report is replaced by another file while the run reads its source: it
// is left alone, and the destination, which goes in place with it, too.
TEST_F(Robustesse, DestinationAndReportGoInPlaceTogether) {
  EcritOctets(Chemin("dest.csv"), "ancienne");
  EcritOctets(Chemin("nt.csv"), "ancien rapport");
  ASSERT_EQ(::mkfifo(Chemin("source").c_str(), 0600), 0);
  // Not handed to the program, which would then never see the pipe's end.
  const int pipe = ::open(Chemin("source").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(pipe, 0);
  const std::string debut = "A;ZOE\r\nB;XAVIERA\r\n";
  ASSERT_EQ(::write(pipe, debut.data(), debut.size()), static_cast<ssize_t>(debut.size()));
  const Lancement l = Demarre({"-p", "2", "-o", Chemin("dest.csv").string(), "--non-trouves",
                               Chemin("nt.csv").string(), Chemin("source").string()});
  for (int i = 0; i < 500 && Temporaires(dossier_).empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EcritOctets(Chemin("intrus"), "intrus");
  fs::rename(Chemin("intrus"), Chemin("nt.csv"));
  ::close(pipe);
  const Resultat r = Attend(l);
  EXPECT_EQ(r.code, 1) << r.erreurs;
  EXPECT_NE(r.erreurs.find("Le fichier a été remplacé par un autre pendant l'écriture"), std::string::npos)
      << r.erreurs;
  EXPECT_EQ(LitOctets(Chemin("dest.csv")), "ancienne");
  EXPECT_EQ(LitOctets(Chemin("nt.csv")), "intrus");
  EXPECT_EQ(Contenu(dossier_), (std::vector<std::string>{"dest.csv", "nt.csv", "source"}));
}

// The destination ends with the permissions of the file it replaces, or
// those of a new file.
TEST_F(Robustesse, DestinationKeepsItsPermissions) {
  EcritOctets(Chemin("base.csv"), "A;ZOE\r\n");
  EcritOctets(Chemin("privee.csv"), "ancienne");
  ::chmod(Chemin("privee.csv").c_str(), 0640);
  ASSERT_EQ(Lance({"-o", Chemin("privee.csv").string(), Chemin("base.csv").string()}).code, 0);
  ASSERT_EQ(Lance({"-o", Chemin("neuve.csv").string(), Chemin("base.csv").string()}).code, 0);
  const mode_t masque = ::umask(022);
  ::umask(masque);
  struct stat st {};
  ASSERT_EQ(::stat(Chemin("privee.csv").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  ASSERT_EQ(::stat(Chemin("neuve.csv").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0666u & ~masque);
}

// A dangling link as destination is written through, as the shell's > does.
TEST_F(Robustesse, DanglingLinkIsWrittenThrough) {
  EcritOctets(Chemin("base.csv"), "A;ZOE\r\n");
  fs::create_directory(Chemin("sous"));
  fs::create_symlink("sous/cible.csv", Chemin("lien"));
  fs::create_symlink("lien", Chemin("lien-de-lien"));
  const Resultat r = Lance({"-p", "2", "-o", Chemin("lien-de-lien").string(), Chemin("base.csv").string()});
  ASSERT_EQ(r.code, 0) << r.erreurs;
  EXPECT_TRUE(fs::is_symlink(Chemin("lien")));
  EXPECT_TRUE(fs::is_symlink(Chemin("lien-de-lien")));
  EXPECT_EQ(LitOctets(Chemin("sous/cible.csv")), En1252("A;ZOE;Zoé\r\n"));
  EXPECT_EQ(Contenu(Chemin("sous")), std::vector<std::string>{"cible.csv"});
}

// Without the report, memory does not grow with the distinct first names.
TEST_F(Robustesse, MemoryIsBoundedWithoutTheReport) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's own memory hides the figure";
#endif
  std::string base;
  base.reserve(24'000'000);
  unsigned graine = 12345;
  for (int i = 0; i < 1'000'000; ++i) {
    base += "X;";
    for (int k = 0; k < 9; ++k) {
      graine = graine * 1103515245u + 12345u;
      base.push_back(static_cast<char>('A' + (graine >> 16) % 26));
    }
    base += ";1\r\n";
  }
  EcritOctets(Chemin("base.csv"), base);
  const Resultat r = Lance({"-p", "2", "-o", Chemin("d.csv").string(), Chemin("base.csv").string()});
  ASSERT_EQ(r.code, 0) << r.erreurs;
  EXPECT_LT(r.memoireKo, 16 * 1024);
}

}  // namespace
}  // namespace lirand::essais
