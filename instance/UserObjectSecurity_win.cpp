// SPDX-License-Identifier: LicenseRef-proprietary

#include "instance/UserObjectSecurity_win.h"

#include <QByteArray>

#include <sddl.h>

namespace {

// The token's information of the class given; empty when it cannot be read.
QByteArray tokenInformation(TOKEN_INFORMATION_CLASS kind)
{
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    DWORD size = 0;
    ::GetTokenInformation(token, kind, nullptr, 0, &size);
    QByteArray buffer(qsizetype(size), Qt::Uninitialized);
    const bool known = size > 0 && ::GetTokenInformation(token, kind, buffer.data(), size, &size);
    ::CloseHandle(token);
    return known ? buffer : QByteArray();
}

// Whether the token's integrity level is medium (a user's usual) or higher.
bool atLeastMediumIntegrity()
{
    const QByteArray label = tokenInformation(TokenIntegrityLevel);
    if (label.isEmpty())
        return false;
    const PSID level = reinterpret_cast<const TOKEN_MANDATORY_LABEL *>(label.constData())
                           ->Label.Sid;
    const UCHAR count = *::GetSidSubAuthorityCount(level);
    return count > 0 && *::GetSidSubAuthority(level, count - 1) >= SECURITY_MANDATORY_MEDIUM_RID;
}

} // namespace

UserObjectSecurity::UserObjectSecurity()
{
    const QString user = userSid();
    if (user.isEmpty())
        return;
    // Owned by the user and open to the user alone. The label says that a
    // copy below medium level may not signal the objects: a copy at high
    // level would otherwise lend them its own, shutting out the medium
    // ones. A copy below medium cannot give a label above its own level,
    // and its objects take its own by default.
    // The rights named, not GENERIC_ALL: Wine does not map generic rights
    // in an object's ACEs, and would then grant nothing. 0x1f0003 is
    // EVENT_ALL_ACCESS, and MUTEX_ALL_ACCESS (0x1f0001) within it.
    QString sddl = QStringLiteral("O:%1D:P(A;;0x1f0003;;;%1)").arg(user);
    if (atLeastMediumIntegrity())
        sddl += QLatin1String("S:(ML;;NW;;;ME)");
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(
            reinterpret_cast<const wchar_t *>(sddl.utf16()), SDDL_REVISION_1, &m_descriptor,
            nullptr)) {
        m_descriptor = nullptr;
        return;
    }
    m_attributes.nLength = sizeof m_attributes;
    m_attributes.lpSecurityDescriptor = m_descriptor;
    m_attributes.bInheritHandle = FALSE;
}

UserObjectSecurity::~UserObjectSecurity()
{
    if (m_descriptor)
        ::LocalFree(m_descriptor);
}

QString UserObjectSecurity::userSid()
{
    const QByteArray user = tokenInformation(TokenUser);
    if (user.isEmpty())
        return {};
    wchar_t *sid = nullptr;
    if (!::ConvertSidToStringSidW(reinterpret_cast<const TOKEN_USER *>(user.constData())->User.Sid,
                                  &sid))
        return {};
    const QString text = QString::fromWCharArray(sid);
    ::LocalFree(sid);
    return text;
}
