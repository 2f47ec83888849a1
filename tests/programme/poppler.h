#pragma once
// Printed PDF files read back with poppler's command-line tools, as the
// print tests of the program check them.

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>

namespace korv::testsupport {

// A poppler tool's standard output; fails the test when it cannot run.
inline QString Poppler(const QString& outil, const QStringList& arguments) {
    QProcess p;
    p.start(outil, arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << outil.toStdString() << " did not run (poppler-utils is one of the packages `make deps` "
                      << "installs): " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace korv::testsupport
