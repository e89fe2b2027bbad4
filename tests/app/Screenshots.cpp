// Draws the pictures of the main window with a filled sheet, the mail caution dialog, the about
// box and the 見積書の設定 dialog for the documentation, into $QMAKER_SCREENSHOT_DIR, else the
// build folder. A tool, not a test: run it with "cmake --build <build folder> --target
// screenshots".
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

#include "AppFixture.h"
#include "app/AboutDialog.h"
#include "ui/IssuerDialog.h"
#include "ui/MailCautionDialog.h"

namespace {

QString OutputFolder() {
    QString folder = qEnvironmentVariableIsEmpty("QMAKER_SCREENSHOT_DIR")
                         ? QStringLiteral(QMAKER_SCREENSHOTS)
                         : qEnvironmentVariable("QMAKER_SCREENSHOT_DIR");
    QDir().mkpath(folder);
    return folder;
}

// Saves the window's picture once it is drawn; a blank picture (nothing drawn) is an error.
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

class Screenshots : public QObject {
    Q_OBJECT
  private slots:
    void mainWindowWithAFilledSheet() {
        AppUnderTest t(
            {QFile::encodeName(QStringLiteral(QMAKER_EXAMPLES "/sample.qmk")).toStdString()});
        QVERIFY(t.started);
        t.Frame().resize(t.View().FrameSizeToFit());
        Shoot(t.Frame(), QStringLiteral("main-window.png"));
    }

    void mailCautionDialog() {
        MailCautionDialog dialog;
        Shoot(dialog, QStringLiteral("mail-caution.png"));
    }

    void aboutBox() {
        AboutDialog dialog;
        Shoot(dialog, QStringLiteral("about.png"));
    }

    void issuerDialog() {
        AppUnderTest t;
        IssuerDialog dialog(t.platform);
        Issuer& issuer = dialog.m_sheet.issuer;
        issuer.name = "サンプル制作室";
        issuer.address = "東京都千代田区丸の内1-2-3 サンプルビル4階";
        issuer.phone = "03-1234-5678";
        issuer.registrationNumber = "T1234567890123";
        issuer.validDays = 30;
        issuer.note = "お振込み手数料はお客様のご負担でお願いいたします。";
        Shoot(dialog, QStringLiteral("issuer.png"));
    }
};

int main(int argc, char* argv[]) {
    QStandardPaths::setTestModeEnabled(true);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    Screenshots screenshots;
    return QTest::qExec(&screenshots, argc, argv);
}

#include "Screenshots.moc"
