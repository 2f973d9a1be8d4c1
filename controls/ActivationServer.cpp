#include "ActivationServer.h"

#include "InstanceLock.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcInstance, "lunaro.instance", QtWarningMsg)

namespace {

const QByteArray Request = QByteArrayLiteral("activate\n");

// A copy that is hung must not hold up the one starting now for long.
constexpr int ConnectTimeoutMs = 500;
constexpr int WriteTimeoutMs = 500;

} // namespace

ActivationServer::ActivationServer(const QString &title, QObject *parent)
    : QObject(parent)
    , m_server(new QLocalServer(this))
{
    const QString name = channelName(title);
    if (name.isEmpty())
        return;
    // We hold the instance lock, so a socket of this name is a crashed
    // copy's leftover.
    QLocalServer::removeServer(name);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &ActivationServer::onNewConnection);
    if (!m_server->listen(name))
        qCWarning(lcInstance) << "cannot listen on" << name << m_server->errorString();
}

bool ActivationServer::isListening() const
{
    return m_server->isListening();
}

QString ActivationServer::channelName(const QString &title)
{
    const QString directory = InstanceLock::runtimeDirectory();
    if (directory.isEmpty())
        return {};
    return QDir(directory).filePath(title + QLatin1String(".socket"));
}

void ActivationServer::AppActivate(const QString &title)
{
    const QString name = channelName(title);
    if (name.isEmpty())
        return;
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(ConnectTimeoutMs))
        return;
    socket.write(Request);
    socket.waitForBytesWritten(WriteTimeoutMs);
    socket.disconnectFromServer();
}

void ActivationServer::onNewConnection()
{
    while (QLocalSocket *peer = m_server->nextPendingConnection()) {
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        connect(peer, &QLocalSocket::readyRead, this, [this, peer] { readRequest(peer); });
    }
}

void ActivationServer::drop(QLocalSocket *peer)
{
    peer->abort();
    peer->deleteLater();
}

void ActivationServer::readRequest(QLocalSocket *peer)
{
    // Read no more than the request's few bytes; anything else ends the
    // connection unread.
    if (peer->bytesAvailable() < Request.size()) {
        if (!Request.startsWith(peer->peek(Request.size())))
            drop(peer);
        return;
    }
    const bool wellFormed = peer->read(Request.size()) == Request;
    drop(peer);
    if (wellFormed) {
        qCDebug(lcInstance) << "activation requested";
        emit Activate();
    }
}
