#pragma once
// The one Qt application of the print test program: made on first use when
// no other part of the program has made one, and kept to the end of the
// process (destroying it after main is not safe).

#include <cstdlib>

#include <QApplication>
#include <QCoreApplication>

namespace korv::print {

inline void Application() {
    if (QCoreApplication::instance() != nullptr) return;
    // CTest sets it; a direct run of the binary may not.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char nom[] = "print_tests";
    static char* argv[] = {nom, nullptr};
    new QApplication(argc, argv);
}

}  // namespace korv::print
