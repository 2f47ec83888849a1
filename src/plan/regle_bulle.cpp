/*
 * Forwards each tooltip call to the wrapped tooltip, and notes the clock's time at every showing
 * in `montree_`, which `Deplacement` compares against `kDelaiMs` to decide whether a mouse move
 * hides it.
 */
#include "plan/regle_bulle.h"

#include "platform/clock.h"
#include "platform/tooltip.h"

namespace korv::plan {

void RegleBulle::Montree() {
    if (horloge_) montree_ = horloge_->Maintenant();
}

void RegleBulle::Afficher(int x, int y, std::string_view texte) {
    if (!bulle_) return;
    bulle_->Afficher(x, y, texte);
    Montree();
}

void RegleBulle::AfficherRtf(int x, int y, std::string_view rtf) {
    if (!bulle_) return;
    bulle_->AfficherRtf(x, y, rtf);
    Montree();
}

void RegleBulle::Cacher() {
    if (bulle_) bulle_->Cacher();
}

bool RegleBulle::Visible() const { return bulle_ && bulle_->Visible(); }

void RegleBulle::Deplacement() {
    if (!bulle_ || !bulle_->Visible()) return;
    // Shown at 1000 ms, a move at 1100 keeps the tooltip and one at 1101 hides it. Without a clock
    // or a noted showing, the tooltip is hidden.
    if (horloge_ && montree_ && horloge_->Maintenant() <= *montree_ + kDelaiMs) return;
    bulle_->Cacher();
}

}  // namespace korv::plan
