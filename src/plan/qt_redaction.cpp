/*
 * Qt controls for the rich-text toolbars and the writing panel, with the text box they serve. Each
 * toolbar passes every user action to its BarresRTF together with its index n_. Montrer reads the
 * state back from Etat(n_) under signal blockers, so showing a state never loops back into the
 * actions. QtTexteRiche reports selection, focus and mouse moves through one callback and sends
 * paste and drop through the collage functions. QtPanneauRedaction stacks toolbar 0 above the box
 * and splits its height between them whenever it is placed or the toolbar changes.
 */
#include "plan/qt_redaction.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPaintEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

#include "plan/barre_rtf.h"
#include "plan/qt_collage.h"
#include "platform/colour_dialog.h"
#include "platform/qt_cp1252.h"

namespace korv::plan {

namespace {
void BoutonMontrer(QToolButton* b, const BoutonRTF& etat) {
    // Blocked so that setChecked raises no signal; value 1 shows the button pressed, any other
    // value unpressed.
    const QSignalBlocker bloque(b);
    b->setChecked(etat.valeur == 1);
    // The mixed face: the letter greyed.
    b->setStyleSheet(etat.mixte ? QStringLiteral("color: gray;") : QString());
}
}  // namespace

QtBarreRTF::QtBarreRTF(BarresRTF& barres, int n, QWidget* parent) : QWidget(parent), barres_(barres), n_(n) {
    auto* ligne = new QHBoxLayout(this);
    ligne->setContentsMargins(2, 2, 2, 2);
    ligne->setSpacing(2);
    police_ = new QComboBox(this);
    police_->setEditable(true);
    // NoInsert keeps typed names out of the list; the text goes to BarresRTF as it changes.
    police_->setInsertPolicy(QComboBox::NoInsert);
    police_->setMinimumContentsLength(14);
    taille_ = new QComboBox(this);
    taille_->setEditable(true);
    taille_->setInsertPolicy(QComboBox::NoInsert);
    taille_->setMinimumContentsLength(3);
    // Sizes are filled once here; fonts are filled by Montrer, from the list BarresRTF holds at
    // that time.
    for (const auto& t : BarresRTF::Tailles()) taille_->addItem(platform::VersQString(t));
    ligne->addWidget(police_);
    ligne->addWidget(taille_);
    QObject::connect(police_, &QComboBox::editTextChanged, this,
                     [this](const QString& t) { barres_.PoliceChange(n_, platform::DepuisQString(t)); });
    QObject::connect(police_, &QComboBox::activated, this, [this](int i) { barres_.PoliceClick(n_, i); });
    // Return in the field reaches the rules as key code 13.
    QObject::connect(police_->lineEdit(), &QLineEdit::returnPressed, this, [this] { barres_.PoliceKeyPress(n_, 13); });
    // The field left for the list's own popup is not left: what is chosen
    // there is applied.
    QObject::connect(police_->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (!QApplication::activePopupWidget()) barres_.PoliceLostFocus(n_);
    });
    QObject::connect(taille_, &QComboBox::editTextChanged, this,
                     [this](const QString& t) { barres_.TailleChange(n_, platform::DepuisQString(t)); });
    QObject::connect(taille_, &QComboBox::activated, this, [this](int i) { barres_.TailleClick(n_, i); });
    QObject::connect(taille_->lineEdit(), &QLineEdit::returnPressed, this, [this] { barres_.TailleKeyPress(n_, 13); });
    QObject::connect(taille_->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (!QApplication::activePopupWidget()) barres_.TailleLostFocus(n_);
    });

    // Each action runs on mouse-down, through pressed, before the click ends.
    gras_ = Bouton(QStringLiteral("G"), QStringLiteral("Gras"), [this] { barres_.GrasMouseDown(n_); });
    QFont f = gras_->font();
    f.setBold(true);
    gras_->setFont(f);
    italique_ = Bouton(QStringLiteral("I"), QStringLiteral("Italique"), [this] { barres_.ItaliqueMouseDown(n_); });
    souligne_ = Bouton(QStringLiteral("S"), QStringLiteral("Soulign\u00e9"), [this] { barres_.SouligneMouseDown(n_); });
    gauche_ = Bouton(QStringLiteral("\u21e4"), QStringLiteral("Align\u00e9 \u00e0 gauche"),
                     [this] { barres_.AligGaucheMouseDown(n_); });
    centre_ = Bouton(QStringLiteral("\u2261"), QStringLiteral("Centr\u00e9"), [this] { barres_.AligCentreMouseDown(n_); });
    droite_ = Bouton(QStringLiteral("\u21e5"), QStringLiteral("Align\u00e9 \u00e0 droite"),
                     [this] { barres_.AligDroiteMouseDown(n_); });
    // The colour button has no mouse-down action; its action runs on release.
    couleur_ = Bouton(QStringLiteral("A"), QStringLiteral("Couleur"), {});
    QObject::connect(couleur_, &QToolButton::released, this, [this] { barres_.CouleurMouseUp(n_); });
    auto* saut = new QToolButton(this);
    saut->setText(QStringLiteral("\u00b6"));
    saut->setToolTip(QStringLiteral("Nouvelle page"));
    saut->setFocusPolicy(Qt::NoFocus);
    QObject::connect(saut, &QToolButton::clicked, this, [this] { barres_.SautePageClick(n_); });
    for (QToolButton* b : {gras_, italique_, souligne_, gauche_, centre_, droite_, couleur_, saut}) ligne->addWidget(b);
    ligne->addStretch(1);
    setAutoFillBackground(true);
    // Hidden until Montrer finds the state visible.
    hide();
}

QToolButton* QtBarreRTF::Bouton(const QString& texte, const QString& bulle, std::function<void()> enfonce) {
    auto* b = new QToolButton(this);
    b->setText(texte);
    b->setToolTip(bulle);
    b->setCheckable(true);
    // NoFocus: a click on the bar does not take the keyboard focus, so it stays where it was.
    b->setFocusPolicy(Qt::NoFocus);
    if (enfonce) QObject::connect(b, &QToolButton::pressed, this, std::move(enfonce));
    // The state decides what the button shows, not its own toggling.
    QObject::connect(b, &QToolButton::clicked, this, [this] { Montrer(); });
    return b;
}

void QtBarreRTF::Montrer() {
    const EtatBarreRTF& e = barres_.Etat(n_);
    // The font list is rebuilt only when its count changes; the first call always fills it,
    // because policesMontrees_ starts at -1.
    if (policesMontrees_ != static_cast<int>(barres_.Polices().size())) {
        const QSignalBlocker bloque(police_);
        police_->clear();
        for (const auto& p : barres_.Polices()) police_->addItem(platform::VersQString(p));
        policesMontrees_ = static_cast<int>(barres_.Polices().size());
    }
    {
        const QSignalBlocker bloque(police_);
        // An index outside the list is ignored. The field's text is set only when it differs, so
        // an equal text is left as typed.
        if (e.policeIndex >= 0 && e.policeIndex < police_->count()) police_->setCurrentIndex(e.policeIndex);
        if (police_->currentText() != platform::VersQString(e.police)) police_->setEditText(platform::VersQString(e.police));
    }
    {
        const QSignalBlocker bloque(taille_);
        if (taille_->currentText() != platform::VersQString(e.taille)) taille_->setEditText(platform::VersQString(e.taille));
    }
    BoutonMontrer(gras_, e.gras);
    BoutonMontrer(italique_, e.italique);
    BoutonMontrer(souligne_, e.souligne);
    BoutonMontrer(gauche_, e.aligGauche);
    BoutonMontrer(centre_, e.aligCentre);
    BoutonMontrer(droite_, e.aligDroite);
    {
        const QSignalBlocker bloque(couleur_);
        couleur_->setChecked(e.couleur == 1);
        // The background shows couleurFond, converted to red, green and blue by DepuisColorref.
        const platform::Rvb c = platform::DepuisColorref(e.couleurFond);
        couleur_->setStyleSheet(QStringLiteral("background-color: rgb(%1,%2,%3); color: white;")
                                    .arg(c.rouge)
                                    .arg(c.vert)
                                    .arg(c.bleu));
    }
    // The toolbar's visibility changes only when the state differs from what is shown.
    if (e.visible != isVisible()) setVisible(e.visible);
}

QtTexteRiche::QtTexteRiche(QWidget* parent, std::int32_t tpp) : QTextEdit(parent), BoiteRicheQt(tpp) {
    // Pasted and dropped data go through insertFromMimeData below, not through the editor's own
    // rich-text reading.
    setAcceptRichText(false);
    // Tab is typed into the box instead of moving the focus.
    setTabChangesFocus(false);
    // Both a caret move and a selection change report SelectionChange, so one move may report it
    // twice.
    QObject::connect(this, &QTextEdit::cursorPositionChanged, this, [this] { Dire(EvenementRiche::SelectionChange); });
    QObject::connect(this, &QTextEdit::selectionChanged, this, [this] { Dire(EvenementRiche::SelectionChange); });
    // Moves without a button are the box's events too (the tooltip's rule).
    viewport()->setMouseTracking(true);
    AccentsSuivre(*this);
}

void QtTexteRiche::paintEvent(QPaintEvent* e) {
    // Painted over the rectangle that ZonePeinte gives for the exposed one and the viewport, not
    // over the exposed rectangle alone.
    QPaintEvent large(ZonePeinte(e->rect(), viewport()));
    QTextEdit::paintEvent(&large);
}

bool QtTexteRiche::TexteRtfFixer(std::string_view rtf) {
    // A long text is laid out once, at the width it is shown at: emptied,
    // the box would lose its bar, lay the text out at its whole width, then
    // again beside the bar the text brings back. So the bar stays while the
    // text goes in.
    if (verticalScrollBarPolicy() != Qt::ScrollBarAsNeeded) {
        // A bar policy set elsewhere is kept, and the text is loaded as it is.
        const bool lu = TexteRtfFixerAccents(rtf);
        return lu;
    }
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const bool lu = TexteRtfFixerAccents(rtf);
    // A line at the whole width makes at most two beside the bar: a text
    // over twice the box's height needs the bar either way. A shorter one
    // may fit without it, and is laid out again from a box without bar, as
    // an emptied box would.
    if (verticalScrollBar()->maximum() <= viewport()->height()) setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Back on AsNeeded, the editor itself shows or hides the bar from here on.
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return lu;
}

bool QtTexteRiche::canInsertFromMimeData(const QMimeData* source) const {
    // Null data gives false, so the editor accepts no paste or drop of it.
    return source != nullptr && CollagePossible(*source);
}

void QtTexteRiche::insertFromMimeData(const QMimeData* source) {
    // Pastes and drops keep formatting the Riche way, with the box's twips per pixel.
    CollerDans(*this, source, GenreCollage::Riche, Tpp());
}

void QtTexteRiche::focusInEvent(QFocusEvent* e) {
    // The base runs first, so the report sees the focus already moved.
    QTextEdit::focusInEvent(e);
    Dire(EvenementRiche::FocusEntree);
}

void QtTexteRiche::focusOutEvent(QFocusEvent* e) {
    QTextEdit::focusOutEvent(e);
    Dire(EvenementRiche::FocusPerte);
}

void QtTexteRiche::keyPressEvent(QKeyEvent* e) {
    // A key that ParagrapheVideSuivre handles is not passed on to the editor.
    if (ParagrapheVideSuivre(*e)) return;
    QTextEdit::keyPressEvent(e);
}

void QtTexteRiche::mouseMoveEvent(QMouseEvent* e) {
    QTextEdit::mouseMoveEvent(e);
    Dire(EvenementRiche::SourisDeplacee);
}

QtPanneauRedaction::QtPanneauRedaction(QWidget* surface, std::int32_t tpp)
    : QWidget(surface), texte_(new QtTexteRiche(this, tpp)) {
    // Hidden until Montrer(true), which also lifts the panel above its siblings.
    hide();
}

void QtPanneauRedaction::Brancher(BarresRTF& barres) {
    barres_ = &barres;
    // Toolbar 0 is made a child of the panel and laid out at once.
    barre_ = new QtBarreRTF(barres, 0, this);
    Disposer();
}

void QtPanneauRedaction::Placer(int x, int y, int largeur, int hauteur) {
    // Clamped to at least 1 × 1; the toolbar and box are then laid out again.
    setGeometry(x, y, std::max(largeur, 1), std::max(hauteur, 1));
    Disposer();
}

void QtPanneauRedaction::Disposer() {
    // The toolbar takes room only when it exists and its state is visible; otherwise h is 0 and
    // the box fills the panel.
    const bool barre = barres_ && barre_ && barres_->Etat(0).visible;
    const int h = barre ? barre_->sizeHint().height() : 0;
    if (barre_) barre_->setGeometry(0, 0, width(), h);
    // A toolbar as high as the panel leaves the box its height, below it.
    const int reste = h < height() ? height() - h : texte_->height();
    // Example: in a panel 100 high with a toolbar 30 high, the box sits at 30 and is 70 high. In a
    // panel 20 high, the box still starts at 30 and keeps the height it had.
    texte_->setGeometry(0, h, width(), reste);
}

void QtPanneauRedaction::Montrer(bool visible) {
    setVisible(visible);
    // Raised so the panel lies over the surface's other children.
    if (visible) raise();
}

}  // namespace korv::plan
