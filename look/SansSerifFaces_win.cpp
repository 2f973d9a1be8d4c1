// SPDX-License-Identifier: LicenseRef-proprietary

#include "look/SansSerifFaces.h"

#include <QString>

#include <algorithm>
#include <map>

#include <qt_windows.h>

namespace {

// Family name and how wide its average letter is against its height.
using Widths = std::map<QString, double>;

int CALLBACK collect(const LOGFONTW *font, const TEXTMETRICW *metrics, DWORD type, LPARAM found)
{
    const QString family = QString::fromWCharArray(font->lfFaceName);
    // Outline faces only, not vertical ones, and of the sans-serif kind.
    if ((type & TRUETYPE_FONTTYPE) && !family.startsWith(QLatin1Char('@'))
        && (font->lfPitchAndFamily & 0xF0) == FF_SWISS && metrics->tmHeight > 0)
        reinterpret_cast<Widths *>(found)->emplace(
            family, double(metrics->tmAveCharWidth) / metrics->tmHeight);
    return 1;
}

} // namespace

namespace SansSerifFaces {

QStringList list()
{
    Widths widths;
    LOGFONTW all{};
    all.lfCharSet = DEFAULT_CHARSET;
    const HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &all, reinterpret_cast<FONTENUMPROCW>(collect),
                        reinterpret_cast<LPARAM>(&widths), 0);
    ReleaseDC(nullptr, screen);
    QList<std::pair<double, QString>> byWidth;
    for (const auto &[family, width] : widths)
        byWidth.append({width, family});
    std::sort(byWidth.begin(), byWidth.end());
    QStringList faces;
    for (const auto &face : byWidth)
        faces.append(face.second);
    return faces;
}

} // namespace SansSerifFaces
