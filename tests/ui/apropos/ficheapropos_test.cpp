/*
 * Tests the About window: its fixed layout and controls, its text and two links, how the links
 * open by mouse, keyboard and accessibility action, which keys close it, and where it is placed on
 * screen. Link openings are captured through FixeOuvreurLiens into a list, so no outside program
 * is started. Tests that need the window modal go through MontreEtAgit, which queues the test's
 * actions to run inside the modal loop and closes the window after five seconds if they leave it
 * open. Placement is checked both on a shown window and directly on PlaceCentree with made-up
 * rectangles.
 */
#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <functional>

#include "ui/apropos/ficheapropos.h"
#include "ui/apropos/panneauhtml.h"
#include "ui/apropos/lienclavier.h"
#include "ui/apropos/placement.h"
#include "ui/apropos/textehtml.h"
#include "tests/ui/ecarts.h"
#include "ui/commun/identite.h"

namespace {

// Every helper reaches the text through the window's panel, so a change in that ownership breaks
// all of them at once.
TexteHtml* Texte(const FicheAPropos& fiche) { return fiche.Panneau()->Corps(); }

// Link of the About text whose visible text is `texte`, with its area in the window's coordinates.
TexteHtml::Lien LienMontrant(const FicheAPropos& fiche, const QString& texte) {
  // Each link is taken by value, so translating its area leaves the list held by the text
  // untouched.
  for (TexteHtml::Lien lien : Texte(fiche)->Liens()) {
    if (lien.texte != texte) continue;
    // The link's area is in the text widget's coordinates; shifting it by the text's offset in the
    // window makes it usable with PresseA.
    lien.zone.translate(Texte(fiche)->mapTo(&fiche, QPoint(0, 0)));
    return lien;
  }
  // A default link has an empty area, which is what the callers check before clicking.
  return {};
}

// Presses a mouse button at `point` of the window on whatever widget is there, as the window
// system would.
void PresseA(FicheAPropos& fiche, QPoint point, Qt::MouseButton bouton) {
  // childAt gives the deepest child under the point; on bare window area there is none, and the
  // window itself takes the press.
  QWidget* cible = fiche.childAt(point);
  if (!cible) cible = &fiche;
  // Press and release are both sent in the target's own coordinates, as a real click would deliver
  // them.
  QTest::mousePress(cible, bouton, Qt::NoModifier, cible->mapFrom(&fiche, point));
  QTest::mouseRelease(cible, bouton, Qt::NoModifier, cible->mapFrom(&fiche, point));
}

// Shows the window modally and runs `pendant` while it is shown; a watchdog ends the showing
// should `pendant` leave it open.
int MontreEtAgit(FicheAPropos& fiche, QWidget* principale, const std::function<void()>& pendant) {
  // A zero-delay timer fires only once the event loop turns, that is, after Montre has entered its
  // modal loop. Tying it to `fiche` drops it if the window is destroyed first.
  QTimer::singleShot(0, &fiche, pendant);
  // The -1 result lets a test tell a watchdog close from a close made by the window itself.
  QTimer::singleShot(5000, &fiche, [&fiche] {
    if (fiche.isVisible()) fiche.done(-1);
  });
  return fiche.Montre(principale);
}

}  // namespace

class TestFicheAPropos : public QObject {
  Q_OBJECT

 private slots:
  void fenetreEtControles();
  void texteAPropos();
  void lienOuvertParToutBouton_data();
  void lienOuvertParToutBouton();
  void clicHorsDesLiensNOuvreRien_data();
  void clicHorsDesLiensNOuvreRien();
  void curseurMainSurLesLiensSeulement();
  void liensAuClavier();
  void arbreAccessible();
  void touchesDeFermeture_data();
  void touchesDeFermeture();
  void secondeOuvertureAuMemeEndroit();
  void premiereOuvertureRameneeAuBureau();
  void placeCentree_data();
  void placeCentree();
};

void TestFicheAPropos::fenetreEtControles() {
  QWidget principale;
  FicheAPropos fiche(&principale);
  QCOMPARE(fiche.objectName(), QStringLiteral("FicheAPropos"));
  QVERIFY(!fiche.isVisible());
  QVERIFY(fiche.isModal());
  QVERIFY(fiche.windowFlags().testFlag(Qt::FramelessWindowHint));
  // 334×323 is the size the placement tests below also use in their arithmetic.
  QCOMPARE(fiche.size(), QSize(334, 323));
  QCOMPARE(fiche.findChild<QWidget*>(QStringLiteral("Panel1"))->geometry(), QRect(0, 0, 334, 323));
  auto* image2 = fiche.findChild<QLabel*>(QStringLiteral("Image2"));
  QCOMPARE(image2->geometry(), QRect(6, 20, 322, 128));
  QVERIFY(!image2->pixmap().isNull());
  auto* fermer = fiche.findChild<QPushButton*>(QStringLiteral("BtnFermer"));
  QCOMPARE(fermer->geometry(), QRect(120, 280, 94, 21));
  QCOMPARE(fermer->text(), QStringLiteral("&Fermer"));
  QVERIFY(!fermer->icon().isNull());
  QCOMPARE(fiche.Panneau()->Legende()->text(), QStringLiteral("<b>A propos</b>"));
  // The button and the two links take the focus, nothing else.
  Ecarts prennentLeFocus;
  // Each child must be the close button, a keyboard link or a widget that takes no focus; every
  // other child is reported by its object name.
  for (QWidget* enfant : fiche.findChildren<QWidget*>()) {
    prennentLeFocus.Verifie(enfant->objectName(), enfant == fermer || qobject_cast<LienClavier*>(enfant) ||
                                                      enfant->focusPolicy() == Qt::NoFocus);
  }
  QCOMPARE(fiche.findChildren<LienClavier*>().size(), 2);
  QVERIFY2(prennentLeFocus.Aucun(), qPrintable(prennentLeFocus.Rapport()));
}

void TestFicheAPropos::texteAPropos() {
  FicheAPropos fiche;
  fiche.show();
  QVERIFY(QTest::qWaitForWindowExposed(&fiche));
  const QString adresseSupport = QString::fromLatin1(kAdresseSupport);
  QCOMPARE(QString::fromLatin1(lirand::kVersion), QStringLiteral(LIRAND_VERSION_PROJET));

  QStringList lignes = Texte(fiche)->TexteAffiche().split(QLatin1Char('\n'));
  while (!lignes.isEmpty() && lignes.first().trimmed().isEmpty()) lignes.removeFirst();
  const QStringList attendu = {QStringLiteral("Version 1.0.0.4"), QString(),
                               QStringLiteral("Distribution"), QStringLiteral("Orvy Developpement"),
                               QString(), QStringLiteral("Support technique"), adresseSupport};
  QCOMPARE(lignes, attendu);

  const auto liens = Texte(fiche)->Liens();
  QCOMPARE(liens.size(), 2);
  QCOMPARE(liens[0].texte, QStringLiteral("Orvy Developpement"));
  QCOMPARE(liens[0].cible, QString::fromLatin1(kAdresseDistribution));
  QCOMPARE(liens[1].texte, adresseSupport);
  // The subject is compared unencoded, with its space as typed.
  QCOMPARE(liens[1].cible, QStringLiteral("mailto:") + adresseSupport + QStringLiteral("?subject=Demande de support"));

  // The text stands between the logo and the close button, every line centred.
  const QTextBlock version = Texte(fiche)->Document().findBlock(
      static_cast<int>(Texte(fiche)->Document().toPlainText().indexOf(QStringLiteral("Version"))));
  // The block's rectangle is in document coordinates; it is shifted by the text widget's offset so
  // it can be set against the logo and button geometry.
  const QRectF zoneTexte = Texte(fiche)->Document().documentLayout()->blockBoundingRect(version).translated(
      Texte(fiche)->mapTo(&fiche, QPoint(0, 0)));
  QVERIFY2(zoneTexte.top() >= fiche.Logo()->geometry().bottom(), "the text starts under the logo");
  QVERIFY(zoneTexte.bottom() <= fiche.BtnFermer()->geometry().top());
  Ecarts decentres;
  for (const auto& lien : liens) {
    // One pixel of tolerance: for a text 300 wide a link's centre must fall between 149 and 151.
    decentres.Verifie(lien.texte, qAbs(lien.zone.center().x() - Texte(fiche)->width() / 2.0) <= 1.0);
  }
  QVERIFY2(decentres.Aucun(), qPrintable(decentres.Rapport()));
}

void TestFicheAPropos::lienOuvertParToutBouton_data() {
  QTest::addColumn<bool>("support");
  QTest::addColumn<Qt::MouseButton>("bouton");
  QTest::newRow("distribution, bouton gauche") << false << Qt::LeftButton;
  QTest::newRow("distribution, bouton droit") << false << Qt::RightButton;
  // Only the distribution link is tried with the middle button.
  QTest::newRow("distribution, bouton du milieu") << false << Qt::MiddleButton;
  QTest::newRow("support, bouton gauche") << true << Qt::LeftButton;
  QTest::newRow("support, bouton droit") << true << Qt::RightButton;
}

void TestFicheAPropos::lienOuvertParToutBouton() {
  QFETCH(bool, support);
  QFETCH(Qt::MouseButton, bouton);
  FicheAPropos fiche;
  QList<QUrl> ouverts;
  fiche.FixeOuvreurLiens([&ouverts](const QUrl& lien) { ouverts.append(lien); });
  fiche.show();
  QVERIFY(QTest::qWaitForWindowExposed(&fiche));

  const QString texte = support ? QString::fromLatin1(kAdresseSupport)
                                : QStringLiteral("Orvy Developpement");
  const TexteHtml::Lien lien = LienMontrant(fiche, texte);
  QVERIFY(!lien.zone.isEmpty());
  // The press lands on the centre of the link's area, rounded to whole pixels.
  PresseA(fiche, lien.zone.center().toPoint(), bouton);

  QCOMPARE(ouverts.size(), 1);
  const QUrl& ouvert = ouverts.first();
  if (support) {
    QCOMPARE(ouvert.scheme(), QStringLiteral("mailto"));
    QCOMPARE(ouvert.path(), QString::fromLatin1(kAdresseSupport));
    QCOMPARE(QUrlQuery(ouvert).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
             QStringLiteral("Demande de support"));
  } else {
    QCOMPARE(ouvert, QUrl(QString::fromLatin1(kAdresseDistribution)));
  }
  // Opening a link must not close the window.
  QVERIFY2(fiche.isVisible(), "the window stays open after a link is opened");
}

void TestFicheAPropos::clicHorsDesLiensNOuvreRien_data() {
  QTest::addColumn<QString>("endroit");
  QTest::newRow("logo") << QStringLiteral("logo");
  QTest::newRow("barre de titre") << QStringLiteral("barre");
  QTest::newRow("texte simple") << QStringLiteral("texte");
  QTest::newRow("fond du panneau") << QStringLiteral("fond");
  QTest::newRow("a droite d'un lien") << QStringLiteral("apres lien");
}

void TestFicheAPropos::clicHorsDesLiensNOuvreRien() {
  QFETCH(QString, endroit);
  FicheAPropos fiche;
  QList<QUrl> ouverts;
  fiche.FixeOuvreurLiens([&ouverts](const QUrl& lien) { ouverts.append(lien); });
  fiche.show();
  QVERIFY(QTest::qWaitForWindowExposed(&fiche));

  const QRectF lien = LienMontrant(fiche, QStringLiteral("Orvy Developpement")).zone;
  QPoint point;
  if (endroit == QLatin1String("logo")) point = fiche.Logo()->geometry().center();
  if (endroit == QLatin1String("barre")) point = QPoint(fiche.width() / 2, 10);
  // One link height above the link's centre falls on the plain "Distribution" line before it.
  if (endroit == QLatin1String("texte")) point = (lien.center() - QPointF(0, lien.height())).toPoint();  // "Distribution"
  // y 265 lies between the text and the close button, which starts at 280.
  if (endroit == QLatin1String("fond")) point = QPoint(fiche.width() / 2, 265);
  // Four pixels to the right of the link's last character, on the same line.
  if (endroit == QLatin1String("apres lien")) point = QPoint(int(lien.right()) + 4, int(lien.center().y()));

  // Both buttons are pressed at the same point; neither may open anything.
  for (Qt::MouseButton bouton : {Qt::LeftButton, Qt::RightButton}) PresseA(fiche, point, bouton);
  QVERIFY(ouverts.isEmpty());
  QVERIFY(fiche.isVisible());
}

void TestFicheAPropos::curseurMainSurLesLiensSeulement() {
  FicheAPropos fiche;
  fiche.show();
  QVERIFY(QTest::qWaitForWindowExposed(&fiche));
  TexteHtml* texte = Texte(fiche);
  const QRectF lien = texte->Liens().first().zone;
  // A synthetic move is sent straight to the text widget; without WA_SetCursor the widget has no
  // cursor of its own, which counts as the arrow.
  auto bouge = [texte](QPointF point) {
    QMouseEvent mouvement(QEvent::MouseMove, point, texte->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(texte, &mouvement);
    return texte->testAttribute(Qt::WA_SetCursor) ? texte->cursor().shape() : Qt::ArrowCursor;
  };
  QCOMPARE(bouge(lien.center() - QPointF(0, lien.height())), Qt::ArrowCursor);
  QCOMPARE(bouge(lien.center()), Qt::PointingHandCursor);
  // Two link heights below the first link must show the arrow again, not keep the hand.
  QCOMPARE(bouge(lien.center() + QPointF(0, 2 * lien.height())), Qt::ArrowCursor);
  QVERIFY(texte->toolTip().isEmpty());
}

// Tab goes from the close button to each link in turn and back; Enter or Space on a link opens
// it, the window staying open; the link with the focus is framed.
void TestFicheAPropos::liensAuClavier() {
  QWidget principale;
  principale.show();
  FicheAPropos fiche(&principale);
  QList<QUrl> ouverts;
  fiche.FixeOuvreurLiens([&ouverts](const QUrl& lien) { ouverts.append(lien); });
  QStringList parcours;
  QImage cadre;
  MontreEtAgit(fiche, &principale, [&] {
    // Without an active window the keys would go nowhere, so the window is closed at once to end
    // the modal loop.
    if (!QTest::qWaitForWindowActive(&fiche)) return fiche.BtnFermer()->click();
    // Three Tabs from the close button: first link, second link, then back to the button.
    for (int i = 0; i < 3; ++i) {
      QTest::keyClick(fiche.windowHandle(), Qt::Key_Tab);
      QWidget* focus = QApplication::focusWidget();
      // Each stop is recorded as accessible name and object name; "aucun" marks a Tab that left no
      // widget focused.
      parcours << (focus ? focus->accessibleName() + QLatin1Char('|') + focus->objectName() : QStringLiteral("aucun"));
      if (auto* lien = qobject_cast<LienClavier*>(focus)) {
        // The first link is grabbed while it holds the focus, before Return opens it, so its frame
        // is in the image.
        if (i == 0) cadre = lien->grab().toImage();
        // Return on the first link and Space on the second, so each key is tried once.
        QTest::keyClick(fiche.windowHandle(), i == 0 ? Qt::Key_Return : Qt::Key_Space);
      }
    }
    // Closing here ends MontreEtAgit long before the watchdog.
    fiche.BtnFermer()->click();
  });
  // The close button is expected with an empty accessible name, hence "|BtnFermer".
  QCOMPARE(parcours, (QStringList{QStringLiteral("Orvy Developpement|LienClavier"),
                                  QString::fromLatin1(kAdresseSupport) + QStringLiteral("|LienClavier"),
                                  QStringLiteral("|BtnFermer")}));
  QCOMPARE(ouverts.size(), 2);
  QCOMPARE(ouverts.at(0), QUrl(QString::fromLatin1(kAdresseDistribution)));
  QCOMPARE(ouverts.at(1).scheme(), QStringLiteral("mailto"));
  // The frame of the focus: its corner is dark blue, not the panel's light blue.
  QVERIFY(!cadre.isNull());
  // Pixel (1, 1) lies on the frame drawn around the focused link.
  QCOMPARE(QColor(cadre.pixel(1, 1)), QColor(0x00, 0x30, 0x90));
}

// What a screen reader finds in the window: its name, the version line as text, and both links
// with their French names and an action that opens them.
void TestFicheAPropos::arbreAccessible() {
  FicheAPropos fiche;
  QList<QUrl> ouverts;
  fiche.FixeOuvreurLiens([&ouverts](const QUrl& lien) { ouverts.append(lien); });
  fiche.show();
  QVERIFY(QTest::qWaitForWindowExposed(&fiche));
  QAccessibleInterface* racine = QAccessible::queryAccessibleInterface(&fiche);
  QVERIFY(racine);
  QCOMPARE(racine->text(QAccessible::Name), QStringLiteral("À propos d'Orvy Lirand"));
  // Every element below the window, depth first.
  QList<QAccessibleInterface*> elements;
  // A std::function lets the lambda call itself; null children are skipped rather than stopping
  // the walk.
  std::function<void(QAccessibleInterface*)> parcourt = [&](QAccessibleInterface* i) {
    for (int k = 0; k < i->childCount(); ++k) {
      QAccessibleInterface* enfant = i->child(k);
      if (!enfant) continue;
      elements << enfant;
      parcourt(enfant);
    }
  };
  parcourt(racine);
  QStringList textes;
  QStringList liens;
  for (QAccessibleInterface* e : elements) {
    if (e->role() == QAccessible::StaticText) textes << e->text(QAccessible::Name);
    if (e->role() == QAccessible::Link) {
      liens << e->text(QAccessible::Name);
      QVERIFY(e->state().focusable);
      QAccessibleActionInterface* actions = e->actionInterface();
      QVERIFY(actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
      // Each press action must open its link, which the count of two openings below checks.
      actions->doAction(QAccessibleActionInterface::pressAction());
    }
  }
  // On failure the message lists every static text found, joined by " | ".
  QVERIFY2(textes.contains(QStringLiteral("Version ") + QString::fromLatin1(lirand::kVersion)),
           qPrintable(textes.join(QStringLiteral(" | "))));
  QCOMPARE(liens, (QStringList{QStringLiteral("Orvy Developpement"), QString::fromLatin1(kAdresseSupport)}));
  QCOMPARE(ouverts.size(), 2);
}

void TestFicheAPropos::touchesDeFermeture_data() {
  QTest::addColumn<int>("touche");
  QTest::addColumn<Qt::KeyboardModifiers>("modificateurs");
  QTest::addColumn<bool>("ferme");
  QTest::newRow("Echap") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << true;
  QTest::newRow("Entree") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << true;
  QTest::newRow("Entree du pave") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << true;
  QTest::newRow("Espace") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << true;
  // Alt+F matches the access key of "&Fermer".
  QTest::newRow("Alt+F") << int(Qt::Key_F) << Qt::KeyboardModifiers(Qt::AltModifier) << true;
}

void TestFicheAPropos::touchesDeFermeture() {
  QFETCH(int, touche);
  QFETCH(Qt::KeyboardModifiers, modificateurs);
  QFETCH(bool, ferme);
  QWidget principale;
  principale.setGeometry(100, 100, 500, 400);
  principale.show();
  FicheAPropos fiche(&principale);

  bool active = false;
  QWidget* focus = nullptr;
  bool ouverteApres = true;
  const int resultat = MontreEtAgit(fiche, &principale, [&] {
    active = QTest::qWaitForWindowActive(&fiche);
    focus = QApplication::focusWidget();
    // Through the window, as typed: the shortcut map sees the key before the focused button.
    QTest::keyClick(fiche.windowHandle(), Qt::Key(touche), modificateurs);
    // An access key clicks its button after a short animation.
    ouverteApres = !QTest::qWaitFor([&fiche] { return !fiche.isVisible(); }, 400);
    // A window still open is closed by its button, so the modal loop always ends and the result
    // can be checked either way.
    if (ouverteApres) fiche.BtnFermer()->click();
  });

  QVERIFY(active);
  // The close button must hold the focus as soon as the window is active.
  QCOMPARE(focus, fiche.BtnFermer());
  QCOMPARE(ouverteApres, !ferme);
  // Both the key closes and the fallback click must yield Accepted.
  QCOMPARE(resultat, int(QDialog::Accepted));
  QVERIFY(!fiche.isVisible());
}

void TestFicheAPropos::secondeOuvertureAuMemeEndroit() {
  QWidget principale;
  principale.setGeometry(100, 80, 600, 400);
  principale.show();
  QVERIFY(QTest::qWaitForWindowExposed(&principale));
  FicheAPropos fiche(&principale);
  const QString texte = Texte(fiche)->TexteAffiche();

  QPoint premiere, seconde;
  MontreEtAgit(fiche, &principale, [&] {
    premiere = fiche.pos();
    fiche.BtnFermer()->click();
  });
  // Centred over the main window: (100 + 133, 80 + 38) = (233, 118).
  QCOMPARE(premiere, QPoint(100 + (600 - 334) / 2, 80 + (400 - 323) / 2));

  // Moving the main window before the second showing must not move the About window: it reopens
  // where it first stood, with the same text.
  principale.move(250, 150);
  MontreEtAgit(fiche, &principale, [&] {
    seconde = fiche.pos();
    fiche.BtnFermer()->click();
  });
  QCOMPARE(seconde, premiere);
  QCOMPARE(Texte(fiche)->TexteAffiche(), texte);
}

void TestFicheAPropos::premiereOuvertureRameneeAuBureau() {
  QWidget principale;
  // The main window lies mostly beyond the desktop's top-left corner, so centring would put the
  // window partly off screen; it must land on that corner instead.
  principale.setGeometry(-250, -180, 300, 200);
  principale.show();
  QVERIFY(QTest::qWaitForWindowExposed(&principale));
  FicheAPropos fiche(&principale);
  const QRect bureau = principale.screen()->virtualGeometry();

  QPoint place;
  MontreEtAgit(fiche, &principale, [&] {
    place = fiche.pos();
    fiche.BtnFermer()->click();
  });
  QCOMPARE(place, bureau.topLeft());
}

void TestFicheAPropos::placeCentree_data() {
  QTest::addColumn<QRect>("principale");
  QTest::addColumn<QRect>("bureau");
  QTest::addColumn<QPoint>("attendu");
  const QRect ecran(0, 0, 1920, 1080);
  // (100 + (608 − 334) / 2, 50 + (400 − 323) / 2) = (100 + 137, 50 + 38) = (237, 88).
  QTest::newRow("centree") << QRect(100, 50, 608, 400) << ecran << QPoint(237, 88);
  // Negative halves truncate toward zero: 500 + (−134 / 2) = 433 and 400 + (−223 / 2) = 400 − 111
  // = 289.
  QTest::newRow("principale plus petite") << QRect(500, 400, 200, 100) << ecran << QPoint(433, 289);
  // −400 + 133 = −267 is raised to the desktop's left edge 0; y is 300 + 38 = 338.
  QTest::newRow("au-dela du bord gauche") << QRect(-400, 300, 600, 400) << ecran << QPoint(0, 338);
  QTest::newRow("au-dela du bord haut") << QRect(300, -300, 600, 400) << ecran << QPoint(433, 0);
  QTest::newRow("au-dela des deux bords") << QRect(-500, -500, 300, 300) << ecran << QPoint(0, 0);
  // 1800 + 33 = 1833 and 1000 − 11 = 989 stand although the window then passes the right and
  // bottom edges.
  QTest::newRow("droite et bas non corriges") << QRect(1800, 1000, 400, 300) << ecran << QPoint(1833, 989);
  // −1900 + 133 = −1767 is within a desktop starting at −1920, so it stays.
  QTest::newRow("bureau a origine negative") << QRect(-1900, 100, 600, 400) << QRect(-1920, 0, 3840, 1080)
                                             << QPoint(-1767, 138);
  // −2200 + 133 = −2067 becomes −1920 and −100 + 38 = −62 becomes −50, the desktop's own corner.
  QTest::newRow("ramenee au bord du bureau") << QRect(-2200, -100, 600, 400) << QRect(-1920, -50, 3840, 1130)
                                             << QPoint(-1920, -50);
}

void TestFicheAPropos::placeCentree() {
  QFETCH(QRect, principale);
  QFETCH(QRect, bureau);
  QFETCH(QPoint, attendu);
  // PlaceCentree is checked without any window: main rectangle, window size and desktop rectangle
  // in, position out.
  QCOMPARE(PlaceCentree(principale, QSize(334, 323), bureau), attendu);
}

// QTEST_MAIN creates the application object the widget tests need, then runs each slot in
// declaration order.
QTEST_MAIN(TestFicheAPropos)
#include "ficheapropos_test.moc"
