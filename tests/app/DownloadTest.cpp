// "Update Download" against an HTTP server on the loopback address started by the test: a complete
// answer replaces rasse.csv, a 404 or a body cut short leaves the old file as it was.
#include "AppFixture.h"

#include "app/BreedListDownload.h"

#include "QtTestMain.h"
#include <QApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace qv;
using qv::test::AppHome;

namespace {

// Answers every request with a fixed response, then closes the connection.
class TinyServer : public QObject {
public:
    // Bytes written back whole to each request; the test sets them after construction but before
    // any request arrives.
    QByteArray response;
    QTcpServer server;
    TinyServer() {
        // The port defaults to 0, so the system picks a free one, and url() reads back whichever
        // port was given.
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting sockets, so every pending one
            // is taken here.
            while (QTcpSocket* s = server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    // The socket's "answered" property starts out false, so the first chunk of a
                    // request is answered at once; after that a chunk is answered again only if it
                    // holds the blank line that ends a header block.
                    if (!s->readAll().contains("\r\n\r\n") && s->property("answered").toBool()) return;
                    s->setProperty("answered", true);
                    s->write(response);
                    s->flush();
                    // Closing after the write marks the end of the body for a client told
                    // Connection: close; in the cut-short case the transfer ends well before the
                    // announced length.
                    s->disconnectFromHost();
                });
                // Each socket frees itself once the client has gone.
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/rasse.csv").arg(server.serverPort()); }
};

// A negative declaredLength announces the real body size; any other value lets the header claim a
// length the body does not have.
QByteArray answer(const QByteArray& status, const QByteArray& body, qint64 declaredLength = -1) {
    return "HTTP/1.1 " + status + "\r\nContent-Type: text/csv\r\nConnection: close\r\nContent-Length: " +
           QByteArray::number(declaredLength < 0 ? body.size() : declaredLength) + "\r\n\r\n" + body;
}

// The open result is not checked: a file that cannot be opened reads as empty and then fails the
// comparison.
QByteArray readAll(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

class DownloadTest : public QObject {
    Q_OBJECT
private slots:
    void outcomes_data();
    void outcomes();
    void noAddressSetSaysSo();
};

void DownloadTest::outcomes_data() {
    QTest::addColumn<QByteArray>("response");
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<QString>("message");
    const QByteArray body = "RName;RKurzname\nBeagle;BEA\nCollie;COL\n";
    QTest::newRow("complete") << answer("200 OK", body) << true
                              << QStringLiteral("Update download erfolgreich beendet!");
    QTest::newRow("not found") << answer("404 Not Found", "<html>nope</html>") << false
                               << QStringLiteral("Update konnte nicht downgeloaded werden!");
    // The body is 38 bytes; 12 are sent while 538 are announced, so the client sees the connection
    // close short of the promised length.
    QTest::newRow("cut short") << answer("200 OK", body.left(12), body.size() + 500) << false
                               << QStringLiteral("Update konnte nicht downgeloaded werden!");
    // A 200 answer with no body still counts as a failed download and must keep the old list.
    QTest::newRow("empty") << answer("200 OK", QByteArray()) << false
                           << QStringLiteral("Update konnte nicht downgeloaded werden!");
}

void DownloadTest::outcomes() {
    QFETCH(QByteArray, response);
    QFETCH(bool, replaced);
    QFETCH(QString, message);
    AppHome home;
    auto main = home.start();
    QVERIFY(main);
    const QString target = main->breedListFile();
    {
        // Known old contents show afterwards whether the download replaced the file.
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("alte Liste\n");
    }
    TinyServer server;
    server.response = response;
    tsysteminfo::instance().BreedList = server.url();
    // Messages from the start are dropped so that only the download's message is compared.
    home.messages.clear();
    // The comparisons right after this call rely on it returning only once the download has ended.
    main->UpdateDownloadClick();
    QCOMPARE(home.texts(), QStringList{message});
    if (replaced)
        QCOMPARE(readAll(target), QByteArray("RName;RKurzname\nBeagle;BEA\nCollie;COL\n"));
    else
        QCOMPARE(readAll(target), QByteArray("alte Liste\n"));
    // No temporary file is left behind.
    QCOMPARE(QDir(QFileInfo(target).path()).entryList({QStringLiteral("rasse.csv*")}, QDir::Files),
             QStringList{QStringLiteral("rasse.csv")});
}

void DownloadTest::noAddressSetSaysSo() {
    AppHome home;
    auto main = home.start();
    QVERIFY(main);
    tsysteminfo::instance().BreedList.clear();
    home.messages.clear();
    main->UpdateDownloadClick();
    QCOMPARE(home.texts(),
             QStringList{QStringLiteral("Es ist keine Adresse für die Rassenliste eingestellt.")});

    // A server that is not there: no connection.
    QTcpServer closed;
    // Listening and then closing at once yields a port on which nothing listens for the moment, so
    // the connection is refused.
    closed.listen(QHostAddress::LocalHost);
    const quint16 port = closed.serverPort();
    closed.close();
    tsysteminfo::instance().BreedList = QStringLiteral("http://127.0.0.1:%1/rasse.csv").arg(port);
    home.messages.clear();
    main->UpdateDownloadClick();
    QCOMPARE(home.texts(), QStringList{QStringLiteral("Keine Internet-Verbindung vorhanden!")});
}

QV_QTEST(DownloadTest)

#include "DownloadTest.moc"
