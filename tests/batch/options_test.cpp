/*
 * Checks that AnalyseLigneDeCommande turns argument lists into options, whether values come apart,
 * joined or after "=", and that defaults hold when only a source is given.
 */
#include "batch/options.h"

#include <gtest/gtest.h>

namespace lirand::batch {
namespace {

TEST(Options, ValuesInEveryForm) {
  const Analyse a = AnalyseLigneDeCommande(
      {"-s", "tab", "-p12", "--liste=l.txt", "-o", "-", "--non-trouves", "nt.txt", "--encodage", "utf-8", "--", "-base.csv"});
  ASSERT_TRUE(a.erreur.empty()) << a.erreur;
  EXPECT_EQ(a.options.separateur, u'\t');
  EXPECT_EQ(a.options.position, 12);
  EXPECT_EQ(a.options.liste, "l.txt");
  EXPECT_EQ(a.options.destination, "-");
  EXPECT_EQ(a.options.nonTrouves, "nt.txt");
  EXPECT_EQ(a.options.encodage, Encodage::Utf8);
  EXPECT_EQ(a.options.source, "-base.csv");
}

TEST(Options, QuietVersionAndStandardInput) {
  Analyse a = AnalyseLigneDeCommande({"-q", "-p", "2", "-"});
  ASSERT_TRUE(a.erreur.empty()) << a.erreur;
  EXPECT_TRUE(a.options.silencieux);
  EXPECT_EQ(a.options.source, "-");
  a = AnalyseLigneDeCommande({"--silencieux", "--version"});
  EXPECT_TRUE(a.options.version);
}

TEST(Options, Defaults) {
  const Analyse a = AnalyseLigneDeCommande({"base.csv"});
  ASSERT_TRUE(a.erreur.empty());
  EXPECT_EQ(a.options.separateur, u';');
  EXPECT_EQ(a.options.position, 1);
  // Without --encodage, no encoding is set at all.
  EXPECT_FALSE(a.options.encodage.has_value());
  EXPECT_FALSE(a.options.silencieux);
}

}  // namespace
}  // namespace lirand::batch
