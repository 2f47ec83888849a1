/*
 * Declares a text editor widget that serves both the platform edit-box interface and the Qt
 * rich-text box, with most overrides handing straight on to QTextEdit or to BoiteRicheQt. Callers
 * register callbacks with SurTouche, SurFocus, SurFocusPerte and SurEvenement. The widget's key
 * and focus handlers call them when they are set, and Dire passes rich-text events to the last
 * one. The document and cursor that BoiteRicheQt reads and writes are the widget's own.
 */
#pragma once
// The edit box (`TxtTexteEdition`) as a text editor over the page surface:
// plain text for a grid cell or a tagged text, rich text for a rich-text
// object (the box of rich-text toolbar 1).

#include <functional>
#include <string>
#include <string_view>

#include <QTextEdit>

#include "plan/qt_boite_riche.h"
#include "platform/edit_box.h"

namespace korv::plan {

class QtBoiteEdition final : public QTextEdit, public platform::BoiteEdition, public BoiteRicheQt {
public:
    // twipsParPixel goes to BoiteRicheQt as its tpp, which RTF loading, saving and pasting use.
    explicit QtBoiteEdition(QWidget* surface, std::int32_t twipsParPixel = 15);
    void Ouvrir(int x, int y, int largeur, int hauteur, std::string_view texte, std::string_view police, int taille,
                bool toutSelectionner) override;
    void Placer(int x, int y, int largeur, int hauteur) override;
    void Fermer() override;
    bool Visible() const override { return isVisible(); }
    std::string Texte() const override { return BoiteRicheQt::Texte(); }
    bool Modifiee() const override { return document()->isModified(); }
    // The handler gets the virtual key code and shift state; returning true keeps the key from the
    // editor.
    void SurTouche(std::function<bool(int, int)> touche) override { touche_ = std::move(touche); }
    void SurFocusPerte(std::function<void()> perte) override { perte_ = std::move(perte); }
    void SurFocus(std::function<void()> focus) override { focus_ = std::move(focus); }
    void FondFixer(std::int32_t couleur) override;
    // A negative length becomes 0, which the textChanged handler reads as no limit.
    void LongueurMaxFixer(int longueur) override { longueurMax_ = std::max(longueur, 0); }
    void TexteFixer(std::string_view texte) override;
    int SelectionDebut() const override { return BoiteRicheQt::SelectionDebut(); }
    int SelectionLongueur() const override { return BoiteRicheQt::SelectionLongueur(); }
    void SelectionFixer(int debut, int longueur) override { BoiteRicheQt::SelectionFixer(debut, longueur); }
    // A hidden box never counts as focused, even when Qt leaves focus on it.
    bool AFocus() const override { return isVisible() && hasFocus(); }
    void Copier() override { copy(); }
    void Coller() override { paste(); }

    // BoiteTexteRiche
    bool TexteRtfFixer(std::string_view rtf) override;
    bool Verrouille() const override { return isReadOnly(); }
    void VerrouilleFixer(bool v) override { setReadOnly(v); }
    void FocusDonner() override { setFocus(Qt::OtherFocusReason); }
    void SurEvenement(std::function<void(EvenementRiche)> appel) override { evenement_ = std::move(appel); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool focusNextPrevChild(bool) override { return false; }  // Tab belongs to the edit
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    // BoiteRicheQt's selection getters and setters go through these three, so setting a selection
    // moves the visible caret.
    QTextDocument& Doc() const override { return *document(); }
    QTextCursor Curseur() const override { return textCursor(); }
    void CurseurFixer(const QTextCursor& c) override { setTextCursor(c); }

private:
    void Dire(EvenementRiche e) {
        if (evenement_) evenement_(e);
    }
    std::function<bool(int, int)> touche_;
    // With 10 here and 12 characters after a keystroke, the 2 characters just before the caret are
    // removed.
    int longueurMax_ = 0;
    // Holding a rich text (the edit of a rich-text object), not a plain one.
    bool riche_ = false;
    std::function<void()> focus_;
    std::function<void()> perte_;
    std::function<void(EvenementRiche)> evenement_;
};

}  // namespace korv::plan
