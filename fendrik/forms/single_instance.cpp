// The lock and the socket that keep one search program per program folder; see
// single_instance.h.
#include "fendrik/forms/single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <cstdio>

namespace {

const QByteArray kShowRequest = "show\n";

// How long a later start tries to reach the holder: it may have taken the lock a moment
// ago and not be listening yet.
constexpr int kReachTimeoutMs = 10000;

}  // namespace

SingleInstance::SingleInstance(const QString& programFolder, QObject* parent)
    : QObject(parent), programFolder_(programFolder) {
    const auto result = lock_.tryLock(programFolder + QStringLiteral("fendrik.lock"));
    first_ = result != platform::ExclusiveFileLock::Result::HeldElsewhere;
    locked_ = result == platform::ExclusiveFileLock::Result::Locked;
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::ServerName(const QString& programFolder) {
    const QString canonical = QFileInfo(programFolder).canonicalFilePath();
    const QByteArray path = (canonical.isEmpty() ? programFolder : canonical).toUtf8();
    return QStringLiteral("fendrik-") +
           QString::fromLatin1(
               QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(16));
}

QString SingleInstance::SocketPath(const QString& programFolder) {
    // Qt makes the runtime folder (XDG_RUNTIME_DIR, else <temp>/runtime-<user>) the
    // user's own with mode 0700, and gives none when the folder there is another user's,
    // a link, or cannot be made so: then no hand-over rather than one through a folder
    // that others could reach.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QString() : runtime + QLatin1Char('/') + ServerName(programFolder);
}

bool SingleInstance::Listen(std::function<void()> showSearchWindow) {
    // Without the lock the socket may belong to a program that holds the folder.
    if (!locked_) return false;
    const QString socketPath = SocketPath(programFolder_);
    if (socketPath.isEmpty()) {
        std::fprintf(stderr,
                     "fendrik: a later start cannot reach this program: the user has no "
                     "runtime folder of their own\n");
        return false;
    }
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // Left behind by a program that crashed: the lock is ours, so no one listens on it.
    QLocalServer::removeServer(socketPath);
    if (!server_->listen(socketPath)) {
        std::fprintf(stderr, "fendrik: a later start cannot reach this program: %s\n",
                     qUtf8Printable(server_->errorString()));
        return false;
    }
    connect(server_, &QLocalServer::newConnection, this, [this, showSearchWindow] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [socket, showSearchWindow] {
                if (!socket->canReadLine()) return;
                if (socket->readLine() == kShowRequest) showSearchWindow();
                socket->disconnectFromServer();
            });
        }
    });
    return true;
}

bool SingleInstance::AskToShowSearchWindow() const {
    const QString socketPath = SocketPath(programFolder_);
    if (socketPath.isEmpty()) return false;
    QDeadlineTimer deadline(kReachTimeoutMs);
    QLocalSocket socket;
    do {
        socket.connectToServer(socketPath);
        if (socket.waitForConnected(1000)) {
            socket.write(kShowRequest);
            const bool sent = socket.waitForBytesWritten(kReachTimeoutMs);
            socket.disconnectFromServer();
            return sent;
        }
        socket.abort();
        QThread::msleep(50);
    } while (!deadline.hasExpired());
    return false;
}
