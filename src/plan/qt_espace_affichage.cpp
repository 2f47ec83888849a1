/*
 * Shows a page image on a widget and passes its mouse and input-method events to an EntreeSurface,
 * in twips and with the scroll origin attached. FenetreScene sizes the surface and its two scroll
 * bars from the image's size. Once DefinirBarres has been called, it sizes them instead from bars
 * that the page layout gives in twips. Any bar move sets the surface origin and tells the input
 * rules. The surface draws only in the input's ModeJeu and when it is not erased. It keeps a
 * pointer to an image it does not own, so the image must outlive its use here.
 */
#include "plan/qt_espace_affichage.h"

#include <algorithm>

#include <QImage>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "plan/qt_touches.h"
#include "platform/qt_cp1252.h"

namespace korv::plan {

EspaceAffichage::EspaceAffichage(EntreeSurface& entree, QWidget* parent) : QWidget(parent), entree_(entree) {
    setObjectName("EspaceAffichage");
    setMouseTracking(true);  // moves without a button are events of the page too
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A dead key then a letter reach the page as the character they make
    // (the input method's commit), not as two keys that lose it.
    setAttribute(Qt::WA_InputMethodEnabled);
}

void EspaceAffichage::DefinirTampon(const QImage* tampon) {
    tampon_ = tampon;
    update();
}

void EspaceAffichage::DefinirOrigine(OrigineDefilement origine) {
    origine_ = origine;
    update();
}

void EspaceAffichage::Effacer() {
    efface_ = true;
    update();
}

void EspaceAffichage::MajFenetreJeu() {
    efface_ = false;
    update();
}

void EspaceAffichage::paintEvent(QPaintEvent* evenement) {
    QPainter peintre(this);
    const QRect zone = evenement->rect();
    // The page surface's background is white: what it shows where no page
    // is drawn (before play, once erased, beside a small page).
    peintre.fillRect(zone, Qt::white);
    // Each of these cases leaves only the white fill: an erased surface, no buffer, an empty
    // image, or the input out of ModeJeu.
    if (efface_ || !tampon_ || tampon_->isNull() || !entree_.ModeJeu()) return;
    // The exposed rectangle, moved by the origin, is the part of the buffer in view, clipped to
    // the buffer. Example: origin (100, 50) and exposed (0, 0, 200, 100) give source (100, 50,
    // 200, 100). With a buffer 250 wide it is cut to 150 wide, and the last 50 pixels stay white.
    const QRect source = zone.translated(origine_.x, origine_.y).intersected(tampon_->rect());
    if (source.isEmpty()) return;
    // Drawn back at the source's corner less the origin, so buffer pixel (100, 50) lands at
    // surface pixel (0, 0).
    peintre.drawImage(source.topLeft() - QPoint(origine_.x, origine_.y), *tampon_, source);
}

double EspaceAffichage::TwipsX(const QMouseEvent& evenement) const {
    // Surface pixels times the input's twips per pixel, without the scroll origin, which each call
    // passes separately. For example, x = 10 at 15 twips per pixel gives 150.
    return evenement.position().x() * entree_.TwipsParPixelX();
}

double EspaceAffichage::TwipsY(const QMouseEvent& evenement) const {
    return evenement.position().y() * entree_.TwipsParPixelY();
}

void EspaceAffichage::mousePressEvent(QMouseEvent* evenement) {
    entree_.Enfonce(BoutonsSouris(evenement->button()), EtatMaj(evenement->modifiers()), TwipsX(*evenement),
                    TwipsY(*evenement), origine_);
}

void EspaceAffichage::mouseReleaseEvent(QMouseEvent* evenement) {
    // The hook runs, through Proteger with the input's receiver, before the release reaches the
    // input rules.
    if (avantRelache) Proteger(entree_.Recepteur(), avantRelache);
    entree_.Relache(BoutonsSouris(evenement->button()), EtatMaj(evenement->modifiers()), TwipsX(*evenement),
                    TwipsY(*evenement), origine_);
}

void EspaceAffichage::mouseMoveEvent(QMouseEvent* evenement) {
    // A move has no button of its own: buttons() gives all the buttons held, so a drag keeps its
    // button.
    entree_.Deplace(BoutonsSouris(evenement->buttons()), EtatMaj(evenement->modifiers()), TwipsX(*evenement),
                    TwipsY(*evenement), origine_);
}

void EspaceAffichage::inputMethodEvent(QInputMethodEvent* evenement) {
    evenement->accept();
    // Each character committed is typed as a key's character is.
    for (const char c : platform::DepuisQString(evenement->commitString())) {
        // Bytes under 32 and the byte 127 are skipped, so control characters in a commit never
        // reach the page; bytes from 128 up pass.
        const auto caractere = static_cast<unsigned char>(c);
        if (caractere >= 32 && caractere != 127) entree_.CaractereSansTouche(caractere);
    }
}

void EspaceAffichage::mouseDoubleClickEvent(QMouseEvent* evenement) {
    // The window system sends the double-click in place of the second
    // mouse-down: it replays the first one.
    (void)evenement;
    // Only the origin goes with it: no button, modifiers or position are passed.
    entree_.DoubleClic(origine_);
}

FenetreScene::FenetreScene(EntreeSurface& entree, QWidget* parent) : QWidget(parent), entree_(entree) {
    setObjectName("FenetreScene");
    espace_ = new EspaceAffichage(entree, this);
    ascHor_ = new QScrollBar(Qt::Horizontal, this);
    ascHor_->setObjectName("SceneAscHor");
    ascVer_ = new QScrollBar(Qt::Vertical, this);
    ascVer_->setObjectName("SceneAscVer");
    // Both bars start hidden; Placer shows the ones needed.
    ascHor_->hide();
    ascVer_->hide();
    QObject::connect(ascHor_, &QScrollBar::valueChanged, this, [this] { BarreChangee(); });
    QObject::connect(ascVer_, &QScrollBar::valueChanged, this, [this] { BarreChangee(); });
}

void FenetreScene::DefinirTampon(const QImage* tampon) {
    espace_->DefinirTampon(tampon);
    Placer();
}

void FenetreScene::DefinirBarres(Barre horizontale, Barre verticale, int twipsParPixelX, int twipsParPixelY) {
    // From here on, Placer lays out the bars it was given and no longer measures the page.
    barresDisposees_ = true;
    hor_ = horizontale;
    ver_ = verticale;
    // Kept at least 1, so the division in BarreChangee never meets zero.
    twipsX_ = std::max(1, twipsParPixelX);
    twipsY_ = std::max(1, twipsParPixelY);
    Placer();
}

void FenetreScene::resizeEvent(QResizeEvent* evenement) {
    QWidget::resizeEvent(evenement);
    Placer();
}

void FenetreScene::Placer() {
    const QImage* tampon = espace_->Tampon();
    const int largeurPage = tampon ? tampon->width() : 0;
    const int hauteurPage = tampon ? tampon->height() : 0;
    const int largeur = width();
    const int hauteur = height();
    const int epaisseurVer = ascVer_->sizeHint().width();
    const int epaisseurHor = ascHor_->sizeHint().height();

    if (barresDisposees_) {
        // A visible bar takes its thickness from the view on the other axis; the ranges come from
        // the layout's twips, not from the image.
        const int largeurVue = std::max(0, largeur - (ver_.visible ? epaisseurVer : 0));
        const int hauteurVue = std::max(0, hauteur - (hor_.visible ? epaisseurHor : 0));
        espace_->setGeometry(0, 0, largeurVue, hauteurVue);
        ascHor_->setGeometry(0, hauteurVue, largeurVue, epaisseurHor);
        ascVer_->setGeometry(largeurVue, 0, epaisseurVer, hauteurVue);
        const auto regler = [](QScrollBar& asc, const Barre& b) {
            // A hidden bar gets range 0, which holds its value at 0.
            asc.setRange(0, b.visible ? std::max(0, b.maximum) : 0);
            asc.setSingleStep(std::max(1, b.petitPas));
            asc.setPageStep(std::max(1, b.grandPas));
            asc.setVisible(b.visible);
        };
        regler(*ascHor_, hor_);
        regler(*ascVer_, ver_);
        return;
    }

    // One bar takes room from the other side, which may then need its own.
    bool hor = largeurPage > largeur;
    bool ver = hauteurPage > hauteur;
    if (hor && !ver) ver = hauteurPage > hauteur - epaisseurHor;
    if (ver && !hor) hor = largeurPage > largeur - epaisseurVer;
    // Example: frame 400 × 300, page 390 × 310, bars 15 thick. ver is true and hor false; then hor
    // = 390 > 400 - 15 becomes true. The view is 385 × 285, and the ranges are 5 and 25.
    const int largeurVue = std::max(0, largeur - (ver ? epaisseurVer : 0));
    const int hauteurVue = std::max(0, hauteur - (hor ? epaisseurHor : 0));

    espace_->setGeometry(0, 0, largeurVue, hauteurVue);
    ascHor_->setGeometry(0, hauteurVue, largeurVue, epaisseurHor);
    ascVer_->setGeometry(largeurVue, 0, epaisseurVer, hauteurVue);
    // The range is the page's overhang past the view, in pixels, so value 0 shows its left or top
    // edge.
    ascHor_->setRange(0, hor ? largeurPage - largeurVue : 0);
    ascVer_->setRange(0, ver ? hauteurPage - hauteurVue : 0);
    // A page step of one view makes a click in the trough move by one screen.
    ascHor_->setPageStep(std::max(1, largeurVue));
    ascVer_->setPageStep(std::max(1, hauteurVue));
    ascHor_->setVisible(hor);
    ascVer_->setVisible(ver);
}

void FenetreScene::BarreChangee() {
    // Bars laid out by the page display count twips; the origin is pixels.
    const OrigineDefilement origine = barresDisposees_
                                          ? OrigineDefilement{ascHor_->value() / twipsX_, ascVer_->value() / twipsY_}
                                          : OrigineDefilement{ascHor_->value(), ascVer_->value()};
    // Example: a bar value of 1000 at 15 twips per pixel gives origin 66, since the integer
    // division rounds down. The surface repaints at that origin and the input rules get the same
    // one.
    espace_->DefinirOrigine(origine);
    entree_.Defilement(origine);
}

}  // namespace korv::plan
