#include "instance/UserSession.h"

#include <QByteArray>

#include <qt_windows.h>
#include <sddl.h>

namespace {

// Empty when the user cannot be told.
QString userSid()
{
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    QByteArray buffer(qsizetype(size), Qt::Uninitialized);
    const bool known = size > 0
                       && ::GetTokenInformation(token, TokenUser, buffer.data(), size, &size);
    ::CloseHandle(token);
    if (!known)
        return {};
    wchar_t *sid = nullptr;
    if (!::ConvertSidToStringSidW(reinterpret_cast<const TOKEN_USER *>(buffer.constData())->User.Sid,
                                  &sid))
        return {};
    const QString user = QString::fromWCharArray(sid);
    ::LocalFree(sid);
    return user;
}

} // namespace

QString UserSession::objectName(const QString &title, Object object)
{
    const QString user = userSid();
    if (user.isEmpty())
        return {};
    // A backslash would name a namespace.
    QString name = title + u' ' + QLatin1String(object == Lock ? "lock" : "activate");
    name.replace(u'\\', u'_');
    return QLatin1String("Local\\") + name + u' ' + user;
}
