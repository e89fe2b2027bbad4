// Runs the application tests on the offscreen platform with private settings and data folders,
// so the user's recent files and desktop entries are never touched.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "AppFixture.h"
#include "AppTests.h"

std::string CopyFixture(const QTemporaryDir& folder, const QString& source, const QString& name) {
    const QString target = folder.filePath(name);
    QFile::remove(target);
    QFile::copy(source, target);
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return QFile::encodeName(target).toStdString();
}

int main(int argc, char* argv[]) {
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("rv_soft"));
    QApplication::setApplicationName(QStringLiteral("qmaker"));
    return RunAppTests(argc, argv);
}
