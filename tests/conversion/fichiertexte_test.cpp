/*
 * Tests of loading a text file into a list of lines and saving it back. They cover the choice of
 * encoding by its mark or by the content, line cutting on CR, LF and CR LF, and failures that
 * leave the list as it was. They also cover bounds on memory, reading on a thread of its own, a
 * list kept as one UTF-8 text, and saving with trimmed line ends in an encoding that loses
 * nothing. Each test writes raw bytes into the folder of DossierTemporaire, loads them with
 * ChargeFichier and compares CopieLignes and the recorded encoding. Runs that need another user, a
 * changed folder or resource limits go through DansEnfant.
 */
#include "conversion/fichiertexte.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "conversion/codageutf8.h"
#include "conversion/codecs.h"
#include "conversion/decoupe.h"
#include "conversion/erreur.h"
#include "conversion/lectureenfond.h"
#include "conversion/parcours.h"
#include "conversion/messages.h"
#include "lignes/memoirelignes.h"
#include "tests/communs/outils_fichiers.h"

namespace lirand {
namespace {

using namespace essais;
using namespace std::string_literals;

// Every malformed text is expected to fail with this one message, whatever the place of the fault.
const std::string kMappageUtf8 = VersUtf8(kMessageMappage);

// ---- Encoding a text the way a test file holds it ---------------------------

std::string EnUtf8(VueTexte t) { return VersUtf8(t); }

// Each code unit becomes its Windows-1252 byte through Vers1252; a negative result means the test
// text has a character with no byte, and the test fails there.
std::string En1252(VueTexte t) {
  std::string r;
  for (char16_t c : t) {
    const int b = Vers1252(c);
    EXPECT_GE(b, 0) << "not in Windows-1252: " << static_cast<int>(c);
    r.push_back(static_cast<char>(b));
  }
  return r;
}

// Each code unit is split into its high and low byte, low first when `le` is true: é (U+00E9)
// gives E9 00 in LE and 00 E9 in BE. Surrogates are split like any other unit, so lone ones can be
// written.
std::string EnUtf16(VueTexte t, bool le) {
  std::string r;
  for (char16_t c : t) {
    const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
    r.push_back(le ? lo : hi);
    r.push_back(le ? hi : lo);
  }
  return r;
}

// One form of file: the encoding the loader must report for it, the mark written before the text,
// and the function that gives the text's bytes.
struct FormeFichier {
  const char* nom;
  Encodage encodage;
  std::string marque;
  std::string (*encode)(VueTexte);
};

// ANSI has no mark, so its files are judged by their content; the two lambdas capture nothing,
// which lets them convert to the plain function pointer of `encode`.
const FormeFichier kFormes[] = {
    {"ANSI", Encodage::Windows1252, "", &En1252},
    {"UTF-8", Encodage::Utf8, "\xEF\xBB\xBF", &EnUtf8},
    {"UTF-16LE", Encodage::Utf16LE, "\xFF\xFE", [](VueTexte t) { return EnUtf16(t, true); }},
    {"UTF-16BE", Encodage::Utf16BE, "\xFE\xFF", [](VueTexte t) { return EnUtf16(t, false); }},
};

class FichierTexte : public DossierTemporaire {
 protected:
  // A list that already holds something, to see what a load changes.
  static MemoireLignes ListeOccupee() {
    // Two lines and UTF-16 BE recorded: a failed load that cleared the lines or set an encoding
    // would show in ExpectInchangee.
    MemoireLignes l({u"avant", u"encore"});
    l.FixeEncodageFichier(Encodage::Utf16BE);
    return l;
  }
  static void ExpectInchangee(const MemoireLignes& l) {
    EXPECT_EQ(CopieLignes(l), (std::vector<Texte>{u"avant", u"encore"}));
    EXPECT_EQ(l.EncodageFichier(), Encodage::Utf16BE);
  }
  // The message of the Erreur that `f` throws, in UTF-8.
  template <class F>
  static std::string Message(F&& f) {
    // When `f` returns normally the text "(no failure)" comes back, so an expected failure that
    // did not happen shows as a mismatch of messages.
    try {
      f();
    } catch (const Erreur& e) {
      return e.what();
    }
    return "(no failure)";
  }
};

// ---- Loading: line cutting, in every encoding -------------------------------

TEST_F(FichierTexte, LinesOfEveryEncoding) {
  // `texte` is the content after the mark; each form encodes it, so the same cases run once per
  // encoding.
  struct Cas {
    const char* nom;
    Texte texte;  // the text after the mark
    std::vector<Texte> lignes;
  };
  // CR, LF and CR LF each end a line, LF CR counts as two breaks, and a break at the very end adds
  // no empty line; a CR alone therefore gives one empty line, not two.
  const Cas cas[] = {
      {"empty text", u"", {}},
      {"CR LF after each line", u"a\r\nb\r\n", {u"a", u"b"}},
      {"no break after the last line", u"a\r\nb", {u"a", u"b"}},
      {"empty line at the end", u"a\r\n\r\n", {u"a", u""}},
      {"LF", u"a\nb", {u"a", u"b"}},
      {"CR", u"a\rb", {u"a", u"b"}},
      {"LF CR is two breaks", u"a\n\rb", {u"a", u"", u"b"}},
      {"CR then CR LF", u"a\r\r\nb", {u"a", u"", u"b"}},
      {"break first", u"\r\na", {u"", u"a"}},
      {"CR alone", u"\r", {u""}},
      {"two LF", u"\n\n", {u"", u""}},
      // A zero code unit stays in its line and the rest of the file is read.
      {"zero inside a line", Texte(u"a\0b\r\nc", 6), {Texte(u"a\0b", 3), u"c"}},
      {"zero alone", Texte(u"\0", 1), {Texte(u"\0", 1)}},
      // TAB and every other code unit stay as they are.
      {"tabs and accents kept", u"\u00C9t\u00E9\t\r\n\tx\u00FF\r\n", {u"\u00C9t\u00E9\t", u"\tx\u00FF"}},
      {"blanks kept", u"  a  \r\n", {u"  a  "}},
  };
  // The same file name is rewritten for each case, so each load sees only that case's bytes.
  for (const FormeFichier& forme : kFormes) {
    for (const Cas& c : cas) {
      SCOPED_TRACE(std::string(forme.nom) + ": " + c.nom);
      const fs::path chemin = Chemin("base.csv");
      EcritOctets(chemin, forme.marque + forme.encode(c.texte));
      MemoireLignes liste;
      ChargeFichier(liste, chemin);
      EXPECT_EQ(CopieLignes(liste), c.lignes);
      EXPECT_EQ(liste.EncodageFichier(), forme.encodage);
    }
  }
}

TEST_F(FichierTexte, MarksAndTextWithoutMark) {
  struct Cas {
    const char* nom;
    std::string octets;
    Encodage encodage;
    std::vector<Texte> lignes;
  };
  // Only a full mark at the very start selects UTF-8 or UTF-16; any other start is judged on the
  // whole content.
  const Cas cas[] = {
      {"UTF-8 mark alone", "\xEF\xBB\xBF", Encodage::Utf8, {}},
      {"UTF-16 LE mark alone", "\xFF\xFE", Encodage::Utf16LE, {}},
      {"UTF-16 BE mark alone", "\xFE\xFF", Encodage::Utf16BE, {}},
      {"UTF-16 BE", "\xFE\xFF\x00\x41"s, Encodage::Utf16BE, {u"A"}},
      // Its first code unit is zero.
      {"UTF-32 LE mark taken for UTF-16 LE", "\xFF\xFE\x00\x00"s, Encodage::Utf16LE, {Texte(1, u'\0')}},
      // Shorter than a mark, or not one: Windows-1252.
      {"two bytes of the UTF-8 mark", "\xEF\xBB", Encodage::Windows1252, {u"\u00EF\u00BB"}},
      {"not quite the UTF-8 mark", "\xEF\xBB\x41", Encodage::Windows1252, {u"\u00EF\u00BBA"}},
      {"first byte of the UTF-16 LE mark", "\xFF", Encodage::Windows1252, {u"\u00FF"}},
      // Without a mark: UTF-8 when every byte above 0x7F is, the whole file
      // checked; Windows-1252 otherwise.
      {"UTF-8 without mark", "\xC3\xA9", Encodage::Utf8SansMarque, {u"\u00E9"}},
      {"UTF-8 without mark over lines",
       "Orl\xC3\xA9"
       "ans\r\n\xE2\x82\xAC\r\n",
       Encodage::Utf8SansMarque,
       {u"Orl\u00E9ans", u"\u20AC"}},
      {"UTF-8 at first, Windows-1252 later",
       "\xC3\xA9\r\nH\xE9l\xE8ne",
       Encodage::Windows1252,
       {u"\u00C3\u00A9", u"H\u00E9l\u00E8ne"}},
      {"first byte above 0x7F not UTF-8", "\xC3(\xC3\xA9", Encodage::Windows1252, {u"\u00C3(\u00C3\u00A9"}},
      {"UTF-8 sequence cut by the end", "A\xE2\x82", Encodage::Windows1252, {u"A\u00E2\u201A"}},
      {"ASCII only", "abc", Encodage::Windows1252, {u"abc"}},
      // Read byte by byte.
      {"UTF-16 without mark", "A\0B\0"s, Encodage::Windows1252, {Texte(u"A\0B\0", 4)}},
      {"bytes 0x80 to 0x9F, the five unassigned ones included",
       "\x80\x81\x8D\x8F\x90\x9D\x9F\x8C\x99",
       Encodage::Windows1252,
       {u"\u20AC\u0081\u008D\u008F\u0090\u009D\u0178\u0152\u2122"}},
      {"UTF-8 at the edges of what is allowed",
       "\xEF\xBB\xBF\xED\x9F\xBF\xEE\x80\x80\xF4\x8F\xBF\xBF\xF0\x9F\x98\x80\xEF\xBB\xBF",
       Encodage::Utf8,
       {u"\uD7FF\uE000\U0010FFFF\U0001F600\uFEFF"}},
      // UTF-16 code units are taken as they come.
      {"UTF-16 lone surrogate",
       "\xFF\xFE\x00\xD8\x41\x00"s,
       Encodage::Utf16LE,
       {u"\xD800"
        u"A"}},
  };
  // Each case loads into a fresh list, so the lines and the encoding come only from that file.
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const fs::path chemin = Chemin("base.csv");
    EcritOctets(chemin, c.octets);
    MemoireLignes liste;
    ChargeFichier(liste, chemin);
    EXPECT_EQ(CopieLignes(liste), c.lignes);
    EXPECT_EQ(liste.EncodageFichier(), c.encodage);
  }
}

// Read as it comes (a pipe: no check of the whole file), a file without a
// mark is decided at its first byte above 0x7F, even when its sequence is
// cut between two blocks; a later byte that is not UTF-8 fails with its line.
TEST_F(FichierTexte, WithoutMarkDecidedAtTheFirstByteAbove7F) {
  // A nonzero `ligneEchec` means the reader must throw MessagePasUtf8 for that line, and `lignes`
  // is then left empty.
  struct Cas {
    const char* nom;
    std::string octets;
    Encodage encodage;
    std::vector<Texte> lignes;  // empty with `ligneEchec`
    std::size_t ligneEchec = 0;
  };
  const Cas cas[] = {
      {"UTF-8", "a\r\nb\xC3\xA9", Encodage::Utf8SansMarque, {u"a", u"b\u00E9"}},
      {"Windows-1252", "a\xC3(\xC3\xA9", Encodage::Windows1252, {u"a\u00C3(\u00C3\u00A9"}},
      {"sequence cut by the end", "ab\xE2\x82", Encodage::Windows1252, {u"ab\u00E2\u201A"}},
      {"ASCII only", "ab\r\n", Encodage::Windows1252, {u"ab"}},
      {"proved not UTF-8 on line 4", "\xC3\xA9\r\n\n\r\xE9t\xE9", Encodage::Utf8SansMarque, {}, 4},
      {"sequence cut by the end later", "\xC3\xA9\n\xC3", Encodage::Utf8SansMarque, {}, 2},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    LecteurTexte lecteur;
    std::vector<Texte> lignes;
    try {
      // Feeding one byte per call cuts every multi-byte sequence between calls; the lines finished
      // so far are copied after each call, then dropped with OublieLignes so none is taken twice.
      for (const char o : c.octets) {
        lecteur.Lit(std::string_view(&o, 1));
        for (std::size_t i = 0; i < lecteur.Lignes().size(); ++i) lignes.emplace_back(lecteur.Ligne(i));
        lecteur.OublieLignes();
      }
      // Finit gives the last line that has no break after it and checks that no sequence is left
      // cut at the end.
      lecteur.Finit();
      for (std::size_t i = 0; i < lecteur.Lignes().size(); ++i) lignes.emplace_back(lecteur.Ligne(i));
      // Reaching this point when a failure was expected fails the test, since `ligneEchec` is then
      // nonzero.
      EXPECT_EQ(c.ligneEchec, 0u);
      EXPECT_EQ(lignes, c.lignes);
    } catch (const Erreur& e) {
      EXPECT_EQ(e.Message(), MessagePasUtf8(c.ligneEchec));
    }
    // The encoding is checked on both paths: after a failure it still reports the UTF-8 without
    // mark that was decided at the first high byte.
    EXPECT_EQ(lecteur.EncodageDetecte(), c.encodage);
  }
}

// ---- Loading: failures ------------------------------------------------------

TEST_F(FichierTexte, MalformedTextFailsAndChangesNothing) {
  struct Cas {
    const char* nom;
    std::string octets;
  };
  // Every case carries its mark, so its content is checked strictly; UTF-16 needs an even byte
  // count after the mark.
  const Cas cas[] = {
      {"UTF-8 cut by the end of the file", "\xEF\xBB\xBF" "a\xC3"},
      {"UTF-8 missing continuation", "\xEF\xBB\xBF" "\xC3" "a"},
      {"UTF-8 stray continuation", "\xEF\xBB\xBF" "\x80"},
      {"UTF-8 overlong, two bytes", "\xEF\xBB\xBF" "\xC0\x80"},
      {"UTF-8 overlong, three bytes", "\xEF\xBB\xBF" "\xE0\x80\x80"},
      {"UTF-8 overlong, four bytes", "\xEF\xBB\xBF" "\xF0\x80\x80\x80"},
      {"UTF-8 surrogate", "\xEF\xBB\xBF" "\xED\xA0\x80"},
      {"UTF-8 above U+10FFFF", "\xEF\xBB\xBF" "\xF4\x90\x80\x80"},
      {"never a UTF-8 byte", "\xEF\xBB\xBF" "ok\r\n\xFF"},
      {"UTF-16 LE, one byte after the mark", "\xFF\xFE" "A"},
      {"UTF-16 LE, odd byte count", "\xFF\xFE" "A\0B"s},
      {"UTF-16 BE, odd byte count", "\xFE\xFF" "\0A\0"s},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const fs::path chemin = Chemin("mal.csv");
    EcritOctets(chemin, c.octets);
    MemoireLignes liste = ListeOccupee();
    // Each failure must leave the occupied list with its two lines and its UTF-16 BE encoding.
    EXPECT_EQ(Message([&] { ChargeFichier(liste, chemin); }), kMappageUtf8);
    ExpectInchangee(liste);
  }
}

// The message names the path made absolute and without "..": "sous/../absent.csv" is shown as the
// folder followed by "/absent.csv".
TEST_F(FichierTexte, OpenFailuresNameTheFullPath) {
  fs::create_directory(Chemin("dossier"));
  fs::create_directory(Chemin("sous"));
  const std::string d = dossier_.string();
  struct Cas {
    const char* nom;
    fs::path chemin;
    std::string attendu;
  };
  // A missing file, a missing folder on the way and a path that is a folder each give their own
  // reason.
  const Cas cas[] = {
      {"missing file, path with \"..\"",
       dossier_ / "sous" / ".." / "absent.csv",
       "Impossible d'ouvrir le fichier \"" + d + "/absent.csv\". Le fichier spécifié est introuvable"},
      {"missing folder",
       dossier_ / "nulle-part" / "absent.csv",
       "Impossible d'ouvrir le fichier \"" + d + "/nulle-part/absent.csv\". Le chemin d'accès spécifié est introuvable"},
      {"a folder",
       dossier_ / "dossier",
       "Impossible d'ouvrir le fichier \"" + d + "/dossier\". Le chemin désigne un dossier, pas un fichier"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    MemoireLignes liste = ListeOccupee();
    EXPECT_EQ(Message([&] { ChargeFichier(liste, c.chemin); }), c.attendu);
    ExpectInchangee(liste);
  }
}

TEST_F(FichierTexte, RelativePathIsShownInFull) {
  // Run in a child process because chdir changes the working folder of the whole process; the
  // relative name must come out joined to that folder. The Erreur escapes `corps`, so DansEnfant
  // adds the "Erreur: " prefix.
  const std::string r = DansEnfant([&] {
    if (::chdir(dossier_.c_str()) != 0) return std::string("chdir");
    MemoireLignes liste;
    ChargeFichier(liste, "absent.csv");
    return std::string("(no failure)");
  });
  EXPECT_EQ(r, "Erreur: Impossible d'ouvrir le fichier \"" + dossier_.string() +
                   "/absent.csv\". Le fichier spécifié est introuvable");
}

// Permissions are all taken away, and the child runs as user 65534 when started as root, so root's
// access does not hide the refusal.
TEST_F(FichierTexte, UnreadableFile) {
  const fs::path chemin = Chemin("secret.csv");
  EcritOctets(chemin, "a\r\n");
  fs::permissions(chemin, fs::perms::none);
  const std::string r = DansEnfant(
      [&] {
        // The failure must be real for this user, not assumed.
        const int fd = ::open(chemin.c_str(), O_RDONLY);
        // A readable file returns its own text, so the test fails rather than passing without
        // having met a refusal.
        if (fd >= 0) return std::string("the file is readable after all");
        MemoireLignes liste = ListeOccupee();
        try {
          ChargeFichier(liste, chemin);
        } catch (const Erreur& e) {
          const bool inchangee = CopieLignes(liste) == std::vector<Texte>{u"avant", u"encore"} &&
                                 liste.EncodageFichier() == Encodage::Utf16BE;
          return std::string(e.what()) + (inchangee ? "" : " [list changed]");
        }
        return std::string("(no failure)");
      },
      /*autreUtilisateur=*/true);
  EXPECT_EQ(r, "Impossible d'ouvrir le fichier \"" + chemin.string() + "\". Accès refusé");
}

// Each line is 46 bytes, repeated until the text reaches 32 MiB (about 730,000 lines). The child
// is a fresh copy of the process, and since the peak never falls, the growth of the peak over the
// file size measures the load alone; it must stay below 3.
TEST_F(FichierTexte, LoadNeedsAboutThreeTimesTheFileSize) {
  if (kMemoireInstrumentee) GTEST_SKIP() << "measures the memory of the process: not under AddressSanitizer";
  std::string octets;
  while (octets.size() < (32u << 20)) octets += "1;DURAND;HELENE;12 RUE DES LILAS;75011;PARIS\r\n";
  const fs::path chemin = Chemin("base.csv");
  EcritOctets(chemin, octets);
  const std::string r = DansEnfant([&] {
    auto pic = [] {
      rusage u{};
      ::getrusage(RUSAGE_SELF, &u);
      return static_cast<double>(u.ru_maxrss) * 1024.0;  // kilobytes on Linux
    };
    const double avant = pic();
    MemoireLignes liste;
    ChargeFichier(liste, chemin);
    if (liste.Nombre() == 0) return std::string("no line");
    const double rapport = (pic() - avant) / static_cast<double>(fs::file_size(chemin));
    return rapport < 3.0 ? std::string("ok") : "peak " + std::to_string(rapport) + " times the file";
  });
  EXPECT_EQ(r, "ok");
}

// A load that cannot fit must fail with the memory message and leave both lines in place; the
// Erreur is caught inside the child, so no "Erreur: " prefix is added.
TEST_F(FichierTexte, FileTooLargeForMemory) {
  if (kMemoireInstrumentee) GTEST_SKIP() << "measures the memory of the process: not under AddressSanitizer";
  // A sparse file of 1 GiB, read with 512 MiB of address space.
  const fs::path chemin = Chemin("enorme.csv");
  EcritOctets(chemin, "");
  // Resizing an empty file sets its length to 1 GiB, its content read as zero bytes, with nothing
  // written to disk by the test.
  fs::resize_file(chemin, std::uintmax_t{1} << 30);
  const std::string r = DansEnfant([&] {
    const rlimit limite{512u << 20, 512u << 20};
    if (::setrlimit(RLIMIT_AS, &limite) != 0) return std::string("setrlimit");
    MemoireLignes liste = ListeOccupee();
    try {
      ChargeFichier(liste, chemin);
    } catch (const Erreur& e) {
      const bool inchangee = CopieLignes(liste) == std::vector<Texte>{u"avant", u"encore"};
      return std::string(e.what()) + (inchangee ? "" : " [list changed]");
    }
    return std::string("(no failure)");
  });
  EXPECT_EQ(r, "Mémoire insuffisante");
}

// ---- Reading on a thread of its own -----------------------------------------

// The pieces put end to end give the UTF-8 reader's lines, each but the last
// followed by LF; the failures are the reader's, after the pieces before.
TEST_F(FichierTexte, BackgroundReadingGivesTheReadersText) {
  // Each line is 34 bytes with the Windows-1252 bytes C9 and C8, about 3.4 MB in all.
  std::string grand;  // many blocks, more than wait at a time
  for (int i = 0; i < 100000; ++i) grand += "1;DURAND;H\xC9L\xC8NE;12 RUE DES LILAS\r\n";
  struct Cas {
    const char* nom;
    std::string octets;
  };
  // The last case holds a lone low surrogate first, a lone high one before a CR, and another high
  // one at the very end.
  const Cas cas[] = {
      {"empty file", ""},
      {"one break", "\r\n"},
      {"breaks of every kind", "a\rb\nc\r\nd\n\re"},
      {"many blocks", grand},
      {"UTF-8 malformed after many blocks", "\xEF\xBB\xBF" + grand + "\xC3("},
      {"UTF-16 lone surrogates", "\xFF\xFE" "\x00\xDC" "a\0" "\x00\xD8" "\r\0" "\x3D\xD8"s},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const fs::path chemin = Chemin("base.csv");
    EcritOctets(chemin, c.octets);
    std::string attendu;
    std::size_t lignesAttendues = 0;
    Encodage encodageAttendu = Encodage::Aucun;
    std::string erreurAttendue;
    try {
      // The reference is ParcourtFichier giving each line as UTF-8 chars, joined with an LF
      // between lines and none after the last; its failure text, if any, is what the background
      // reading must also give.
      encodageAttendu = ParcourtFichier<char>(chemin, [&](std::string_view ligne, Encodage) {
        if (lignesAttendues++ > 0) attendu += '\n';
        attendu += ligne;
        return true;
      });
    } catch (const Erreur& e) {
      erreurAttendue = e.what();
    }

    // Each Suivant gives the next piece and the count of file bytes read so far, and returns false
    // at the end.
    LectureEnFond lecture{FichierLecture(chemin)};
    std::string texte;
    std::string morceau;
    std::size_t lus = 0;
    std::size_t lusAvant = 0;
    std::string erreur;
    try {
      while (lecture.Suivant(morceau, lus)) {
        texte += morceau;
        // The count of bytes read may never go back and never pass the file's size.
        EXPECT_GE(lus, lusAvant);
        EXPECT_LE(lus, c.octets.size());
        lusAvant = lus;
      }
    } catch (const Erreur& e) {
      erreur = e.what();
    }
    EXPECT_EQ(erreur, erreurAttendue);
    if (erreurAttendue.empty()) {
      // EXPECT_TRUE prints only the expression on a mismatch, not texts of several megabytes.
      EXPECT_TRUE(texte == attendu);
      EXPECT_EQ(lecture.Lignes(), lignesAttendues);
      EXPECT_EQ(lecture.EncodageLu(), encodageAttendu);
    }
  }
}

// A reading dropped half-way, or before it started, ends its thread.
TEST_F(FichierTexte, BackgroundReadingDroppedHalfWay) {
  // About 10 MB, so that the reading still has blocks to give when the object is destroyed; the
  // check is that each destruction at the end of an iteration returns.
  std::string grand;
  for (int i = 0; i < 300000; ++i) grand += "1;DURAND;HELENE;12 RUE DES LILAS\r\n";
  EcritOctets(Chemin("base.csv"), grand);
  for (int pieces : {0, 1, 3}) {
    SCOPED_TRACE(std::to_string(pieces) + " pieces taken");
    LectureEnFond lecture{FichierLecture(Chemin("base.csv"))};
    std::string morceau;
    std::size_t lus = 0;
    // ASSERT stops the case at once if the reading runs out before the pieces asked for.
    for (int i = 0; i < pieces; ++i) ASSERT_TRUE(lecture.Suivant(morceau, lus));
  }
}

// A list kept as one UTF-8 text, as the window's panes keep theirs; its load
// can be made to fail after some pieces.
class ListeUtf8 final : public ListeLignes, public LignesUtf8 {
 public:
  // The lines are kept joined by LF, with no LF after the last; the largest `piecesAvantEchec`
  // means the load never fails.
  std::string texte = "avant\nencore";
  std::size_t lignes = 2;
  Encodage encodage = Encodage::Utf16BE;
  std::size_t piecesAvantEchec = ~std::size_t{0};

  int Nombre() const override { return static_cast<int>(lignes); }
  // The decoded line lives in the mutable `lue_`, so the returned view stays valid only until the
  // next call.
  VueTexte Ligne(int i) const override {
    const std::string_view octets = LigneUtf8(i);
    DecodeUtf8(octets.data(), octets.size(), lue_);
    return lue_;
  }
  // The line's start is found by skipping `i` LFs. For the last line find gives npos, which the
  // min turns into the text's size: with "avant\nencore" and i = 1, debut is 6 and fin is 12,
  // giving "encore".
  std::string_view LigneUtf8(int i) const override {
    std::size_t debut = 0;
    for (int k = 0; k < i; ++k) debut = texte.find('\n', debut) + 1;
    const std::size_t fin = std::min(texte.find('\n', debut), texte.size());
    return std::string_view(texte).substr(debut, fin - debut);
  }
  // Writers through ListeLignes do nothing here, so a load that changes `texte` must have come
  // through ChargeUtf8.
  void Vide() override {}
  void Ajoute(VueTexte) override {}
  void AjouteUtf8(std::string_view) override {}
  void Remplace(int, VueTexte) override {}
  Encodage EncodageFichier() const override { return encodage; }
  void FixeEncodageFichier(Encodage e) override { encodage = e; }
  // Returning itself here tells the loader this list takes its text as UTF-8.
  LignesUtf8* EnUtf8() override { return this; }
  std::string_view TexteUtf8() override { return texte; }
  void EffaceUtf8(const std::vector<Plage>&) override {}
  // Each load gathers its pieces in a Chargement of its own; only Valide touches the list, so a
  // throw before it leaves the list as it was.
  std::unique_ptr<ChargementUtf8> ChargeUtf8() override { return std::make_unique<Chargement>(*this); }

 private:
  class Chargement final : public ChargementUtf8 {
   public:
    explicit Chargement(ListeUtf8& l) : l_(l) {}
    void Prevoit(std::size_t octets) override { texte_.reserve(octets); }
    void Ajoute(std::string_view octets) override {
      // Pieces are counted from 0: with 0 the first piece throws, with 5 five are stored and the
      // sixth throws the memory message.
      if (pieces_++ == l_.piecesAvantEchec) throw Erreur(Texte(kMessageMemoire));
      texte_.append(octets);
    }
    // The gathered text replaces the list's own and the line count is set; the encoding comes in
    // through FixeEncodageFichier.
    void Valide(std::size_t lignes) override {
      l_.texte = std::move(texte_);
      l_.lignes = lignes;
    }

   private:
    ListeUtf8& l_;
    std::string texte_;
    std::size_t pieces_ = 0;
  };
  mutable Texte lue_;
};

TEST_F(FichierTexte, TextListLoadsLikeAnyList) {
  // Windows-1252 bytes come out as UTF-8 in the list's text, and the CR LF breaks become single
  // LFs.
  EcritOctets(Chemin("base.csv"), "Zo\xE9\r\n\r\nL\xE9o");
  ListeUtf8 liste;
  ChargeFichier(liste, Chemin("base.csv"));
  EXPECT_EQ(liste.texte, "Zo\xC3\xA9\n\nL\xC3\xA9o");
  EXPECT_EQ(CopieLignes(liste), (std::vector<Texte>{u"Zoé", u"", u"Léo"}));
  EXPECT_EQ(liste.EncodageFichier(), Encodage::Windows1252);
}

// The list's own failure half-way (memory running out) stops the reading
// and leaves the list as it was.
TEST_F(FichierTexte, TextListFailingHalfWayChangesNothing) {
  std::string grand;
  for (int i = 0; i < 200000; ++i) grand += "1;DURAND;HELENE;12 RUE DES LILAS\r\n";
  EcritOctets(Chemin("base.csv"), grand);
  // Failing at the first piece, the second and the sixth covers a failure before any text is
  // stored and after some.
  for (std::size_t pieces : {0, 1, 5}) {
    SCOPED_TRACE(std::to_string(pieces) + " pieces stored");
    ListeUtf8 liste;
    liste.piecesAvantEchec = pieces;
    EXPECT_EQ(Message([&] { ChargeFichier(liste, Chemin("base.csv")); }), VersUtf8(kMessageMemoire));
    EXPECT_EQ(liste.texte, "avant\nencore");
    EXPECT_EQ(liste.lignes, 2u);
    // The encoding too must stay as it was before the failed load.
    EXPECT_EQ(liste.EncodageFichier(), Encodage::Utf16BE);
  }
}

// The same memory limit as for MemoireLignes, through the UTF-8 load path.
TEST_F(FichierTexte, TextListFileTooLargeForMemory) {
  if (kMemoireInstrumentee) GTEST_SKIP() << "measures the memory of the process: not under AddressSanitizer";
  const fs::path chemin = Chemin("enorme.csv");
  EcritOctets(chemin, "");
  fs::resize_file(chemin, std::uintmax_t{1} << 30);
  const std::string r = DansEnfant([&] {
    const rlimit limite{512u << 20, 512u << 20};
    if (::setrlimit(RLIMIT_AS, &limite) != 0) return std::string("setrlimit");
    ListeUtf8 liste;
    try {
      ChargeFichier(liste, chemin);
    } catch (const Erreur& e) {
      return std::string(e.what()) + (liste.texte == "avant\nencore" ? "" : " [list changed]");
    }
    return std::string("(no failure)");
  });
  EXPECT_EQ(r, "Mémoire insuffisante");
}

// ---- Saving -----------------------------------------------------------------

// Counts the replaced lines, to see that saving touches only what it trims.
class ListeComptee final : public ListeLignes {
 public:
  // Wraps a MemoireLignes and records each index passed to Remplace, so a test can see which lines
  // saving rewrote.
  explicit ListeComptee(std::vector<Texte> l) : l_(l) {}
  int Nombre() const override { return l_.Nombre(); }
  VueTexte Ligne(int i) const override { return l_.Ligne(i); }
  void Vide() override { l_.Vide(); }
  void Ajoute(VueTexte t) override { l_.Ajoute(t); }
  void Remplace(int i, VueTexte t) override {
    remplacees.push_back(i);
    l_.Remplace(i, t);
  }
  Encodage EncodageFichier() const override { return l_.EncodageFichier(); }
  void FixeEncodageFichier(Encodage e) override { l_.FixeEncodageFichier(e); }
  std::vector<int> remplacees;

 private:
  MemoireLignes l_;
};

TEST_F(FichierTexte, SaveTrimsLineEndsButKeepsTabs) {
  ListeComptee liste({u"DURAND\tPAUL\t", u"a \x01\x1F", Texte(u"b\t \0", 4), u"  \t", u" ", u"c", u""});
  SauveFichier(liste, Chemin("dst.csv"));
  EXPECT_EQ(CopieLignes(liste), (std::vector<Texte>{u"DURAND\tPAUL\t", u"a", u"b\t", u"  \t", u"", u"c", u""}));
  EXPECT_EQ(liste.remplacees, (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(LitOctets(Chemin("dst.csv")), "DURAND\tPAUL\t\r\na\r\nb\t\r\n  \t\r\n\r\nc\r\n\r\n");
  // No encoding was recorded and the text fits Windows-1252, so none is recorded after the save.
  EXPECT_EQ(liste.EncodageFichier(), Encodage::Aucun);
}

// An empty list gives an empty file, while one empty line gives one CR LF, so the two stay apart
// when read back.
TEST_F(FichierTexte, SaveEmptyListAndOneEmptyLine) {
  MemoireLignes vide;
  SauveFichier(vide, Chemin("vide.csv"));
  EXPECT_EQ(LitOctets(Chemin("vide.csv")), "");
  MemoireLignes uneLigne({u""});
  SauveFichier(uneLigne, Chemin("une.csv"));
  EXPECT_EQ(LitOctets(Chemin("une.csv")), "\r\n");
}

// An "x" ends each group of 32 bytes, so no line ends with a character that saving trims; the
// bytes 0x80 and above that cannot form UTF-8 keep the file in Windows-1252.
TEST_F(FichierTexte, RoundTripKeepsEveryByte) {
  // For Windows-1252 every byte but CR and LF, in lines that end with a
  // character saving does not trim.
  std::string ansi;
  for (int b = 0; b < 256; ++b) {
    if (b == '\r' || b == '\n') continue;
    ansi.push_back(static_cast<char>(b));
    if (b % 32 == 31) ansi += "x\r\n";
  }
  ansi += "x\r\n";
  // The UTF-8 text holds characters outside Windows-1252, lines ending with TAB, an empty line and
  // a zero inside a line.
  const std::string unicode =
      EnUtf8(u"Hélène;Łódź;\U0001F600;\u20AC\r\n\tDURAND\tPAUL\t\r\n\r\n") + "a\0b"s + "\r\n";
  struct Cas {
    const char* nom;
    Encodage encodage;
    std::string octets;
  };
  const Cas cas[] = {
      {"Windows-1252", Encodage::Windows1252, ansi},
      {"UTF-8", Encodage::Utf8, "\xEF\xBB\xBF" + unicode},
      {"UTF-16 LE with a lone low surrogate",
       Encodage::Utf16LE,
       "\xFF\xFE" + EnUtf16(DepuisUtf8(unicode), true) + EnUtf16(u"\xDC00z\r\n", true)},
      {"UTF-16 BE with a lone high surrogate",
       Encodage::Utf16BE,
       "\xFE\xFF" + EnUtf16(DepuisUtf8(unicode), false) + EnUtf16(u"\xD800z\r\n", false)},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    EcritOctets(Chemin("source.csv"), c.octets);
    MemoireLignes liste;
    ChargeFichier(liste, Chemin("source.csv"));
    const auto avant = CopieLignes(liste);
    SauveFichier(liste, Chemin("copie.csv"));
    // Loading needs no trimming here, so the save gives the same bytes, the same lines and the
    // same encoding.
    EXPECT_EQ(LitOctets(Chemin("copie.csv")), c.octets);
    EXPECT_EQ(CopieLignes(liste), avant);
    EXPECT_EQ(liste.EncodageFichier(), c.encodage);
  }
}

TEST_F(FichierTexte, SaveIsLossless) {
  struct Cas {
    const char* nom;
    Encodage recue;
    std::vector<Texte> lignes;
    std::string octets;
    Encodage apres;
  };
  // Trace of "Windows-1252 that reads as UTF-8": "Ã©" gives the bytes C3 A9, a valid UTF-8 é, so
  // the file is saved as UTF-8 with its mark. In the next case the later E9 before CR LF is not
  // UTF-8, so Windows-1252 is kept.
  const Cas cas[] = {
      // Everything fits in Windows-1252: written in it, no mark.
      {"no encoding recorded, fits Windows-1252",
       Encodage::Aucun,
       {u"\u20AC\u0081\u0178 Hélène"},
       "\x80\x81\x9F H\xE9l\xE8ne\r\n",
       Encodage::Aucun},
      {"Windows-1252 recorded, fits", Encodage::Windows1252, {u"Zoé"}, "Zo\xE9\r\n", Encodage::Windows1252},
      // A character it cannot hold: the whole file in UTF-8 with its mark.
      {"a character Windows-1252 cannot hold",
       Encodage::Aucun,
       {u"Zoé", u"Łukasz"},
       "\xEF\xBB\xBFZo\xC3\xA9\r\n\xC5\x81ukasz\r\n",
       Encodage::Utf8},
      // 0x80 is the euro sign.
      {"U+0080 has no byte", Encodage::Windows1252, {u"\u0080"}, "\xEF\xBB\xBF\xC2\x80\r\n", Encodage::Utf8},
      // A file that would begin with the bytes of a mark would be read back
      // in another encoding: UTF-8 too.
      {"first line begins like the UTF-16 LE mark",
       Encodage::Aucun,
       {u"ÿþDURAND"},
       "\xEF\xBB\xBF\xC3\xBF\xC3\xBE"
       "DURAND\r\n",
       Encodage::Utf8},
      {"first line is the UTF-16 BE mark",
       Encodage::Windows1252,
       {u"þÿ", u"a"},
       "\xEF\xBB\xBF\xC3\xBE\xC3\xBF\r\na\r\n",
       Encodage::Utf8},
      {"first line begins like the UTF-8 mark",
       Encodage::Aucun,
       {u"ï»¿x"},
       "\xEF\xBB\xBF\xC3\xAF\xC2\xBB\xC2\xBFx\r\n",
       Encodage::Utf8},
      // Not at the start of the file, or cut by the line break: no mark.
      {"mark-like second line", Encodage::Aucun, {u"a", u"ÿþ"}, "a\r\n\xFF\xFE\r\n", Encodage::Aucun},
      {"mark cut by a line break", Encodage::Aucun, {u"ÿ", u"þ"}, "\xFF\r\n\xFE\r\n", Encodage::Aucun},
      {"two bytes of the UTF-8 mark", Encodage::Aucun, {u"ï»"}, "\xEF\xBB\r\n", Encodage::Aucun},
      // Windows-1252 bytes that are all UTF-8 would be read back as UTF-8
      // without a mark: UTF-8 with its mark.
      {"Windows-1252 that reads as UTF-8",
       Encodage::Windows1252,
       {u"a", u"Ã©"},
       "\xEF\xBB\xBF"
       "a\r\n\xC3\x83\xC2\xA9\r\n",
       Encodage::Utf8},
      {"Windows-1252 that stops reading as UTF-8",
       Encodage::Windows1252,
       {u"Ã©", u"é"},
       "\xC3\xA9\r\n\xE9\r\n",
       Encodage::Windows1252},
      // UTF-8 without a mark stays so; only a first U+FEFF takes the mark.
      {"UTF-8 without a mark",
       Encodage::Utf8SansMarque,
       {u"Łódź"},
       "\xC5\x81\xC3\xB3"
       "d\xC5\xBA\r\n",
       Encodage::Utf8SansMarque},
      {"UTF-8 without a mark, U+FEFF first",
       Encodage::Utf8SansMarque,
       {u"\uFEFFa"},
       "\xEF\xBB\xBF\xEF\xBB\xBF"
       "a\r\n",
       Encodage::Utf8},
  };
  // Each saved file is loaded again and must give the same lines.
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    MemoireLignes liste(c.lignes);
    liste.FixeEncodageFichier(c.recue);
    SauveFichier(liste, Chemin("dst.csv"));
    EXPECT_EQ(LitOctets(Chemin("dst.csv")), c.octets);
    EXPECT_EQ(liste.EncodageFichier(), c.apres);
    MemoireLignes relue;
    ChargeFichier(relue, Chemin("dst.csv"));
    EXPECT_EQ(CopieLignes(relue), c.lignes);
  }
}

// Fifty thousand lines that fit Windows-1252, then a 300,000-character line longer than a block,
// come before the Ł that does not fit. The whole file must still come out as UTF-8 with its mark
// from the first byte.
TEST_F(FichierTexte, LosslessSwitchAfterManyBlocksWritten) {
  // The line Windows-1252 cannot hold comes after several blocks were
  // written, and one line is longer than a block.
  std::vector<Texte> lignes(50000, u"1;DURAND;HELENE;12 RUE DES LILAS;75011;PARIS;Hélène");
  lignes.push_back(Texte(300000, u'é'));
  lignes.push_back(u"Łukasz");
  MemoireLignes liste(lignes);
  SauveFichier(liste, Chemin("dst.csv"));
  std::string attendu = "\xEF\xBB\xBF";
  for (const Texte& l : lignes) attendu += EnUtf8(l) + "\r\n";
  EXPECT_TRUE(LitOctets(Chemin("dst.csv")) == attendu);
  EXPECT_EQ(liste.EncodageFichier(), Encodage::Utf8);
  // Only the destination is left in the folder after the switch.
  EXPECT_EQ(Contenu(dossier_), std::vector<std::string>{"dst.csv"});
}

// Saving twice over a longer file must leave only the new text, permissions 0640 and no other
// file.
TEST_F(FichierTexte, SaveReplacesAndKeepsPermissions) {
  const fs::path chemin = Chemin("dst.csv");
  EcritOctets(chemin, "ancien contenu plus long\r\n");
  fs::permissions(chemin, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  MemoireLignes liste({u"neuf"});
  SauveFichier(liste, chemin);
  SauveFichier(liste, chemin);
  EXPECT_EQ(LitOctets(chemin), "neuf\r\n");
  EXPECT_EQ(fs::status(chemin).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Contenu(dossier_), std::vector<std::string>{"dst.csv"});
}

// The link's relative target is resolved from the link's folder; the link stays a link and the
// file it names takes the new text.
TEST_F(FichierTexte, SaveThroughSymbolicLinkReplacesItsFile) {
  EcritOctets(Chemin("vrai.csv"), "ancien\r\n");
  fs::create_symlink("vrai.csv", Chemin("lien.csv"));
  MemoireLignes liste({u"neuf"});
  SauveFichier(liste, Chemin("lien.csv"));
  EXPECT_TRUE(fs::is_symlink(Chemin("lien.csv")));
  EXPECT_EQ(LitOctets(Chemin("vrai.csv")), "neuf\r\n");
}

// Trimming happens before the file is created, so the trimmed line stays trimmed after the
// failure, and nothing is left in the folder.
TEST_F(FichierTexte, CreateFailuresAfterTrimming) {
  fs::create_directory(Chemin("dossier"));
  const std::string d = dossier_.string();
  struct Cas {
    const char* nom;
    fs::path chemin;
    std::string attendu;
  };
  const Cas cas[] = {
      {"missing folder",
       dossier_ / "nulle-part" / "dst.csv",
       "Impossible de créer le fichier \"" + d + "/nulle-part/dst.csv\". Le chemin d'accès spécifié est introuvable"},
      {"a folder",
       dossier_ / "dossier",
       "Impossible de créer le fichier \"" + d + "/dossier\". Le chemin désigne un dossier, pas un fichier"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    MemoireLignes liste({u"a  ", u"b"});
    EXPECT_EQ(Message([&] { SauveFichier(liste, c.chemin); }), c.attendu);
    EXPECT_EQ(CopieLignes(liste), (std::vector<Texte>{u"a", u"b"}));
  }
  EXPECT_EQ(Contenu(dossier_), std::vector<std::string>{"dossier"});
}

// The folder is read-only for everyone and the existing file is open to all; run as another user,
// the existing file can be rewritten in place but a new file cannot be made.
TEST_F(FichierTexte, SaveIntoReadOnlyFolder) {
  const fs::path dossier = Chemin("lecture-seule");
  fs::create_directory(dossier);
  EcritOctets(dossier / "dst.csv", "ancien\r\n");
  fs::permissions(dossier, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                               fs::perms::others_exec | fs::perms::group_read | fs::perms::group_exec);
  fs::permissions(dossier / "dst.csv", fs::perms::all);
  for (const char* nom : {"dst.csv", "nouveau.csv"}) {
    SCOPED_TRACE(nom);
    const fs::path chemin = dossier / nom;
    const std::string r = DansEnfant(
        [&] {
          // This probe checks that creating a file really is refused for the child's user.
          const fs::path essai = dossier / "essai";
          const int fd = ::open(essai.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
          if (fd >= 0) return std::string("the folder is writable after all");
          MemoireLignes liste({u"neuf "});
          try {
            SauveFichier(liste, chemin);
          } catch (const Erreur& e) {
            // The trailing space is trimmed even when the save fails.
            return std::string(e.what()) + (liste.Ligne(0) == u"neuf" ? "" : " [not trimmed]");
          }
          return std::string("(no failure)");
        },
        /*autreUtilisateur=*/true);
    // A file that may be written is rewritten in place; a new one cannot be
    // made.
    EXPECT_EQ(r, std::string(nom) == "dst.csv"
                     ? "(no failure)"
                     : "Impossible de créer le fichier \"" + chemin.string() + "\". Accès refusé");
  }
  // After both runs the existing file holds the new text and no other file was made.
  EXPECT_EQ(LitOctets(dossier / "dst.csv"), "neuf\r\n");
  EXPECT_EQ(Contenu(dossier), std::vector<std::string>{"dst.csv"});
}

// With SIGXFSZ ignored, writing past the 64 KiB limit fails with EFBIG instead of ending the
// child. The 20,000 lines of about 53 bytes make over 1 MB, and the Erreur escapes `corps`, so the
// text carries the "Erreur: " prefix.
TEST_F(FichierTexte, FailedWriteLeavesOldFileAndNoTemporary) {
  const fs::path chemin = Chemin("dst.csv");
  EcritOctets(chemin, "ancien\r\n");
  const std::string r = DansEnfant([&] {
    // Files may not grow past 64 KiB: writing fails with EFBIG.
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limite{64 * 1024, 64 * 1024};
    if (::setrlimit(RLIMIT_FSIZE, &limite) != 0) return std::string("setrlimit");
    MemoireLignes liste(std::vector<Texte>(20000, u"1;DURAND;HELENE;12 RUE DES LILAS;75011;PARIS;Hélène"));
    SauveFichier(liste, chemin);
    return std::string("(no failure)");
  });
  EXPECT_EQ(r, "Erreur: Erreur d'écriture dans le flux");
  EXPECT_EQ(LitOctets(chemin), "ancien\r\n");
  EXPECT_EQ(Contenu(dossier_), std::vector<std::string>{"dst.csv"});
}

}  // namespace
}  // namespace lirand
