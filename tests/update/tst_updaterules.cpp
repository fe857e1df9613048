#include "update/ChecksumFile.h"
#include "update/UpdateAddress.h"
#include "update/UpdateTexts.h"
#include "update/UpdateVersion.h"

#include <QtTest>

// The headless rules of the update check: which version is newer, which addresses are fetched,
// how a checksum file is read and what the offer says.
class UpdateRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void newerVersion_data() {
        QTest::addColumn<QString>("fetched");
        QTest::addColumn<bool>("newer");
        QTest::newRow("own version") << "3.9" << false;
        QTest::newRow("3.10 after 3.9, as numbers") << "3.10" << true;
        QTest::newRow("4.0") << "4.0" << true;
        QTest::newRow("older") << "3.8" << false;
        QTest::newRow("file ends with a line break") << "3.10\r\n" << true;
        QTest::newRow("9 characters") << "10.000001" << false;
        QTest::newRow("error page") << "<html><body>Not Found</body></html>" << false;
        QTest::newRow("three parts") << "3.9.1" << false;
        QTest::newRow("no minor") << "4." << false;
        QTest::newRow("no major") << ".10" << false;
        QTest::newRow("sign") << "+4.0" << false;
        QTest::newRow("blank inside") << "4. 0" << false;
        QTest::newRow("other digits") << QString::fromUtf8("\u0664.0") << false;  // Arabic-Indic four
    }
    void newerVersion() {
        QFETCH(QString, fetched);
        QFETCH(bool, newer);
        QCOMPARE(isNewerVersion(fetched, UpdateVersion{3, 9}), newer);
    }

    void updateUrlDropsBlanksAndCapitals() {
        QCOMPARE(UpdateAddress::BuildUpdateUrl(QStringLiteral("https://Updates.Example.org/Down loads"),
                                               QStringLiteral("QuorvaneInstall.DEB")),
                 QStringLiteral("https://updates.example.org/downloads/quorvaneinstall.deb"));
        QCOMPARE(
            UpdateAddress::BuildUpdateUrl(QStringLiteral("example.org/downloads/"), QStringLiteral("q.ver")),
            QStringLiteral("example.org/downloads/q.ver"));
    }

    void allowedAddresses_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("fetched");  // empty: refused
        QTest::newRow("https") << "https://example.org/downloads/q.ver"
                               << "https://example.org/downloads/q.ver";
        QTest::newRow("no scheme means https") << "example.org/q.ver"
                                               << "https://example.org/q.ver";
        QTest::newRow("plain http elsewhere") << "http://example.org/q.ver"
                                              << "";
        QTest::newRow("http on 127.0.0.1") << "http://127.0.0.1:8080/q.ver"
                                           << "http://127.0.0.1:8080/q.ver";
        QTest::newRow("http on ::1") << "http://[::1]/q.ver"
                                     << "http://[::1]/q.ver";
        QTest::newRow("http on localhost") << "http://localhost/q.ver"
                                           << "http://localhost/q.ver";
        QTest::newRow("looks like loopback") << "http://127.0.0.1.example.org/q.ver"
                                             << "";
        QTest::newRow("ftp") << "ftp://127.0.0.1/q.ver"
                             << "";
        QTest::newRow("file") << "file:///tmp/q.ver"
                              << "";
        QTest::newRow("user in address") << "https://user:secret@example.org/q.ver"
                                         << "";
        QTest::newRow("nothing") << "/q.ver"
                                 << "";
    }
    void allowedAddresses() {
        QFETCH(QString, address);
        QFETCH(QString, fetched);
        QCOMPARE(UpdateAddress::allowedUrl(address).toString(), fetched);
    }

    void redirects() {
        const QUrl https(QStringLiteral("https://example.org/q.ver"));
        const QUrl loopback(QStringLiteral("http://127.0.0.1/q.ver"));
        QVERIFY(UpdateAddress::isAllowedRedirect(https,
                                                 QUrl(QStringLiteral("https://mirror.example.org/q.ver"))));
        QVERIFY(!UpdateAddress::isAllowedRedirect(https, loopback));  // never down to plain http
        QVERIFY(UpdateAddress::isAllowedRedirect(loopback, https));
        QVERIFY(
            !UpdateAddress::isAllowedRedirect(loopback, QUrl(QStringLiteral("http://example.org/q.ver"))));
    }

    void checksumLines_data() {
        const QByteArray digest(64, 'a');
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("found");
        QTest::newRow("text mode") << QByteArray(digest + "  quorvaneinstall.deb\n") << true;
        QTest::newRow("binary mode, capitals") << QByteArray(digest + " *QuorvaneInstall.DEB") << true;
        QTest::newRow("digest alone") << QByteArray(digest + "\r\n") << true;
        QTest::newRow("among others")
            << QByteArray(QByteArray(64, 'b') + "  other.deb\n" + digest + "  quorvaneinstall.deb\n") << true;
        QTest::newRow("another file only") << QByteArray(digest + "  other.deb\n") << false;
        QTest::newRow("63 digits") << QByteArray(QByteArray(63, 'a') + "  quorvaneinstall.deb") << false;
        QTest::newRow("65 digits") << QByteArray(QByteArray(65, 'a') + "  quorvaneinstall.deb") << false;
        QTest::newRow("not hex") << QByteArray(QByteArray(64, 'g') + "  quorvaneinstall.deb") << false;
        QTest::newRow("error page") << QByteArray("<html>404</html>") << false;
    }
    void checksumLines() {
        QFETCH(QByteArray, text);
        QFETCH(bool, found);
        const auto digest = ChecksumFile::expectedSha256(text, QStringLiteral("quorvaneinstall.deb"));
        QCOMPARE(digest.has_value(), found);
        if (found) {
            QCOMPARE(*digest, QByteArray::fromHex(QByteArray(64, 'a')));
        }
    }

    void offerText() {
        const QString plain =
            UpdateTexts::offer(UpdateVersion{3, 9}, QStringLiteral("3.10"), QStringLiteral(" \n"));
        QCOMPARE(plain,
                 QStringLiteral("The program's current version is 3.9.\r\nVersion 3.10 is available."));
        const QString withNotes = UpdateTexts::offer(UpdateVersion{3, 9}, QStringLiteral("3.10"),
                                                     QStringLiteral("Faster.\r\nSmaller.\n"));
        QCOMPARE(withNotes, plain + QStringLiteral("\r\n\r\nChanges included in this update:\r\n") +
                                QString(39, QLatin1Char('-')) + QStringLiteral("\r\nFaster.\r\nSmaller."));
    }

    void longNotesAreCut() {
        QString notes;
        for (int i = 0; i < 500; ++i) {
            notes += QStringLiteral("change %1\n").arg(i);
        }
        const QString shown = UpdateTexts::cleanNotes(QChar(0x1b) + QStringLiteral("[2J") + notes);
        QVERIFY(shown.count(QStringLiteral("\r\n")) <= 31);
        QVERIFY(shown.endsWith(QStringLiteral("\r\n...")));
        QVERIFY(!shown.contains(QChar(0x1b)));
    }

    void manualDownloadSite_data() {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("site");
        QTest::newRow("cut after .com") << "https://www.Example.COM/downloads"
                                        << "www.Example.COM";
        QTest::newRow("no .com") << "https://example.org/downloads"
                                 << "example.org/downloads";
        QTest::newRow("no scheme") << "updates.example.com/downloads"
                                   << "updates.example.com";
    }
    void manualDownloadSite() {
        QFETCH(QString, location);
        QFETCH(QString, site);
        QCOMPARE(UpdateAddress::manualDownloadSite(location), site);
    }
};

QTEST_GUILESS_MAIN(UpdateRulesTest)
#include "tst_updaterules.moc"
