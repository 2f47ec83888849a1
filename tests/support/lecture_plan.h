#pragma once
// What a plan shows, page by page, in words: each grid's cells as shown
// (its folded columns and rows too), each kept text's words, and each
// method step's title, text and seen mark. One line each, tab-separated,
// in UTF-8, so that a diff shows what changed. The plans of earlier
// versions are kept with this reading as the writing version gave it; the
// program of today must give the same for the same file. Header only: the
// plan generator (tests/data/plans) compiles it against older commits too.

#include <string>
#include <string_view>
#include <vector>

#include <QString>

#include "engine/scene.h"
#include "grid/magasin_grilles.h"
#include "grid/tableau.h"
#include "plan/document/format_document.h"
#include "plan/methode/etapes_methode.h"
#include "platform/cp1252.h"
#include "rtf/lecteur.h"

namespace korv::testsupport {

// A rich text's words (its own bytes when it is no rich text), line breaks
// written "\n".
inline std::string MotsDuTexte(std::string_view texte) {
    std::string mots;
    if (const std::optional<rtf::Document> d = rtf::LireTexteRiche(texte)) {
        mots = QString::fromStdU32String(d->TexteBrut()).toStdString();
    } else {
        mots = platform::Cp1252VersUtf8(texte);
    }
    std::string ligne;
    for (const char c : mots) {
        if (c == '\r') continue;
        if (c == '\n' || c == '\v') {
            ligne += "\\n";
        } else {
            ligne += c == '\t' ? ' ' : c;
        }
    }
    while (ligne.size() >= 2 && ligne.compare(ligne.size() - 2, 2, "\\n") == 0) ligne.resize(ligne.size() - 2);
    return ligne;
}

inline std::vector<std::string> LecturePlan(engine::Scene& scene, grid::MagasinGrilles& grilles,
                                            const plan::MethodeEtapes& etapes) {
    std::vector<std::string> lignes;
    auto Utf8 = [](std::string_view s) { return platform::Cp1252VersUtf8(s); };
    for (int p = 1; p <= scene.PageNb(); ++p) {
        const std::string page = Utf8(plan::NomPage(scene, p));
        for (int o = 1; o <= scene.Page(p).ObjetNb(); ++o) {
            const engine::ObjetPage& objet = scene.Page(p).Objet(o);
            const std::string debut = page + "\t" + Utf8(objet.nom) + "\t";
            if (plan::ObjetTexteDuPlan(scene, p, o)) lignes.push_back(debut + "texte\t" + MotsDuTexte(objet.texte));
            if (objet.Type() != engine::TypeObjet::Tableau) continue;
            grid::TableauClasse* g = grilles.Cherche(p, o);
            if (!g) continue;
            std::string plis;
            for (int c = 1; c <= g->ColonneNb(); ++c) {
                if (g->Colonne(c).Pliee != 0) plis += " c" + std::to_string(c);
            }
            for (int r = 1; r <= g->LigneNb(); ++r) {
                if (g->Ligne(r).Pliee != 0) plis += " l" + std::to_string(r);
            }
            if (!plis.empty()) lignes.push_back(debut + "plis\t" + plis.substr(1));
            for (int r = 1; r <= g->LigneNb(); ++r) {
                for (int c = 1; c <= g->ColonneNb(); ++c) {
                    const std::string montre =
                        g->CaseValeurAAfficher(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r));
                    if (montre.empty()) continue;
                    lignes.push_back(debut + std::to_string(c) + "," + std::to_string(r) + "\t" + MotsDuTexte(montre));
                }
            }
        }
    }
    for (int i = 1; i <= etapes.NombreEtapes(); ++i) {
        const plan::EtapeMethode& e = etapes.Etape(i);
        lignes.push_back("etape\t" + Utf8(e.Code) + "\t" + MotsDuTexte(e.TitreRTF) + "\t" +
                         MotsDuTexte(e.TexteRedige) + "\tvu " + std::to_string(e.Vu));
    }
    return lignes;
}

}  // namespace korv::testsupport
