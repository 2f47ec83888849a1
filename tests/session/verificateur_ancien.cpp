// The 2.2 plan opened in a session, held to what its file holds: the plan
// must be what a fresh program holds that began a new plan and was given
// the file's entries typed into their cells and its steps, then showed the
// same page: cell by cell, rich text by rich text and, where their pages
// ran alike, byte for byte; the steps, the name and the mark as the file
// and a conversion leave them.

#include "session/verificateur.h"

namespace korv::session {

std::optional<Echec> Verificateur::PlanAncienOuvert(Session& s, int index) {
    const std::string page = s.PageCourante();
    if (!referencesAnciennes_.contains(page)) {
        auto f = Demarrer("reference");
        f->Nouveau();
        const bool memePage = f->PageCourante() == page;
        DonnerPlanAncien(*f, ancien_);
        f->Montrer(page);
        ReferenceAncienne& r = referencesAnciennes_[page];
        r.vue = f->Prendre();
        if (memePage) r.octets = f->Octets();
        r.textes = TextesDuPlan(*f);
    }
    const auto E = [&](const std::string& detail) { return Echec{index, "old plan", "the 2.2 plan opened" + detail}; };
    if (const std::string d = EtatPlanAncien(s, ancien_, s.Chemin(kPlanAncien)); !d.empty()) return E(":\n" + d);
    const ReferenceAncienne& ref = referencesAnciennes_[page];
    const Instantane v = s.Prendre();
    if (ref.vue.page != v.page) return E(": the fresh program could not show page " + v.page);
    if (const auto e = ComparerPlans(ref.vue, v, ClotureesHorsPage(v.page))) {
        return E(", cells " + e->quoi + " than the file's entries typed into a new plan:\n" + e->detail);
    }
    if (const std::string d = Differences(ref.textes, TextesDuPlan(s)); !d.empty()) {
        return E(", rich texts other than the file's:\n" + d);
    }
    if (const std::string o = s.Octets(); ref.octets && o != *ref.octets) {
        std::size_t k = 0;
        while (k < o.size() && k < ref.octets->size() && o[k] == (*ref.octets)[k]) ++k;
        return E(" saves other bytes than the file's entries typed into a new plan (sizes " +
                 std::to_string(ref.octets->size()) + " and " + std::to_string(o.size()) +
                 ", first difference at byte " + std::to_string(k) + ")");
    }
    return std::nullopt;
}

}  // namespace korv::session
