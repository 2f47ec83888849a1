/*
 * Drives the two rich-text toolbars. Each handler acts on the box registered under toolbar number
 * n, changes that box's selection, updates the toolbar's state and asks the window to redraw it
 * through `vue`. `MAJMenuRTF` works the other way: it reads the selection's formatting back into
 * the state. While it runs, `enMiseAJour_` blocks re-entry from the control events that its own
 * display raises. Most handlers end with `FocusRendre`, which hands the focus back to the box so
 * that typing goes on there.
 */
#include "plan/barre_rtf.h"

#include <cmath>
#include <cstdio>

#include "engine/texte_casse.h"
#include "plan/boite_riche.h"

namespace korv::plan {

const std::vector<std::string>& BarresRTF::Tailles() {
    // A fixed list built once. `TailleClick` indexes into it and ignores any index outside it.
    static const std::vector<std::string> tailles{"8", "9", "10", "11", "12", "14", "16", "18", "20", "24", "48"};
    return tailles;
}

// `Index` maps every n other than 0 to the second slot, so 1, 2 and -1 all share one toolbar.
void BarresRTF::Enregistrer(int n, BoiteTexteRiche* boite) { boites_[Index(n)] = boite; }
BoiteTexteRiche* BarresRTF::Boite(int n) const { return boites_[Index(n)]; }

void BarresRTF::Visible(int n, bool visible) {
    E(n).visible = visible;
    Montrer(n);
}

void BarresRTF::PolicesListesRemplir() {
    if (policesRemplies_) return;
    // The flag is set before `familles` is called, so the lists are filled at most once, even when
    // no source is set or it returns nothing; both toolbars are then redrawn.
    policesRemplies_ = true;
    if (familles) polices_ = familles();
    Montrer(0);
    Montrer(1);
}

// Takes leading digits and the first full stop, and stops at anything else: "10.5pt" reads as
// 10.5, "1.2.3" as 1.2, "pt" as none.
std::optional<double> BarresRTF::TailleLue(std::string_view texte) {
    std::string nombre;
    bool point = false;
    for (const char c : texte) {
        if (c >= '0' && c <= '9') {
            nombre.push_back(c);
        } else if (c == '.' && !point) {
            point = true;
            nombre.push_back(c);
        } else {
            break;
        }
    }
    if (nombre.empty()) return std::nullopt;
    // A lone full stop reads as 0, which `TailleAppliquer` then refuses as under one point.
    if (nombre == ".") return 0.0;
    return std::strtod(nombre.c_str(), nullptr);
}

std::string BarresRTF::TailleTexte(double taille) {
    char tampon[32];
    // Whole values print without decimals (12.0 gives "12"); others use %g, which keeps six
    // significant digits (10.5 gives "10.5").
    if (std::floor(taille) == taille && std::fabs(taille) < 1e9) {
        std::snprintf(tampon, sizeof tampon, "%.0f", taille);
    } else {
        std::snprintf(tampon, sizeof tampon, "%g", taille);
    }
    return tampon;
}

void BarresRTF::FocusRendre(int n) {
    BoiteTexteRiche* b = Boite(n);
    if (!b || !b->Visible()) return;
    // Back in a box that kept the focus, no focus event shows the state:
    // it is shown here.
    if (b->AFocus()) {
        MAJMenuRTF(n);
    } else {
        b->FocusDonner();
    }
}

// Shared by the three style buttons: the member pointers pick which button of the state to flip
// and which box setter applies the style.
void BarresRTF::Style(int n, BoutonRTF EtatBarreRTF::*bouton, void (BoiteTexteRiche::*fixer)(bool)) {
    BoiteTexteRiche* b = Boite(n);
    if (!b) return;
    BoutonRTF& x = E(n).*bouton;
    const int v = x.valeur;
    // A pressed button takes the style away; a released one (a mixed one
    // too) gives it to the whole selection.
    (b->*fixer)(v != 1);
    x.valeur = v == 1 ? 0 : 1;  // the check box's own click
    Montrer(n);
    FocusRendre(n);
}

void BarresRTF::GrasMouseDown(int n) { Style(n, &EtatBarreRTF::gras, &BoiteTexteRiche::SelGrasFixer); }
void BarresRTF::ItaliqueMouseDown(int n) {
    Style(n, &EtatBarreRTF::italique, &BoiteTexteRiche::SelItaliqueFixer);
}
void BarresRTF::SouligneMouseDown(int n) {
    Style(n, &EtatBarreRTF::souligne, &BoiteTexteRiche::SelSouligneFixer);
}

void BarresRTF::Alignement(int n, int alignement, BoutonRTF EtatBarreRTF::*presse) {
    EtatBarreRTF& e = E(n);
    // The two other alignment buttons are released first, even when no box is registered.
    for (BoutonRTF EtatBarreRTF::*autre : {&EtatBarreRTF::aligGauche, &EtatBarreRTF::aligCentre,
                                           &EtatBarreRTF::aligDroite}) {
        if (autre != presse) (e.*autre).valeur = 0;
    }
    BoiteTexteRiche* b = Boite(n);
    if (!b) return;
    b->SelAlignementFixer(alignement);
    (e.*presse).valeur = (e.*presse).valeur == 1 ? 0 : 1;
    Montrer(n);
    FocusRendre(n);
}

void BarresRTF::AligGaucheMouseDown(int n) { Alignement(n, kAligneGauche, &EtatBarreRTF::aligGauche); }
void BarresRTF::AligCentreMouseDown(int n) { Alignement(n, kAligneCentre, &EtatBarreRTF::aligCentre); }
void BarresRTF::AligDroiteMouseDown(int n) { Alignement(n, kAligneDroite, &EtatBarreRTF::aligDroite); }

void BarresRTF::CouleurMouseUp(int n) {
    BoiteTexteRiche* b = Boite(n);
    if (!b) return;
    // The selection's colour, 0 when it is mixed, is offered as the starting choice; the colour is
    // applied only when `choisirCouleur` returns true.
    std::int32_t c = b->SelCouleur().value_or(0);
    if (choisirCouleur && choisirCouleur(c)) b->SelCouleurFixer(c);
    FocusRendre(n);
}

// Only records the typed text and clears the chosen entry; nothing reaches the box until
// `PoliceAppliquer`.
void BarresRTF::PoliceChange(int n, std::string_view texte) {
    E(n).police = std::string(texte);
    E(n).policeIndex = -1;
}

void BarresRTF::PoliceMontrer(int n, std::string_view texte) {
    PoliceChange(n, texte);
    PoliceAppliquer(n);
}

void BarresRTF::PoliceAppliquer(int n) {
    BoiteTexteRiche* b = Boite(n);
    // An empty name is never applied.
    if (b && !E(n).police.empty()) b->SelPoliceFixer(E(n).police);
}

void BarresRTF::PoliceClick(int n, int index) {
    if (index < 0 || index >= static_cast<int>(polices_.size())) return;
    E(n).policeIndex = index;
    E(n).police = polices_[static_cast<std::size_t>(index)];
    BoiteTexteRiche* b = Boite(n);
    if (b && !E(n).police.empty()) b->SelPoliceFixer(E(n).police);
    // While `MAJMenuRTF` shows a font, focus is not handed back: `FocusRendre` on a focused box
    // would call `MAJMenuRTF` again.
    if (!enMiseAJour_) FocusRendre(n);
}

void BarresRTF::PoliceKeyPress(int n, int touche) {
    // 13 is the Enter key.
    if (touche != 13) return;
    PoliceAppliquer(n);
    FocusRendre(n);
}

void BarresRTF::PoliceLostFocus(int n) { PoliceAppliquer(n); }

void BarresRTF::TailleAppliquer(int n, std::string_view texte) {
    BoiteTexteRiche* b = Boite(n);
    // An empty size text leaves the selection as it is.
    if (!b || texte.empty()) return;
    const auto t = TailleLue(texte);
    // A size under one point ("0", ".") is not applied.
    if (t && *t >= 1.0) b->SelTailleFixer(*t);
}

void BarresRTF::TailleChange(int n, std::string_view texte) { E(n).taille = std::string(texte); }

void BarresRTF::TailleClick(int n, int index) {
    if (index < 0 || index >= static_cast<int>(Tailles().size())) return;
    E(n).taille = Tailles()[static_cast<std::size_t>(index)];
    TailleAppliquer(n, E(n).taille);
    FocusRendre(n);
}

void BarresRTF::TailleKeyPress(int n, int touche) {
    if (touche != 13) return;
    TailleAppliquer(n, E(n).taille);
    FocusRendre(n);
}

void BarresRTF::TailleLostFocus(int n) { TailleAppliquer(n, E(n).taille); }

void BarresRTF::SautePageClick(int n) {
    BoiteTexteRiche* b = Boite(n);
    // A locked or hidden box takes no break.
    if (!b || b->Verrouille() || !b->Visible()) return;
    b->FocusDonner();
    // The selection collapses to its start, so the marker goes in at that point and any selected
    // text stays after it.
    b->SelectionFixer(b->SelectionDebut(), 0);
    b->SelectionTexteFixer(kMarqueurNouvellePage);
}

void BarresRTF::MAJMenuRTF(int n) {
    BoiteTexteRiche* b = Boite(n);
    if (!b || enMiseAJour_) return;
    // The controls' own events, raised by what is shown, come back here.
    enMiseAJour_ = true;
    // The destructor clears the flag on every way out of the method, exceptions included.
    struct Fin {
        bool& drapeau;
        ~Fin() { drapeau = false; }
    } fin{enMiseAJour_};
    EtatBarreRTF& e = E(n);
    // A selection that starts at or past the end of the text is collapsed to zero length.
    if (b->SelectionDebut() >= b->Longueur()) b->SelectionFixer(b->SelectionDebut(), 0);

    // What each list shows is written back into the selection, as a name
    // or size the user confirms there is.
    const auto tailleMontrer = [&] {
        const auto t = b->SelTaille();
        TailleChange(n, t ? TailleTexte(*t) : std::string());
        TailleAppliquer(n, E(n).taille);
    };
    // The size is shown again once the font has been applied, since that step changes the
    // selection.
    tailleMontrer();
    if (const auto police = b->SelPolice()) {
        int trouve = -1;
        // Fonts are matched without regard to case in Windows-1252, so "arial" selects the list
        // entry "Arial".
        const std::string cherche = engine::MajusculeCp1252(*police);
        for (std::size_t i = 0; i < polices_.size() && trouve < 0; ++i) {
            if (engine::MajusculeCp1252(polices_[i]) == cherche) trouve = static_cast<int>(i);
        }
        if (trouve >= 0) {
            PoliceClick(n, trouve);
        } else {
            // A name that the list lacks is shown as typed text and applied as it stands.
            PoliceMontrer(n, *police);
        }
    } else {
        // A selection that mixes fonts leaves the list's text empty.
        PoliceChange(n, "");
    }
    tailleMontrer();

    const auto alignement = b->SelAlignement();
    // With no common alignment, all three buttons show mixed; a value other than the three known
    // ones leaves their pressed state as it was.
    for (BoutonRTF* x : {&e.aligGauche, &e.aligCentre, &e.aligDroite}) x->mixte = !alignement;
    if (alignement) {
        const int a = *alignement;
        if (a == kAligneGauche || a == kAligneCentre || a == kAligneDroite) {
            e.aligGauche.valeur = a == kAligneGauche ? 1 : 0;
            e.aligCentre.valeur = a == kAligneCentre ? 1 : 0;
            e.aligDroite.valeur = a == kAligneDroite ? 1 : 0;
        }
    }
    // One colour across the selection gives value 0 with that colour as background; a mixed
    // selection gives 1 with background 0.
    if (const auto c = b->SelCouleur()) {
        e.couleur = 0;
        e.couleurFond = *c;
    } else {
        e.couleur = 1;
        e.couleurFond = 0;
    }
    // No common value shows mixed and released; true shows pressed.
    const auto style = [](BoutonRTF& x, std::optional<bool> v) {
        x.mixte = !v;
        x.valeur = v && *v ? 1 : 0;
    };
    style(e.gras, b->SelGras());
    style(e.italique, b->SelItalique());
    style(e.souligne, b->SelSouligne());
    Montrer(n);
}

}  // namespace korv::plan
