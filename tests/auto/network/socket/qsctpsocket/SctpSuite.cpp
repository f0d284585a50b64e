// QSctpSocket and QSctpServer: a socket's state before use, binding, adopting
// native descriptors, host lookup failure, and connections over the loopback
// interface in datagram (multi-channel) and continuous byte-stream mode.
#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QScopeGuard>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QNetworkDatagram>
#include <QtNetwork/QNetworkInterface>
#include <QtNetwork/QSctpServer>
#include <QtNetwork/QSctpSocket>
#include <QtTest/QTest>
#include <QtTest/QTestEventLoop>

#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The value POSIX socket calls return on failure, and what a QSctpSocket without a descriptor
// reports.
constexpr int INVALID_SOCKET = -1;

// The number of test event loops entered and not yet left: a readyRead that
// arrives outside the one wait that expects it must end no loop.
int eventLoopDepth = 0;

// The framework may be built with SCTP while the running kernel lacks it. Ask the
// kernel once; null when SCTP sockets can be opened, else why they cannot.
const char *missingSctpSupport()
{
    // The static initializer runs once, so the probe socket is opened and closed at most once per
    // process. Later calls reuse the cached answer.
    static const QByteArray reason = [] {
        const int probe = ::socket(AF_INET, SOCK_STREAM, IPPROTO_SCTP);
        if (probe != INVALID_SOCKET) {
            ::close(probe);
            return QByteArray();
        }
        // errno is copied at once so that later calls cannot change it before strerror reads it.
        const int error = errno;
        return "The kernel has no SCTP support: socket(AF_INET, SOCK_STREAM, IPPROTO_SCTP) "
               "failed with \""_ba + std::strerror(error) + "\""_ba;
    }();
    // The pointer stays valid for the program's life because reason is static.
    return reason.isEmpty() ? nullptr : reason.constData();
}

// Connects `socket` to `server`, which listens on every address, and hands back
// the server's side as `acceptedSocket`. A failed step fails the calling row; without
// kernel support the row is skipped.
void connectToServer(QSctpServer &server, QSctpSocket &socket, QSctpSocket *&acceptedSocket)
{
    if (const char *reason = missingSctpSupport())
        QSKIP(reason);
    // listen() without arguments takes a port the system picks; serverPort reports which one.
    QVERIFY(server.listen());
    socket.connectToHost(QHostAddress::LocalHost, server.serverPort());
    QVERIFY(socket.waitForConnected(3000));
    QVERIFY(server.waitForNewConnection(3000));
    // A null result means no connection was pending, and the check turns that into a failure.
    acceptedSocket = server.nextPendingDatagramConnection();
    QVERIFY(acceptedSocket);
}

// Rows shared by the datagram and byte-stream loops. The channels are used only
// in datagram mode.
struct LoopRow
{
    const char *name;
    // zarn's payload is sent from the connecting socket and kivo's from the accepted one. Each
    // channel is the stream its sender writes on.
    QByteArray zarnDatagram;
    QByteArray kivoDatagram;
    int zarnChannel;
    int kivoChannel;
};

QList<LoopRow> loopRows()
{
    // Six hundred '@' bytes, used in both directions by the BigDatagram row.
    const QByteArray big(600, '@');
    return {
        { R"("Almond!" | "Joy!")", "Almond!"_ba, "Joy!"_ba, 0, 0 },
        { R"("A" | "B")", "A"_ba, "B"_ba, 1, 1 },
        { R"("AB" | "B")", "AB"_ba, "B"_ba, 0, 1 },
        { R"("AB" | "BB")", "AB"_ba, "BB"_ba, 1, 0 },
        { R"("A\0B" | "B\0B")", QByteArray("A\0B", 3), QByteArray("B\0B", 3), 0, 1 },
        { "BigDatagram", big, big, 1, 0 },
    };
}

}

class SctpSuite : public QObject
{
    Q_OBJECT

private slots:
    void constructing();
    void bind_data();
    void bind();
    void setInvalidSocketDescriptor();
    void setSocketDescriptor();
    void socketDescriptor();
    void hostNotFound();
    void connecting();
    void readAndWrite();
    void loop_data();
    void loop();
    void loopInTCPMode_data();
    void loopInTCPMode();
    void readDatagramAfterClose();
    void clientSendDataOnDelayedDisconnect();

protected slots:
    // Connected to readyRead only in readDatagramAfterClose.
    void exitLoopSlot();
};

void SctpSuite::constructing()
{
    QSctpSocket socket;

    QCOMPARE(socket.state(), QAbstractSocket::UnconnectedState);
    QVERIFY(socket.isSequential());
    QVERIFY(!socket.isOpen());
    QVERIFY(!socket.isValid());
    QCOMPARE(socket.socketType(), QAbstractSocket::SctpSocket);
    // All channel counts are zero until a connection sets them.
    QCOMPARE(socket.maximumChannelCount(), 0);
    QCOMPARE(socket.readChannelCount(), 0);
    QCOMPARE(socket.writeChannelCount(), 0);

    char c;
    QCOMPARE(socket.getChar(&c), false);
    QCOMPARE(socket.bytesAvailable(), Q_INT64_C(0));
    QCOMPARE(socket.canReadLine(), false);
    QCOMPARE(socket.readLine(), QByteArray());

    // No descriptor, no ports and null addresses before any connection or bind.
    QCOMPARE(socket.socketDescriptor(), qintptr(-1));
    QCOMPARE(int(socket.localPort()), 0);
    QVERIFY(socket.localAddress() == QHostAddress());
    QCOMPARE(int(socket.peerPort()), 0);
    QVERIFY(socket.peerAddress() == QHostAddress());

    QCOMPARE(socket.error(), QAbstractSocket::UnknownSocketError);
    QCOMPARE(socket.errorString(), QString("Unknown error"));
}

void SctpSuite::bind_data()
{
    QTest::addColumn<QString>("stringAddr");
    QTest::addColumn<bool>("successExpected");
    QTest::addColumn<QString>("stringExpectedLocalAddress");

    // Every address of this machine except link-local ones, which need a scope to bind.
    const auto ipv6LinkLocal = QHostAddress::parseSubnet(u"fe80::/10"_s);
    const auto ipv4LinkLocal = QHostAddress::parseSubnet(u"169.254/16"_s);
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &netInterface : interfaces) {
        if (!netInterface.isValid())
            continue;
        const auto entries = netInterface.addressEntries();
        for (const QNetworkAddressEntry &entry : entries) {
            const QHostAddress ip = entry.ip();
            if (ip.isInSubnet(ipv6LinkLocal) || ip.isInSubnet(ipv4LinkLocal))
                continue;
            const QString text = ip.toString();
            QTest::newRow(text.toLatin1().constData()) << text << true << text;
        }
    }

    // Documentation ranges: never an address of this machine.
    QTest::newRow("198.51.100.1") << u"198.51.100.1"_s << false << QString();
    QTest::newRow("2001:0DB8::1") << u"2001:0DB8::1"_s << false << QString();
}

void SctpSuite::bind()
{
    QFETCH(QString, stringAddr);
    QFETCH(bool, successExpected);
    QFETCH(QString, stringExpectedLocalAddress);

    // A bind that must fail fails all the same without kernel support.
    if (const char *reason = missingSctpSupport(); reason && successExpected)
        QSKIP(reason);

    QHostAddress addr(stringAddr);
    QHostAddress expectedLocalAddress(stringExpectedLocalAddress);

    QSctpSocket socket;
    qDebug() << "Binding " << addr;

    if (successExpected)
        QVERIFY2(socket.bind(addr), qPrintable(socket.errorString()));
    else
        QVERIFY(!socket.bind(addr));

    // After a failed bind the local address stays null, which equals the empty expected string
    // parsed as an address.
    QCOMPARE(socket.localAddress(), expectedLocalAddress);
}

void SctpSuite::setInvalidSocketDescriptor()
{
    QSctpSocket socket;
    QCOMPARE(socket.socketDescriptor(), qintptr(INVALID_SOCKET));
    // A negative descriptor is refused and leaves the socket without one.
    QVERIFY(!socket.setSocketDescriptor(-5, QAbstractSocket::UnconnectedState));
    QCOMPARE(socket.socketDescriptor(), qintptr(INVALID_SOCKET));
    QCOMPARE(socket.error(), QAbstractSocket::UnsupportedSocketOperationError);
}

void SctpSuite::setSocketDescriptor()
{
    if (const char *reason = missingSctpSupport())
        QSKIP(reason);

    QSctpServer server;
    // With 16 channels offered, the client's read channel count must equal 16 after connecting and
    // its write count must be at most 16.
    server.setMaximumChannelCount(16);
    QVERIFY(server.listen());

    // A raw SCTP socket for the QSctpSocket to adopt.
    const int sock = ::socket(AF_INET, SOCK_STREAM, IPPROTO_SCTP);
    QVERIFY(sock != INVALID_SOCKET);

    QSctpSocket socket;
    // The socket owns the descriptor only once it has adopted it.
    auto closeUnadopted = qScopeGuard([sock] { ::close(sock); });
    QVERIFY(socket.setSocketDescriptor(sock, QAbstractSocket::UnconnectedState));
    closeUnadopted.dismiss();
    QCOMPARE(socket.socketDescriptor(), qintptr(sock));
    QCOMPARE(socket.readChannelCount(), 0);
    QCOMPARE(socket.writeChannelCount(), 0);

    socket.connectToHost(QHostAddress::LocalHost, server.serverPort());
    QVERIFY(socket.waitForConnected(3000));
    QVERIFY(server.waitForNewConnection(3000));

    QCOMPARE(socket.readChannelCount(), server.maximumChannelCount());
    QVERIFY(socket.writeChannelCount() <= server.maximumChannelCount());

    QSctpSocket *acceptedSocket = server.nextPendingDatagramConnection();
    QVERIFY(acceptedSocket);
    // Each side's read count must match the peer's write count, and the reverse.
    QCOMPARE(acceptedSocket->readChannelCount(), socket.writeChannelCount());
    QCOMPARE(acceptedSocket->writeChannelCount(), socket.readChannelCount());
}

void SctpSuite::socketDescriptor()
{
    if (const char *reason = missingSctpSupport())
        QSKIP(reason);

    QSctpSocket socket;
    QSctpServer server;
    QVERIFY(server.listen());

    QCOMPARE(socket.socketDescriptor(), qintptr(INVALID_SOCKET));
    socket.connectToHost(QHostAddress::LocalHost, server.serverPort());
    QVERIFY(server.waitForNewConnection(3000));
    // connectToHost may return before the connection completes. Until then the socket is either
    // looking up the host, with no descriptor yet, or connecting.
    if (socket.state() != QAbstractSocket::ConnectedState) {
        QVERIFY((socket.state() == QAbstractSocket::HostLookupState && socket.socketDescriptor() == INVALID_SOCKET) || socket.state() == QAbstractSocket::ConnectingState);
        QVERIFY(socket.waitForConnected(3000));
        QCOMPARE(socket.state(), QAbstractSocket::ConnectedState);
    }
    QVERIFY(socket.socketDescriptor() != INVALID_SOCKET);
}

void SctpSuite::hostNotFound()
{
    // The over-long label makes the name invalid, so the lookup fails without
    // asking any name server; the reserved top-level domain is a second guard.
    QSctpSocket socket;
    socket.connectToHost(u"a-label-longer-than-the-sixty-three-characters-a-host-name-may-hold.invalid"_s, 80);
    QVERIFY(!socket.waitForConnected(3000));
    QCOMPARE(socket.state(), QTcpSocket::UnconnectedState);
    QCOMPARE(socket.error(), QAbstractSocket::HostNotFoundError);
}

void SctpSuite::connecting()
{
    QSctpServer server;
    QSctpSocket socket;
    QSctpSocket *acceptedSocket = nullptr;
    connectToServer(server, socket, acceptedSocket);
    // connectToServer stops by returning early when it fails or skips. currentTestResolved tells
    // this caller to stop as well.
    if (QTest::currentTestResolved())
        return;

    QCOMPARE(socket.state(), QAbstractSocket::ConnectedState);
    QCOMPARE(acceptedSocket->state(), QAbstractSocket::ConnectedState);
    QCOMPARE(socket.readChannelCount(), acceptedSocket->readChannelCount());
    QCOMPARE(socket.writeChannelCount(), acceptedSocket->writeChannelCount());
}

void SctpSuite::readAndWrite()
{
    QSctpServer server;
    QSctpSocket socket;
    QSctpSocket *acceptedSocket = nullptr;
    connectToServer(server, socket, acceptedSocket);
    if (QTest::currentTestResolved())
        return;

    // 1000 bytes of value 1, sent as one datagram, must arrive as one datagram holding the same
    // bytes.
    const QByteArray ba(1000, 1);
    QVERIFY(acceptedSocket->writeDatagram(ba));
    QVERIFY(acceptedSocket->waitForBytesWritten(3000));
    QVERIFY(socket.waitForReadyRead(3000));

    const QNetworkDatagram datagram = socket.readDatagram();
    QVERIFY(datagram.isValid());
    QCOMPARE(datagram.data(), ba);

    QCOMPARE(socket.state(), QAbstractSocket::ConnectedState);
    // A successful exchange leaves the error at its initial UnknownSocketError.
    QCOMPARE(socket.error(), QAbstractSocket::UnknownSocketError);
    QCOMPARE(socket.errorString(), QString("Unknown error"));

    QCOMPARE(acceptedSocket->state(), QAbstractSocket::ConnectedState);
    QCOMPARE(acceptedSocket->error(), QAbstractSocket::UnknownSocketError);
    QCOMPARE(acceptedSocket->errorString(), QString("Unknown error"));
}

void SctpSuite::loop_data()
{
    QTest::addColumn<QByteArray>("zarnDatagram");
    QTest::addColumn<QByteArray>("kivoDatagram");
    QTest::addColumn<int>("zarnChannel");
    QTest::addColumn<int>("kivoChannel");

    for (const LoopRow &row : loopRows())
        QTest::newRow(row.name) << row.zarnDatagram << row.kivoDatagram << row.zarnChannel << row.kivoChannel;
}

void SctpSuite::loop()
{
    QFETCH(QByteArray, zarnDatagram);
    QFETCH(QByteArray, kivoDatagram);
    QFETCH(int, zarnChannel);
    QFETCH(int, kivoChannel);

    if (const char *reason = missingSctpSupport())
        QSKIP(reason);

    QSctpServer server;
    // Both sides allow ten channels, so the rows' channel numbers 0 and 1 are in range.
    server.setMaximumChannelCount(10);
    QVERIFY(server.listen());

    QSctpSocket zarn;
    zarn.setMaximumChannelCount(10);
    zarn.connectToHost(QHostAddress::LocalHost, server.serverPort());
    QVERIFY(zarn.waitForConnected(3000));
    QVERIFY(server.waitForNewConnection(3000));

    QSctpSocket *kivo = server.nextPendingDatagramConnection();
    QVERIFY(kivo);

    // The write channel is set before each write, since the datagram goes out on the current write
    // channel.
    zarn.setCurrentWriteChannel(zarnChannel);
    QVERIFY(zarn.writeDatagram(zarnDatagram));
    kivo->setCurrentWriteChannel(kivoChannel);
    QVERIFY(kivo->writeDatagram(kivoDatagram));
    QVERIFY(zarn.flush());
    QVERIFY(kivo->flush());

    // Each side reads on the channel the other side wrote on.
    zarn.setCurrentReadChannel(kivoChannel);
    QVERIFY(zarn.waitForReadyRead(3000));
    // The whole datagram must be waiting on the chosen read channel.
    QCOMPARE(zarn.bytesAvailable(), kivoDatagram.size());
    QCOMPARE(zarn.readDatagram().data(), kivoDatagram);

    kivo->setCurrentReadChannel(zarnChannel);
    QVERIFY(kivo->waitForReadyRead(3000));
    QCOMPARE(kivo->bytesAvailable(), zarnDatagram.size());
    QCOMPARE(kivo->readDatagram().data(), zarnDatagram);
}

void SctpSuite::loopInTCPMode_data()
{
    QTest::addColumn<QByteArray>("zarnDatagram");
    QTest::addColumn<QByteArray>("kivoDatagram");

    for (const LoopRow &row : loopRows())
        QTest::newRow(row.name) << row.zarnDatagram << row.kivoDatagram;
}

void SctpSuite::loopInTCPMode()
{
    QFETCH(QByteArray, zarnDatagram);
    QFETCH(QByteArray, kivoDatagram);

    if (const char *reason = missingSctpSupport())
        QSKIP(reason);

    // A channel count of -1 selects the continuous byte-stream mode, in which the
    // server hands out plain TCP-style sockets.
    QSctpServer server;
    server.setMaximumChannelCount(-1);
    QVERIFY(server.listen());

    QSctpSocket zarn;
    zarn.setMaximumChannelCount(-1);
    zarn.connectToHost(QHostAddress::LocalHost, server.serverPort());
    QVERIFY(zarn.waitForConnected(3000));
    QVERIFY(server.waitForNewConnection(3000));

    // In this mode the pending connection is fetched as a plain QTcpSocket rather than through the
    // datagram accessor.
    QTcpSocket *kivo = server.nextPendingConnection();
    QVERIFY(kivo);

    QCOMPARE(zarn.write(zarnDatagram), qint64(zarnDatagram.size()));
    QCOMPARE(kivo->write(kivoDatagram), qint64(kivoDatagram.size()));
    QVERIFY(zarn.flush());
    QVERIFY(kivo->flush());
    QVERIFY(zarn.waitForReadyRead(3000));
    QVERIFY(kivo->waitForReadyRead(3000));

    // The byte stream must already hold the whole payload when the first readyRead arrives.
    QCOMPARE(zarn.bytesAvailable(), kivoDatagram.size());
    const QByteArray zarnBuffer = zarn.readAll();
    QCOMPARE(kivo->bytesAvailable(), zarnDatagram.size());
    const QByteArray kivoBuffer = kivo->readAll();

    QCOMPARE(zarnBuffer, kivoDatagram);
    QCOMPARE(kivoBuffer, zarnDatagram);
}

void SctpSuite::readDatagramAfterClose()
{
    QSctpServer server;
    QSctpSocket socket;
    QSctpSocket *acceptedSocket = nullptr;
    connectToServer(server, socket, acceptedSocket);
    if (QTest::currentTestResolved())
        return;

    // The slot ends the loop entered below at the first readyRead.
    connect(&socket, &QIODevice::readyRead, this, &SctpSuite::exitLoopSlot);

    const QByteArray ba(1000, 1);
    QVERIFY(acceptedSocket->writeDatagram(ba));

    // Raising the depth lets exitLoopSlot act on this loop. A readyRead after the depth is lowered
    // again does nothing.
    ++eventLoopDepth;
    // Waits up to ten seconds for the datagram to arrive.
    QTestEventLoop::instance().enterLoop(10);
    --eventLoopDepth;
    // timeout() is true when the loop ended because time ran out, not because exitLoopSlot was
    // called.
    if (QTestEventLoop::instance().timeout())
        QFAIL("Network operation timed out");

    QCOMPARE(socket.bytesAvailable(), ba.size());
    socket.close();
    // Once the socket is closed, the datagram that was waiting can no longer be read.
    QVERIFY(!socket.readDatagram().isValid());
}

void SctpSuite::clientSendDataOnDelayedDisconnect()
{
    if (const char *reason = missingSctpSupport())
        QSKIP(reason);

    QSctpServer server;
    QVERIFY(server.listen());

    QSctpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, server.serverPort());
    QVERIFY(socket.waitForConnected(3000));

    // "GET /\r\n" is 7 bytes, so the datagram holds 7000 bytes.
    const QByteArray sendData = "GET /\r\n"_ba.repeated(1000);
    QVERIFY(socket.writeDatagram(sendData));
    // Closing with data still unwritten must wait for it to leave.
    socket.close();
    QCOMPARE(socket.state(), QAbstractSocket::ClosingState);
    QVERIFY(socket.waitForDisconnected(3000));
    // The server accepts the connection only after the client has disconnected, and the whole
    // datagram must still be readable from it.
    QVERIFY(server.waitForNewConnection(3000));

    QSctpSocket *acceptedSocket = server.nextPendingDatagramConnection();
    QVERIFY(acceptedSocket);
    QVERIFY(acceptedSocket->waitForReadyRead(3000));
    const QNetworkDatagram datagram = acceptedSocket->readDatagram();
    QVERIFY(datagram.isValid());
    QCOMPARE(datagram.data(), sendData);
}

void SctpSuite::exitLoopSlot()
{
    // Ignores readyRead signals that arrive outside the wait in readDatagramAfterClose.
    if (eventLoopDepth > 0)
        QTestEventLoop::instance().exitLoop();
}

int main(int argc, char *argv[])
{
    // Application attributes are set before the application object is constructed.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    QCoreApplication app(argc, argv);
    SctpSuite tc;
    QTest::setMainSourcePath(__FILE__, QT_TESTCASE_BUILDDIR);
    return QTest::qExec(&tc, argc, argv);
}

#include "SctpSuite.moc"
