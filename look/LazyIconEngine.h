// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QIcon>
#include <QIconEngine>

#include <optional>

// An icon read from its file only when somebody asks for its pictures. A
// window's icon is wanted by some platforms at once, by others later or
// never (Wayland takes it from the menu entry); Qt's own file icon decodes
// every image of an .ico up front.
class LazyIconEngine : public QIconEngine
{
public:
    explicit LazyIconEngine(const QString &file);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString key() const override;
    bool isNull() override;

private:
    const QIcon &icon();

    QString m_file;
    std::optional<QIcon> m_icon;
};
