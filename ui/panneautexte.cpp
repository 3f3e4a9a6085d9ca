#include "ui/panneautexte.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

#include <algorithm>
#include <cstring>

#include "conversion/bloc.h"
#include "conversion/codageutf8.h"
#include "conversion/erreur.h"
#include "conversion/messages.h"
#include "core/texte.h"
#include "ui/commun/police.h"
#include "ui/depotfichier.h"

using lirand::Texte;
using lirand::VueTexte;

namespace {

constexpr int kLargeurGouttiere = 45;
// Room beside the line numbers: the editor keeps a few pixels at their
// right, and as many at their left part them from the margin's edge.
constexpr int kBordGouttiere = 8;
constexpr int kColonneLimite = 80;
constexpr std::size_t kMorceau = 1 << 22;  // bytes handed to the editor at once by a load
// Appended bytes that wait at most for the editor, a file's block: beyond,
// they are handed over at once, so that a run's output is not held twice
// for long.
constexpr std::size_t kAttenteMax = lirand::kBloc;

}  // namespace

// For the length of a change made by the program: no notification per change,
// and the change passes a read-only pane. In a pane that keeps the program's
// changes, the change is one undo step; otherwise nothing is recorded for
// undo and the history is forgotten afterwards: its positions no longer fit
// the text.
class ChangementProgramme {
 public:
  explicit ChangementProgramme(PanneauTexte& p)
      : p_(p),
        masque_(p.SendScintilla(QsciScintillaBase::SCI_GETMODEVENTMASK)),
        lectureSeule_(p.SendScintilla(QsciScintillaBase::SCI_GETREADONLY) != 0),
        annulable_(p.gardeAnnulations_) {
    p_.OublieLecture();
    p_.SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0UL);
    if (annulable_) {
      p_.SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
    } else {
      p_.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0UL);
    }
    if (lectureSeule_) p_.SendScintilla(QsciScintillaBase::SCI_SETREADONLY, 0UL);
  }
  ~ChangementProgramme() {
    if (annulable_) {
      p_.SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
    } else {
      p_.SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
      p_.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1UL);
    }
    if (lectureSeule_) p_.SendScintilla(QsciScintillaBase::SCI_SETREADONLY, 1UL);
    p_.SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, static_cast<unsigned long>(masque_));
    p_.AjusteMarge();
  }
  ChangementProgramme(const ChangementProgramme&) = delete;
  ChangementProgramme& operator=(const ChangementProgramme&) = delete;

  void AjouteTexte(const char* octets, std::size_t n) {
    if (n > 0) p_.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<uintptr_t>(n), octets);
  }
  bool Annulable() const { return annulable_; }

 private:
  PanneauTexte& p_;
  long masque_;
  bool lectureSeule_;
  bool annulable_;
};

PanneauTexte::PanneauTexte(QWidget* parent) : QsciScintilla(parent) {
  // A document without style bytes: the panes show plain text only, and a
  // large base then costs one byte a character instead of two.
  void* document = reinterpret_cast<void*>(
      SendScintilla(SCI_CREATEDOCUMENT, 0UL, static_cast<long>(SC_DOCUMENTOPTION_STYLES_NONE)));
  SendScintilla(SCI_SETDOCPOINTER, 0UL, document);
  SendScintilla(SCI_RELEASEDOCUMENT, 0UL, document);  // the editor holds it now

  setUtf8(true);
  setEolMode(EolUnix);
  setEolVisibility(false);
  setWrapMode(WrapNone);
  SendScintilla(SCI_USEPOPUP, static_cast<unsigned long>(SC_POPUP_NEVER));

  const QFont police = PolicePanneau();
  setFont(police);
  setColor(Qt::black);
  setPaper(Qt::white);
  setMarginsFont(police);
  setMarginType(0, NumberMargin);
  setMarginLineNumbers(0, true);
  AjusteMarge(true);
  for (int m = 1; m < 5; ++m) setMarginWidth(m, 0);
  setEdgeMode(EdgeLine);
  setEdgeColumn(kColonneLimite);
  setEdgeColor(QColor(0xD3, 0xD3, 0xD3));
  setSelectionForegroundColor(Qt::white);
  setSelectionBackgroundColor(QColor(0x00, 0x00, 0x80));
  setCaretLineVisible(false);
  setCaretForegroundColor(Qt::black);
  SendScintilla(SCI_SETHSCROLLBAR, 1UL);
  // The horizontal bar follows the widest line shown so far.
  SendScintilla(SCI_SETSCROLLWIDTH, 1UL);
  SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1UL);

  // Typing into a pane that holds no line gives it lines again.
  connect(this, &QsciScintilla::textChanged, this, [this] {
    aucuneLigne_ = false;
    OublieLecture();
  });
  connect(this, &QsciScintilla::linesChanged, this, [this] { AjusteMarge(); });
  // Zooming changes the digits' width.
  connect(this, &QsciScintillaBase::SCN_ZOOM, this, [this] { AjusteMarge(true); });
}

void PanneauTexte::AjusteMarge(bool force) {
  int chiffres = 1;
  for (long n = SendScintilla(SCI_GETLINECOUNT); n >= 10; n /= 10) ++chiffres;
  if (chiffres == chiffresMarge_ && !force) return;
  chiffresMarge_ = chiffres;
  const QByteArray numero(chiffres, '9');
  const long largeur = SendScintilla(SCI_TEXTWIDTH, static_cast<unsigned long>(STYLE_LINENUMBER), numero.constData());
  setMarginWidth(0, std::max(kLargeurGouttiere, static_cast<int>(largeur) + kBordGouttiere));
}

PanneauTexte::~PanneauTexte() = default;

const PanneauTexte::Lecture& PanneauTexte::LectureTexte() const {
  if (lecture_.texte == nullptr) {
    lecture_.texte = reinterpret_cast<const char*>(SendScintilla(SCI_GETCHARACTERPOINTER));
    lecture_.longueur = SendScintilla(SCI_GETLENGTH);
    lecture_.lignes = static_cast<int>(SendScintilla(SCI_GETLINECOUNT));
    lecture_.ligne = -1;
  }
  return lecture_;
}

int PanneauTexte::NombreEditeur() const { return aucuneLigne_ ? 0 : LectureTexte().lignes; }

int PanneauTexte::Nombre() const { return NombreEditeur() + EnAttente(); }

std::string_view PanneauTexte::OctetsLigne(int i) const {
  const int n = NombreEditeur();
  if (i < n) {
    const Lecture& t = LectureTexte();
    long debut = 0;
    if (i == t.ligne + 1 && t.ligne >= 0) {
      debut = t.fin + 1;  // past the line feed
    } else if (i > 0) {
      debut = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(i));
    }
    const char* p = t.texte + debut;
    const std::string_view reste(p, static_cast<std::size_t>(t.longueur - debut));
    const std::size_t fin1 = lirand::TrouveUnDe(reste, 0, '\n', '\r');
    long fin = debut + static_cast<long>(fin1);
    if (fin1 < reste.size() && reste[fin1] == '\r') {
      // A carriage return typed or pasted in also ends a line for the editor.
      fin = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(i));
      lecture_.ligne = -1;
    } else {
      lecture_.ligne = i;
      lecture_.fin = fin;
    }
    return {p, static_cast<std::size_t>(fin - debut)};
  }
  const std::size_t k = static_cast<std::size_t>(i - n);
  const std::size_t debut = debutsAttente_[k];
  const std::size_t fin = k + 1 < debutsAttente_.size() ? debutsAttente_[k + 1] - 1 : attente_.size();
  return {attente_.data() + debut, fin - debut};
}

VueTexte PanneauTexte::Ligne(int i) const {
  const std::string_view octets = OctetsLigne(i);
  lirand::DecodeUtf8(octets.data(), octets.size(), tampon_);
  return tampon_;
}

void PanneauTexte::Vide() {
  attente_.clear();
  debutsAttente_.clear();
  ChangementProgramme c(*this);
  SendScintilla(SCI_CLEARALL);
  aucuneLigne_ = true;
}

void PanneauTexte::Ajoute(VueTexte ligne) {
  attente_.push_back('\n');
  debutsAttente_.push_back(attente_.size());
  lirand::AjouteUtf8(ligne, attente_);
  LigneAjoutee();
}

void PanneauTexte::AjouteUtf8(std::string_view ligne) {
  attente_.push_back('\n');
  debutsAttente_.push_back(attente_.size());
  attente_.append(ligne);
  LigneAjoutee();
}

void PanneauTexte::LigneAjoutee() {
  if (attente_.size() >= kAttenteMax) {
    Publie();
  } else {
    PrevoitPublication();
  }
}

void PanneauTexte::PrevoitPublication() {
  if (publicationPrevue_) return;
  publicationPrevue_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        publicationPrevue_ = false;
        Publie();
      },
      Qt::QueuedConnection);
}

bool PanneauTexte::FinHorsVue() const {
  if (!viewport()->isVisible()) return false;
  const long premiere = SendScintilla(SCI_GETFIRSTVISIBLELINE);
  const long montrees = SendScintilla(SCI_LINESONSCREEN);
  // One line more for the one the bottom edge cuts.
  return premiere + montrees + 1 < SendScintilla(SCI_GETLINECOUNT);
}

void PanneauTexte::Publie() {
  if (debutsAttente_.empty()) return;
  {
    ChangementProgramme c(*this);
    // Lines appended below the last line shown change nothing shown but the
    // scroll bar: the editor would draw the whole pane again for them (at
    // every pass of a run, a millisecond or more each time). Its requests
    // to be drawn are dropped for the length of the append; its scroll bar
    // and its margin, when the line count gets a digit more, are drawn as
    // they change.
    const bool horsVue = FinHorsVue();
    if (horsVue) viewport()->setAttribute(Qt::WA_UpdatesDisabled, true);
    // Into a pane with no line the first line goes without its break.
    const std::size_t saut = aucuneLigne_ ? 1 : 0;
    c.AjouteTexte(attente_.data() + saut, attente_.size() - saut);
    if (horsVue) viewport()->setAttribute(Qt::WA_UpdatesDisabled, false);
    aucuneLigne_ = false;
  }
  attente_.clear();
  debutsAttente_.clear();
  if (attente_.capacity() > kMorceau) {
    std::string().swap(attente_);
    std::vector<std::size_t>().swap(debutsAttente_);
  }
}

void PanneauTexte::Prevoit(std::size_t octets) { SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(octets)); }

std::size_t PanneauTexte::TailleOctets() const { return static_cast<std::size_t>(SendScintilla(SCI_GETLENGTH)); }

void PanneauTexte::Remplace(int i, VueTexte ligne) {
  Publie();
  std::string octets;
  lirand::AjouteUtf8(ligne, octets);
  ChangementProgramme c(*this);
  const long debut = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(i));
  const long fin = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(i));
  SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(debut), fin);
  SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(octets.size()), octets.data());
}

template <typename Lignes>
void PanneauTexte::Recharge(int n, Lignes&& ligne) {
  if (gardeAnnulations_ && EnAttente() == 0 && !aucuneLigne_ && n > 0) {
    // Lines the pane holds already, in the same order, make no undo step
    // (a sorted list sorted again).
    std::string nouveau;
    for (int i = 0; i < n; ++i) {
      if (i > 0) nouveau.push_back('\n');
      lirand::AjouteUtf8(ligne(i), nouveau);
    }
    const Lecture& t = LectureTexte();
    if (std::string_view(t.texte, static_cast<std::size_t>(t.longueur)) == nouveau) return;
  }
  attente_.clear();
  debutsAttente_.clear();
  {
    ChangementProgramme c(*this);
    SendScintilla(SCI_CLEARALL);
    // The exact room first: the editor then never grows by steps, each of
    // which would hold the old text and the new one at once.
    std::size_t octets = n > 0 ? static_cast<std::size_t>(n) - 1 : 0;
    for (int i = 0; i < n; ++i) octets += lirand::TailleUtf8(ligne(i));
    // One byte more than the text: reading the text in place asks for a
    // closing zero after it, and must not make the editor reallocate.
    SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(octets + 2));
    std::string morceau;
    morceau.reserve(kMorceau + 1024);
    for (int i = 0; i < n; ++i) {
      if (i > 0) morceau.push_back('\n');
      lirand::AjouteUtf8(ligne(i), morceau);
      if (morceau.size() >= kMorceau) {
        c.AjouteTexte(morceau.data(), morceau.size());
        morceau.clear();
      }
    }
    c.AjouteTexte(morceau.data(), morceau.size());
    aucuneLigne_ = n == 0;
  }
  SendScintilla(SCI_GOTOPOS, 0UL);
  SendScintilla(SCI_SETXOFFSET, 0UL);
}

std::string_view PanneauTexte::TexteUtf8() {
  Publie();
  if (aucuneLigne_) return {};
  const Lecture& t = LectureTexte();
  return {t.texte, static_cast<std::size_t>(t.longueur)};
}

// A load gathers the text in a document of its own, held by an editor that
// is never shown, and the pane takes that document over when the load is
// done: until then the pane, its text, its selection and what it can undo
// stay as they were. The document gets the settings the pane gave its own.
class ChargementPanneau final : public lirand::ChargementUtf8 {
 public:
  explicit ChargementPanneau(PanneauTexte& p) : p_(p) {
    void* document = reinterpret_cast<void*>(editeur_.SendScintilla(
        QsciScintillaBase::SCI_CREATEDOCUMENT, 0UL, static_cast<long>(QsciScintillaBase::SC_DOCUMENTOPTION_STYLES_NONE)));
    editeur_.SendScintilla(QsciScintillaBase::SCI_SETDOCPOINTER, 0UL, document);
    editeur_.SendScintilla(QsciScintillaBase::SCI_RELEASEDOCUMENT, 0UL, document);
    editeur_.SendScintilla(QsciScintillaBase::SCI_SETCODEPAGE, static_cast<unsigned long>(QsciScintillaBase::SC_CP_UTF8));
    editeur_.SendScintilla(QsciScintillaBase::SCI_SETEOLMODE, static_cast<unsigned long>(QsciScintillaBase::SC_EOL_LF));
    editeur_.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0UL);
    editeur_.SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0UL);
  }

  void Prevoit(std::size_t octets) override {
    editeur_.SendScintilla(QsciScintillaBase::SCI_ALLOCATE, static_cast<unsigned long>(octets));
    Verifie();
  }
  void Ajoute(std::string_view octets) override {
    if (octets.empty()) return;
    editeur_.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<uintptr_t>(octets.size()), octets.data());
    Verifie();
  }
  void Valide(std::size_t lignes) override { p_.PrendDocument(editeur_, lignes); }

 private:
  // The editor keeps a failure to get memory to itself.
  void Verifie() {
    if (editeur_.SendScintilla(QsciScintillaBase::SCI_GETSTATUS) == QsciScintillaBase::SC_STATUS_BADALLOC) {
      throw lirand::Erreur(lirand::Texte(lirand::kMessageMemoire));
    }
  }

  PanneauTexte& p_;
  QsciScintillaBase editeur_;
};

std::unique_ptr<lirand::ChargementUtf8> PanneauTexte::ChargeUtf8() { return std::make_unique<ChargementPanneau>(*this); }

void PanneauTexte::PrendDocument(QsciScintillaBase& editeur, std::size_t lignes) {
  attente_.clear();
  debutsAttente_.clear();
  if (gardeAnnulations_) {
    // The text replaces the pane's own in its document, so that the load is
    // one undo step.
    const auto* texte = reinterpret_cast<const char*>(editeur.SendScintilla(SCI_GETCHARACTERPOINTER));
    const auto longueur = static_cast<std::size_t>(editeur.SendScintilla(SCI_GETLENGTH));
    ChangementProgramme c(*this);
    SendScintilla(SCI_CLEARALL);
    c.AjouteTexte(texte, longueur);
    aucuneLigne_ = lignes == 0;
  } else {
    void* document = reinterpret_cast<void*>(editeur.SendScintilla(SCI_GETDOCPOINTER));
    editeur.SendScintilla(SCI_ADDREFDOCUMENT, 0UL, document);
    editeur.SendScintilla(SCI_SETDOCPOINTER, 0UL, static_cast<void*>(nullptr));
    ChangementProgramme c(*this);
    // The pane's own document, and its text, go.
    SendScintilla(SCI_SETDOCPOINTER, 0UL, document);
    SendScintilla(SCI_RELEASEDOCUMENT, 0UL, document);
    aucuneLigne_ = lignes == 0;
  }
  SendScintilla(SCI_GOTOPOS, 0UL);
  SendScintilla(SCI_SETXOFFSET, 0UL);
}

void PanneauTexte::EffaceUtf8(const std::vector<lirand::Plage>& plages) {
  if (plages.empty()) return;
  Publie();
  ChangementProgramme c(*this);
  std::size_t effaces = 0;  // bytes removed before the next stretch
  for (const lirand::Plage& p : plages) {
    SendScintilla(SCI_DELETERANGE, static_cast<unsigned long>(p.debut - effaces), static_cast<long>(p.longueur));
    effaces += p.longueur;
  }
}

void PanneauTexte::Adopte(lirand::ListeLignes&& lignes) {
  Recharge(lignes.Nombre(), [&](int i) { return lignes.Ligne(i); });
  lignes.Vide();
}

QMenu* PanneauTexte::CreeMenuEdition(QWidget* parent) {
  auto* menu = new QMenu(parent);
  const bool modifiable = !isReadOnly();
  const bool selection = hasSelectedText();
  const QMimeData* presse = QApplication::clipboard()->mimeData();
  const bool collable = presse && presse->hasText();

  auto ajoute = [&](const QString& nom, const QString& touches, bool actif, auto fonction) {
    QAction* a = menu->addAction(nom + QLatin1Char('\t') + touches);
    a->setObjectName(nom);
    a->setEnabled(actif);
    connect(a, &QAction::triggered, this, fonction);
  };
  ajoute(QStringLiteral("Undo"), QStringLiteral("Ctrl+Z"), modifiable && isUndoAvailable(), &QsciScintilla::undo);
  ajoute(QStringLiteral("Redo"), QStringLiteral("Ctrl+Y"), modifiable && isRedoAvailable(), &QsciScintilla::redo);
  menu->addSeparator();
  ajoute(QStringLiteral("Copy"), QStringLiteral("Ctrl+C"), selection, &QsciScintilla::copy);
  ajoute(QStringLiteral("Cut"), QStringLiteral("Ctrl+X"), modifiable && selection, &QsciScintilla::cut);
  ajoute(QStringLiteral("Paste"), QStringLiteral("Ctrl+V"), modifiable && collable, &QsciScintilla::paste);
  menu->addSeparator();
  ajoute(QStringLiteral("Select All"), QStringLiteral("Ctrl+A"), true, [this] { selectAll(true); });
  return menu;
}

std::optional<QString> PanneauTexte::PrendFichier(QDropEvent* e) {
  const DepotFichier depot = AnalyseDepot(*e->mimeData());
  if (depot.sorte == DepotFichier::Sorte::Texte) return std::nullopt;
  const Qt::DropAction action = ActionDepot(e->possibleActions());
  if (depot.sorte == DepotFichier::Sorte::Fichier && accepteFichiers_ && action != Qt::IgnoreAction) {
    e->setDropAction(action);
    e->accept();
    return depot.chemin;
  }
  e->ignore();
  return QString();
}

void PanneauTexte::dragEnterEvent(QDragEnterEvent* e) {
  if (!PrendFichier(e)) QsciScintilla::dragEnterEvent(e);
}

void PanneauTexte::dragMoveEvent(QDragMoveEvent* e) {
  if (!PrendFichier(e)) QsciScintilla::dragMoveEvent(e);
}

void PanneauTexte::dropEvent(QDropEvent* e) {
  const std::optional<QString> chemin = PrendFichier(e);
  if (!chemin) {
    QsciScintilla::dropEvent(e);
  } else if (e->isAccepted()) {
    // The load, and the error box it may show, come once the drop is over:
    // the program the file comes from waits for its end.
    QMetaObject::invokeMethod(this, [this, c = *chemin] { emit FichierDepose(c); }, Qt::QueuedConnection);
  }
}

void PanneauTexte::OublieAnnulations() {
  Publie();
  SendScintilla(SCI_EMPTYUNDOBUFFER);
  SendScintilla(SCI_SETSAVEPOINT);
}

bool PanneauTexte::Modifie() const { return SendScintilla(SCI_GETMODIFY) != 0; }

void PanneauTexte::MarqueEnregistre() { SendScintilla(SCI_SETSAVEPOINT); }

void PanneauTexte::OuvreMenu(std::optional<QPoint> global) {
  Publie();
  if (!global) {
    // Below the caret, within the pane.
    const long position = SendScintilla(SCI_GETCURRENTPOS);
    const long x = SendScintilla(SCI_POINTXFROMPOSITION, 0UL, position);
    const long y = SendScintilla(SCI_POINTYFROMPOSITION, 0UL, position) +
                   SendScintilla(SCI_TEXTHEIGHT, static_cast<unsigned long>(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position))));
    const QRect zone = viewport()->rect();
    const QPoint ici(std::clamp(static_cast<int>(x), 0, std::max(0, zone.width() - 1)),
                     std::clamp(static_cast<int>(y), 0, std::max(0, zone.height() - 1)));
    global = viewport()->mapToGlobal(ici);
  }
  if (menu_) {
    menu_->popup(*global);
  } else {
    QMenu* menu = CreeMenuEdition(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(*global);
  }
}

void PanneauTexte::contextMenuEvent(QContextMenuEvent* e) {
  OuvreMenu(e->reason() == QContextMenuEvent::Keyboard ? std::nullopt : std::optional<QPoint>(e->globalPos()));
  e->accept();
}

void PanneauTexte::keyPressEvent(QKeyEvent* e) {
  const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
  if ((e->key() == Qt::Key_F10 && mods == Qt::ShiftModifier) || (e->key() == Qt::Key_Menu && mods == Qt::NoModifier)) {
    OuvreMenu();
    e->accept();
    return;
  }
  // Ctrl+Shift+Tab arrives as Ctrl+Backtab.
  if ((e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) && (mods & Qt::ControlModifier) &&
      !(mods & Qt::AltModifier)) {
    const bool suivant = e->key() == Qt::Key_Tab && !(mods & Qt::ShiftModifier);
    // The editor keeps Tab for itself; the window's chain is QWidget's.
    QWidget::focusNextPrevChild(suivant);
    e->accept();
    return;
  }
  QsciScintilla::keyPressEvent(e);
}
