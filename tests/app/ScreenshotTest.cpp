// Pictures of the main window with a filled sheet, the mail caution dialog and the about box,
// for the documentation. They go to $QMAKER_SCREENSHOT_DIR, else to the build folder.
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTest>

#include "AppFixture.h"
#include "AppTests.h"
#include "app/AboutDlg.h"
#include "ui/MailCautionDlg.h"

namespace {

QString OutputFolder() {
    const QString folder = qEnvironmentVariableIsEmpty("QMAKER_SCREENSHOT_DIR")
                               ? QStringLiteral(QMAKER_SCREENSHOTS)
                               : qEnvironmentVariable("QMAKER_SCREENSHOT_DIR");
    QDir().mkpath(folder);
    return folder;
}

// Saves the window's picture and checks that it shows more than an empty surface.
void Shoot(QWidget& window, const QString& name) {
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    const QImage image = window.grab().toImage();
    QVERIFY(!image.isNull());
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3) {
            colours.insert(image.pixel(x, y));
        }
    }
    QVERIFY2(colours.size() > 8, qPrintable(name));
    QVERIFY(image.save(OutputFolder() + u'/' + name));
}

}  // namespace

class ScreenshotTest : public QObject {
    Q_OBJECT
  private slots:
    void init() { QSettings().clear(); }

    void mainWindowWithAFilledSheet() {
        AppUnderTest t(
            {QFile::encodeName(QStringLiteral(QMAKER_EXAMPLES "/sample.qmk")).toStdString()});
        QVERIFY(t.started);
        t.Frame().resize(t.View().FrameSizeToFit());
        Shoot(t.Frame(), QStringLiteral("main-window.png"));
    }

    void mailCautionDialog() {
        CMailCautionDlg dialog;
        Shoot(dialog, QStringLiteral("mail-caution.png"));
    }

    void aboutBox() {
        CAboutDlg dialog;
        Shoot(dialog, QStringLiteral("about.png"));
    }
};

int RunScreenshotTests(int argc, char* argv[]) {
    ScreenshotTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ScreenshotTest.moc"
