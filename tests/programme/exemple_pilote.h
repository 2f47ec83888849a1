#pragma once
// The sample scene on the headless play driver, and a click on one of its
// objects, as the tests that play the sample need them.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/fichier_nom.h"
#include "engine/moteur.h"
#include "engine/recherche.h"
#include "programme/pilote_programme.h"

namespace korv::testsupport {

// The sample scene, its pictures named from the built scene's folder as
// loading the scene file names them; played to rest on its start page.
// `retouche`, when given, changes the scene's description before it loads.
inline void ChargerExemple(PiloteProgramme& p, const std::function<void(std::string&)>& retouche = {}) {
    std::ifstream f(KORV_SAMPLE_SCENE, std::ios::binary);
    ASSERT_TRUE(f.good()) << KORV_SAMPLE_SCENE;
    std::string description(std::istreambuf_iterator<char>(f), {});
    if (retouche) retouche(description);
    p.ChargerScene(description);
    engine::Scene& scene = p.Moteur().scene;
    const std::string base = engine::FichierNomChemin(KORV_SAMPLE_SCE);
    scene.entete.repertoireScene = base;
    for (auto& page : scene.pages) {
        for (auto& o : page.objets) {
            if (!o.fichier.empty()) o.fichier = engine::NomFichierAbsolu(o.fichier, base);
        }
    }
    p.ExecuterJusquARepos();
}

// A click in the middle of the named object of the current page, which must
// be `page`; then the play runs a while.
inline void CliquerObjet(PiloteProgramme& p, const char* page, const char* objet) {
    engine::Moteur& m = p.Moteur();
    const int n = engine::NumeroDePage(m.scene, page);
    ASSERT_EQ(m.jeu.PageCourante, n) << page;
    const int o = engine::NumeroObjet(m.scene, n, objet);
    ASSERT_GT(o, 0) << objet;
    const engine::ObjetPage& r = m.scene.Page(n).Objet(o);
    const int x = r.gauche + r.largeur / 2, y = r.haut + r.hauteur / 2;
    const std::int64_t t = p.Horloge().Maintenant();
    p.Souris(t + 10, genre_souris::Enfonce, 1, 0, x, y);
    p.Souris(t + 130, genre_souris::Relache, 1, 0, x, y);
    p.ExecuterJusqua(t + 500);
}

}  // namespace korv::testsupport
