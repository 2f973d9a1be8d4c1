#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class ActivationChannelPrivate;

// The channel through which a second copy asks the running one to come to
// the front: the running copy listens on it, a second one only sends. It
// lives beside the instance lock and is named from the application title.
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
class ActivationChannel : public QObject
{
    Q_OBJECT

public:
    // Listens for the requests to the copy whose title is given.
    explicit ActivationChannel(const QString &title, QObject *parent);
    ~ActivationChannel() override;

    bool isListening() const { return d != nullptr; }

    // Asks the copy whose title is given to come to the front, without
    // waiting for an answer. Failures are ignored.
    static void requestActivation(const QString &title);

signals:
    // A well-formed request arrived.
    void activationRequested();

private:
    friend class ActivationChannelPrivate;

    // What both platforms' listeners report, in the same words.
    static void cannotListen(const QString &name, const QByteArray &reason);
    void requestArrived();

    std::unique_ptr<ActivationChannelPrivate> d;
};
