#pragma once
// Printed PDF files read back with poppler's command-line tools, as the
// print tests of the program check them.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <QProcess>
#include <QRegularExpression>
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

// A word of a printed page and its box, in points from the page's top left.
struct MotPdf {
    QString texte;
    double x0, y0, x1, y1;
};

// The words of `pdf`, page by page (pdftotext -bbox), from page `premiere`
// to page `derniere` (1-based; 0: the first, the last).
inline std::vector<std::vector<MotPdf>> MotsPdf(const QString& pdf, int premiere = 0, int derniere = 0) {
    QStringList arguments{QStringLiteral("-bbox")};
    if (premiere > 0) arguments << QStringLiteral("-f") << QString::number(premiere);
    if (derniere > 0) arguments << QStringLiteral("-l") << QString::number(derniere);
    arguments << pdf << QStringLiteral("-");
    const QString html = Poppler(QStringLiteral("pdftotext"), arguments);
    static const QRegularExpression mot(QStringLiteral("<page |<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" "
                                                       "xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>"));
    std::vector<std::vector<MotPdf>> pages;
    for (auto it = mot.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            pages.emplace_back();
            continue;
        }
        if (pages.empty()) continue;
        pages.back().push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                                m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return pages;
}

// The first word `texte` of page `page` (1-based) of `pdf`; null when it is
// not there.
inline std::optional<MotPdf> MotSurPage(const QString& pdf, int page, const QString& texte) {
    const auto pages = MotsPdf(pdf, page, page);
    if (pages.empty()) return std::nullopt;
    for (const MotPdf& m : pages.front()) {
        if (m.texte == texte) return m;
    }
    return std::nullopt;
}

}  // namespace korv::testsupport
