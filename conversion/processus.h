#pragma once
// What both programs set up at their start so that no file is lost or left
// behind whatever state they are started in or however they are ended: the
// standard descriptors, the signals that end them, and the moments when
// those signals must wait.
#include <signal.h>

namespace lirand {

// Descriptors 0, 1 and 2 found closed are opened on /dev/null, so that no
// file opened later takes their number (a new file read back as standard
// input, a held-back output replayed into itself). Returns those that were
// closed, bit n for descriptor n, or kDescripteursImpossibles when /dev/null
// could not take one of their places.
unsigned OuvreDescripteursStandard() noexcept;
inline constexpr unsigned kDescripteursImpossibles = 1u << 8;

// SIGINT, SIGTERM and SIGHUP remove the new files under way
// (EffaceFichiersTemporaires), then end the program by the same signal, so
// that whoever started it sees how it ended (a shell loop stops on Ctrl+C);
// one that was ignored when the program started (nohup) stays ignored.
// SIGXFSZ is ignored: a write past the file size limit then fails, and is
// reported and cleaned up as any other failure.
void InstalleSignaux() noexcept;

// While it lives, the signals InstalleSignaux handles wait: the few system
// calls that put files in place are never cut in two.
class SignauxRetenus {
 public:
  SignauxRetenus() noexcept;
  ~SignauxRetenus();
  SignauxRetenus(const SignauxRetenus&) = delete;
  SignauxRetenus& operator=(const SignauxRetenus&) = delete;

 private:
  sigset_t avant_;
};

}  // namespace lirand
