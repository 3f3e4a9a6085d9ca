/*
 * Checks the French texts the batch program prints for its final summary and its progress line,
 * comparing each table row's whole string from TexteBilan or TexteAvancement.
 */
#include "batch/avancement.h"

#include <gtest/gtest.h>

namespace lirand::batch {
namespace {

// A count of 0 or 1 takes the singular, and thousands are grouped by a space ("1 234 567").
TEST(TexteBilan, SingularForNoneAndOne) {
  struct Cas {
    const char* nom;
    long long lus, ecrits, trouves, nonTrouves;
    const char* attendu;
  };
  const Cas cas[] = {
      {"one_each", 1, 1, 1, 1, "1 enregistrement lu, 1 écrit, 1 prénom trouvé, 1 non trouvé"},
      {"none", 0, 0, 0, 0, "0 enregistrement lu, 0 écrit, 0 prénom trouvé, 0 non trouvé"},
      {"many", 1234567, 2, 1000, 12,
       "1 234 567 enregistrements lus, 2 écrits, 1 000 prénoms trouvés, 12 non trouvés"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(TexteBilan(c.lus, c.ecrits, c.trouves, c.nonTrouves), c.attendu);
  }
}

TEST(TexteAvancement, PercentRateAndTimeLeft) {
  struct Cas {
    const char* nom;
    std::size_t lus, total;
    long long enregistrements;
    double secondes;
    const char* attendu;
  };
  // The time left comes from bytes: in the first row 250 of 1000 bytes in 10 s is 25 bytes/s, so
  // 750 left is 30 s. In the "hours_left" row 999 bytes at 0.1/s is 9990 s, shown as "2 h 46 min".
  // A total of 0 shows megabytes read (120 << 20 is "120 Mo") and no time left.
  const Cas cas[] = {
      {"quarter_after_ten_seconds", 250, 1000, 2'500'000, 10.0, "25 %, 250 000 enregistrements/s, encore 30 s"},
      {"minutes_left", 100, 1000, 100, 10.0, "10 %, 10 enregistrements/s, encore 1 min 30 s"},
      {"hours_left", 1, 1000, 1, 10.0, "0 %, 0 enregistrements/s, encore 2 h 46 min"},
      {"pipe_size_unknown", std::size_t{120} << 20, 0, 850'000, 1.0, "120 Mo lus, 850 000 enregistrements/s"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(TexteAvancement(c.lus, c.total, c.enregistrements, c.secondes), c.attendu);
  }
}

}  // namespace
}  // namespace lirand::batch
