/*
 * Builds the French progress and summary texts for standard error, and draws the progress line.
 * TexteAvancement turns the bytes read, the source size, the records read and the elapsed seconds
 * into either a percentage with a remaining-time estimate or, when the size is unknown, the
 * megabytes read. TexteBilan builds the summary. Both group digits with Groupe. LigneAvancement is
 * called again and again with the counts, limits how often it redraws, and overwrites its own
 * line. Efface, which the destructor also runs, clears that line only if something was drawn.
 */
#include "batch/avancement.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>

namespace lirand::batch {

namespace {

// 1234567 → "1 234 567", the French grouping (a narrow no-break space would
// not show on every terminal).
std::string Groupe(long long n) {
  std::string chiffres = std::to_string(n < 0 ? -n : n);
  std::string r;
  for (std::size_t i = 0; i < chiffres.size(); ++i) {
    // A space goes before each digit whose count of remaining digits is a multiple of three: for
    // "1234567" (7 digits) that is before index 1 (6 left) and index 4 (3 left), giving "1 234
    // 567".
    if (i > 0 && (chiffres.size() - i) % 3 == 0) r.push_back(' ');
    r.push_back(chiffres[i]);
  }
  return n < 0 ? "-" + r : r;
}

std::string Duree(double secondes) {
  // Rounding comes first, so 59.6 s becomes 60 and shows as "1 min 00 s" rather than "60 s".
  const long long s = std::llround(secondes);
  if (s < 60) return std::to_string(s) + " s";
  const long long m = s / 60;
  if (m < 60) return std::to_string(m) + " min " + (s % 60 < 10 ? "0" : "") + std::to_string(s % 60) + " s";
  // Past an hour the seconds are dropped: 3725 s gives m = 62, so "1 h 02 min".
  return std::to_string(m / 60) + " h " + (m % 60 < 10 ? "0" : "") + std::to_string(m % 60) + " min";
}

std::string Nombre(long long n, const char* singulier, const char* pluriel) {
  // The singular is used below 2, so 0 and 1 both take it, as French does.
  return Groupe(n) + " " + (n < 2 ? singulier : pluriel);
}

}  // namespace

std::string TexteAvancement(std::size_t lus, std::size_t total, long long enregistrements, double secondes) {
  // With no elapsed time the rate is 0 instead of a division by zero.
  const long long parSeconde = secondes > 0 ? std::llround(static_cast<double>(enregistrements) / secondes) : 0;
  const std::string debit = Groupe(parSeconde) + " enregistrements/s";
  // An unknown size (0), or more bytes read than the size, falls back to whole mebibytes read:
  // 125829120 bytes >> 20 gives 120.
  if (total == 0 || lus > total) return Groupe(static_cast<long long>(lus >> 20)) + " Mo lus, " + debit;
  const double part = static_cast<double>(lus) / static_cast<double>(total);
  // The percentage is truncated, so 99.9 % shows as 99 and 100 only appears at the very end.
  std::string r = std::to_string(static_cast<int>(100.0 * part)) + " %, " + debit;
  // The remaining time assumes a steady rate: elapsed × (1 − part) / part, so 10 s at 25 % gives
  // 30 s. Requiring lus > 0 keeps part away from zero.
  if (lus > 0 && secondes > 0) r += ", encore " + Duree(secondes * (1.0 - part) / part);
  return r;
}

std::string TexteBilan(long long lus, long long ecrits, long long trouves, long long nonTrouves,
                       long long plusieursLignes) {
  std::string r = Nombre(lus, "enregistrement lu", "enregistrements lus");
  if (plusieursLignes > 0) r += " (dont " + Groupe(plusieursLignes) + " sur plusieurs lignes)";
  return r + ", " + Nombre(ecrits, "écrit", "écrits") + ", " + Nombre(trouves, "prénom trouvé", "prénoms trouvés") +
         ", " + Nombre(nonTrouves, "non trouvé", "non trouvés");
}

LigneAvancement::LigneAvancement(const char* programme, bool active)
    : programme_(programme), actif_(active && ::isatty(STDERR_FILENO) == 1), debut_(Horloge::now()) {}

LigneAvancement::~LigneAvancement() { Efface(); }

void LigneAvancement::operator()(std::size_t lus, std::size_t total, long long enregistrements) {
  if (!actif_) return;
  const auto maintenant = Horloge::now();
  // Nothing is drawn in the first 500 ms, and after that at most every 250 ms. dernier_ starts at
  // the clock's epoch, so the first call past half a second always draws.
  if (maintenant - debut_ < std::chrono::milliseconds(500) || maintenant - dernier_ < std::chrono::milliseconds(250)) {
    return;
  }
  dernier_ = maintenant;
  const double secondes = std::chrono::duration<double>(maintenant - debut_).count();
  // "\r" goes back to the start of the line and "\033[K" erases to its end, so a shorter text
  // leaves no characters from the previous one.
  std::fprintf(stderr, "\r\033[K%s : %s", programme_, TexteAvancement(lus, total, enregistrements, secondes).c_str());
  std::fflush(stderr);
  affiche_ = true;
}

void LigneAvancement::Efface() {
  // Only a drawn line is erased, so a run that never drew writes nothing here.
  if (affiche_) std::fputs("\r\033[K", stderr);
  affiche_ = false;
}

}  // namespace lirand::batch
