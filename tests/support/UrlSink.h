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

public slots:
    void open(const QUrl &url);

private:
    QStringList m_schemes;
};
