#pragma once
// Files the program writes for a word processor, read back by LibreOffice
// as a user's word processor opens them.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace korv::testsupport {

// Whether LibreOffice can be run here.
inline bool LibreOfficePresent() { return !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty(); }

// `fichier` converted by LibreOffice (`format`: "pdf", "txt:Text", ...)
// into `dossier`, which also holds its profile: the path of the converted
// file, named as `fichier` with the format's extension; none when
// LibreOffice is not installed or fails (a test failure then).
inline std::optional<QString> ConvertiParLibreOffice(const QTemporaryDir& dossier, const std::filesystem::path& fichier,
                                                     const QString& format) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) return std::nullopt;
    QProcess lo;
    lo.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + dossier.filePath(QStringLiteral("profil")),
                       QStringLiteral("--headless"), QStringLiteral("--convert-to"), format,
                       QStringLiteral("--outdir"), dossier.path(), QString::fromStdString(fichier.string())});
    if (!lo.waitForFinished(100000) || lo.exitCode() != 0) {
        ADD_FAILURE() << "LibreOffice did not convert " << fichier << ": " << lo.readAllStandardError().toStdString();
        return std::nullopt;
    }
    const QString extension = format.section(QLatin1Char(':'), 0, 0);
    return dossier.filePath(QFileInfo(QString::fromStdString(fichier.string())).completeBaseName() +
                            QLatin1Char('.') + extension);
}

}  // namespace korv::testsupport
