// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

// Takes the links a test opens, instead of a browser or a mail program, for
// the schemes given, while it lives.
class UrlSink : public QObject
{
    Q_OBJECT

public:
    explicit UrlSink(const QStringList &schemes);
    ~UrlSink() override;

    QList<QUrl> opened;

    // Lets the scheme's links go where the system sends them, and takes
    // them again.
    void release(const QString &scheme);
    void retake(const QString &scheme);

public slots:
    void open(const QUrl &url);

private:
    QStringList m_schemes;
};
