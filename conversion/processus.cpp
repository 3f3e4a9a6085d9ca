/*
 * Prepares the process at its start: it reopens closed standard descriptors on /dev/null, and
 * routes SIGINT, SIGTERM and SIGHUP through one handler that deletes temporary files, then
 * re-raises the signal. It also blocks those signals while a SignauxRetenus lives.
 */
#include "conversion/processus.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>

#include "conversion/fichiers.h"

namespace lirand {

namespace {

constexpr int kSignauxGeres[] = {SIGINT, SIGTERM, SIGHUP};

sigset_t EnsembleGere() noexcept {
  sigset_t s;
  sigemptyset(&s);
  for (const int numero : kSignauxGeres) sigaddset(&s, numero);
  return s;
}

extern "C" void SurSignal(int numero) {
  EffaceFichiersTemporaires();
  struct sigaction defaut {};
  defaut.sa_handler = SIG_DFL;
  sigemptyset(&defaut.sa_mask);
  ::sigaction(numero, &defaut, nullptr);
  // The handler runs with every signal blocked (sigfillset at install), so this one must be
  // unblocked for raise to act at once.
  sigset_t seul;
  sigemptyset(&seul);
  sigaddset(&seul, numero);
  ::pthread_sigmask(SIG_UNBLOCK, &seul, nullptr);
  ::raise(numero);
  ::_exit(128 + numero);  // should the signal's own action not end the program
}

}  // namespace

unsigned OuvreDescripteursStandard() noexcept {
  unsigned fermes = 0;
  for (int fd = 0; fd <= 2; ++fd) {
    // An error other than EBADF does not prove the descriptor closed, so it is left alone.
    if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    // The lowest free number is this one.
    const int n = ::open("/dev/null", (fd == 0 ? O_RDONLY : O_WRONLY) | O_NOCTTY);
    if (n != fd) {
      if (n >= 0) ::close(n);
      return kDescripteursImpossibles;
    }
    fermes |= 1u << fd;
  }
  return fermes;
}

void InstalleSignaux() noexcept {
  struct sigaction action {};
  action.sa_handler = SurSignal;
  sigfillset(&action.sa_mask);
  for (const int numero : kSignauxGeres) {
    struct sigaction avant {};
    if (::sigaction(numero, nullptr, &avant) == 0 && avant.sa_handler == SIG_IGN) continue;
    ::sigaction(numero, &action, nullptr);
  }
  ::signal(SIGXFSZ, SIG_IGN);
}

SignauxRetenus::SignauxRetenus() noexcept {
  const sigset_t geres = EnsembleGere();
  ::pthread_sigmask(SIG_BLOCK, &geres, &avant_);
}

// The saved mask is restored rather than the set unblocked, so nested instances keep the outer
// block.
SignauxRetenus::~SignauxRetenus() { ::pthread_sigmask(SIG_SETMASK, &avant_, nullptr); }

}  // namespace lirand
