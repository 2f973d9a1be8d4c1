#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

// The channel through which a second copy asks the running one to come to
// the front. It lives beside the instance lock, in the user's private
// runtime directory, and is named from the application title.
class ActivationServer : public QObject
{
    Q_OBJECT

public:
    explicit ActivationServer(const QString &title, QObject *parent);

    bool isListening() const;

    // Asks the copy whose title is given to come to the front, without
    // waiting for an answer. Failures are ignored.
    static void AppActivate(const QString &title);

    static QString channelName(const QString &title);

signals:
    // A well-formed request arrived.
    void Activate();

private:
    void onNewConnection();
    void readRequest(QLocalSocket *peer);
    static void drop(QLocalSocket *peer);

    QLocalServer *m_server = nullptr;
};
