// Runs the application tests on the offscreen platform. The program's settings and desktop
// folders are the scripted platform's; Qt's own windows keep theirs in Qt's test locations.
#include <QApplication>
#include <QFile>
#include <QStandardPaths>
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
    QStandardPaths::setTestModeEnabled(true);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("rv_soft"));
    QApplication::setApplicationName(QStringLiteral("qmaker"));
    return RunAppTests(argc, argv);
}
