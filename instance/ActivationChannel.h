// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class ActivationChannelPrivate;

// The channel through which a second copy asks the running one to come to
// the front: the running copy listens on it, a second one asks and waits a
// moment for the answer that the window has come forward. It lives beside
// the instance lock and is named from the application title.
//
// On Unix it is a plain local socket: Qt's QLocalServer would bring in the
// whole network module (and Kerberos with it), 1.7 MB of resident memory,
// for a few bytes each way. A request carries the second start's
// activation token when it has one: on Wayland only a launcher's token lets
// a window come to the front, and the launcher gives it to the new process,
// not to the running one. It carries the X11 start-up notification id too,
// which the running copy completes for the start that ends without a window.
//
// On Windows it is a named auto-reset event of the user's, in the session's
// namespace beside the instance lock's mutex, and a manual-reset one beside
// it for the answer. A request is the first event being set, the answer the
// second: there is nothing to read, so nothing malformed can arrive, and the
// static Windows build does without the network module.
class ActivationChannel : public QObject
{
    Q_OBJECT

public:
    // What became of a request.
    enum class Outcome {
        Activated, // the running copy brought its window forward
        NobodyListening, // no copy listens yet, as one still starting, whose
                         // window opens in front anyway; or the channel failed
        Unanswered, // a copy took the request, or would not take it, and
                    // did not answer in time: it is stopped or hung
    };

    // How long a second start waits for the answer: a copy that is alive
    // answers within milliseconds.
    static constexpr int AnswerTimeoutMs = 1000;

    // Listens for the requests to the copy whose title is given.
    explicit ActivationChannel(const QString &title, QObject *parent);
    ~ActivationChannel() override;

    bool isListening() const { return d != nullptr; }
    // Why it does not listen, naming the channel, for the user: later
    // starts will not reach this copy. Empty when it listens, or when there
    // is nowhere to listen (the lock has said so).
    QString failure() const { return m_failure; }

    // Asks the copy whose title is given to come to the front and waits for
    // its answer, at most the time given. The activation token and the
    // start-up notification id, where the platform carries them (Unix), go
    // with the request; one that is empty, longer than 255 bytes or not
    // printable ASCII stays behind.
    static Outcome requestActivation(const QString &title, int timeoutMs = AnswerTimeoutMs,
                                     const QByteArray &activationToken = {},
                                     const QByteArray &startupId = {});

signals:
    // A well-formed request arrived, with the asker's activation token and
    // start-up notification id, or empty ones; the answer goes back once
    // the receivers have run.
    void activationRequested(const QByteArray &activationToken, const QByteArray &startupId);

private:
    friend class ActivationChannelPrivate;

    // What both platforms' listeners report, in the same words.
    void cannotListen(const QString &name, const QByteArray &reason);
    void requestArrived(const QByteArray &activationToken = {}, const QByteArray &startupId = {});

    std::unique_ptr<ActivationChannelPrivate> d;
    QString m_failure;
};
