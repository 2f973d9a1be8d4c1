#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#ifdef Q_OS_WIN
class QWinEventNotifier;
#else
class QSocketNotifier;
#endif

// The channel through which a second copy asks the running one to come to
// the front. It lives beside the instance lock, in the user's private
// runtime directory, and is named from the application title.
//
// On Unix it is a plain local socket: Qt's QLocalServer would bring in the
// whole network module (and Kerberos with it), a sixth of the program's
// memory, for nine bytes.
//
// On Windows it is a named auto-reset event of the user's, in the session's
// namespace beside the instance lock's mutex. A request is the event being
// set: there is nothing to read, so nothing malformed can arrive, a hung
// first copy cannot keep the second waiting, and the static Windows build
// does without the network module.
class ActivationServer : public QObject
{
    Q_OBJECT

public:
    explicit ActivationServer(const QString &title, QObject *parent);
    ~ActivationServer() override;

    bool isListening() const;

    // Asks the copy whose title is given to come to the front, without
    // waiting for an answer. Failures are ignored.
    static void requestActivation(const QString &title);

    static QString channelName(const QString &title);

signals:
    // A well-formed request arrived.
    void activationRequested();

private:
    void listen(const QString &name);

#ifdef Q_OS_WIN
    void *m_event = nullptr; // a HANDLE
    QWinEventNotifier *m_notifier = nullptr;
#else
    enum class Verdict { Incomplete, WellFormed, Malformed };
    // Judges what a peer has sent so far, at most the request's few bytes.
    static Verdict judge(const QByteArray &received);
    static const QByteArray &request();

    void onNewConnection();
    // The notifier stands for the connection to the peer.
    void receive(int peer, QByteArray &received, QSocketNotifier *connection);

    int m_listener = -1;
    QByteArray m_path;
#endif
};
