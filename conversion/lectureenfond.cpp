/*
 * Reads the file on a thread of its own, gathers its lines into pieces with an LF between them,
 * and queues a piece each time a block is done; Suivant takes pieces from the front of that queue
 * on the caller's side. Both sides share Etat under verrou, and change wakes either one. The
 * destructor sets abandon, which frees a reader waiting for room and ends the parse, then joins
 * the thread.
 */
#include "conversion/lectureenfond.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

#include "conversion/parcours.h"

namespace lirand {

namespace {

constexpr std::size_t kEnAttente = 4;  // pieces read ahead at most

}  // namespace

struct LectureEnFond::Etat {
  explicit Etat(FichierLecture f) : fichier(std::move(f)) {}

  void Lit();
  // Hands a piece over, waiting for room; false once the reading is dropped.
  bool Pousse(std::string& morceau, std::size_t lus);

  FichierLecture fichier;
  std::mutex verrou;
  std::condition_variable change;
  std::deque<std::pair<std::string, std::size_t>> pieces;
  bool fini = false;
  std::exception_ptr erreur;
  std::atomic<bool> abandon{false};
  std::size_t lignes = 0;
  Encodage encodage = Encodage::Windows1252;
  std::thread fil;
};

bool LectureEnFond::Etat::Pousse(std::string& morceau, std::size_t lus) {
  std::unique_lock<std::mutex> v(verrou);
  // Waits while four pieces are queued; abandon is set under this lock, so the destructor's
  // wake-up is not missed.
  change.wait(v, [&] { return pieces.size() < kEnAttente || abandon; });
  if (abandon) return false;
  pieces.emplace_back(std::move(morceau), lus);
  change.notify_all();
  // A moved-from string has no guaranteed state, so a fresh one starts the next piece empty.
  morceau = std::string();
  morceau.reserve(kBloc + kBloc / 4);
  return true;
}

void LectureEnFond::Etat::Lit() {
  std::exception_ptr e;
  try {
    std::string morceau;
    morceau.reserve(kBloc + kBloc / 4);
    std::size_t n = 0;
    std::size_t lusFin = 0;
    const Encodage lu = ParcourtFichier<char>(
        fichier,
        [&](std::string_view ligne, Encodage) {
          // n counts lines over the whole file, so a piece after the first opens with the LF
          // ending the line before it: lines a and b, then c in the next block, give "a\nb" and
          // "\nc".
          if (n++ > 0) morceau.push_back('\n');
          morceau.append(ligne);
          return !abandon;
        },
        [&](std::size_t lus, std::size_t) {
          lusFin = lus;
          Pousse(morceau, lus);
        });
    // The lines that the end of the file completed.
    if (!abandon && !morceau.empty()) Pousse(morceau, lusFin);
    std::lock_guard<std::mutex> v(verrou);
    lignes = n;
    encodage = lu;
  } catch (...) {
    e = std::current_exception();
  }
  // Reached on failure too, so Suivant never waits forever; once erreur is set, Suivant throws it
  // even over pieces still queued.
  std::lock_guard<std::mutex> v(verrou);
  erreur = e;
  fini = true;
  change.notify_all();
}

LectureEnFond::LectureEnFond(FichierLecture fichier) : etat_(std::make_unique<Etat>(std::move(fichier))) {
  etat_->fil = std::thread([e = etat_.get()] { e->Lit(); });
}

LectureEnFond::~LectureEnFond() {
  {
    std::lock_guard<std::mutex> v(etat_->verrou);
    etat_->abandon = true;
  }
  etat_->change.notify_all();
  etat_->fil.join();
}

bool LectureEnFond::Suivant(std::string& morceau, std::size_t& lus) {
  std::unique_lock<std::mutex> v(etat_->verrou);
  etat_->change.wait(v, [&] { return !etat_->pieces.empty() || etat_->fini; });
  if (etat_->erreur) std::rethrow_exception(etat_->erreur);
  if (etat_->pieces.empty()) return false;
  morceau = std::move(etat_->pieces.front().first);
  lus = etat_->pieces.front().second;
  etat_->pieces.pop_front();
  etat_->change.notify_all();
  return true;
}

std::size_t LectureEnFond::Lignes() const {
  std::lock_guard<std::mutex> v(etat_->verrou);
  return etat_->lignes;
}

Encodage LectureEnFond::EncodageLu() const {
  std::lock_guard<std::mutex> v(etat_->verrou);
  return etat_->encodage;
}

}  // namespace lirand
