// SPDX-License-Identifier: LicenseRef-proprietary

#include "app/ScreenFit.h"

#include "app/ScaleSettings.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <optional>

// Qt 6.4 has no public way to change a screen's scale once the application
// exists (QHighDpiScaling::setScreenFactor is private), and before it exists
// the screens are unknown. What it does take is QT_SCREEN_SCALE_FACTORS,
// read anew by each application made, whose factor for a screen wins over
// the one from the screen's DPI (Xft.dpi). So the application is made, each
// screen's ratio checked against the bounds, and where one is beyond them the
// factors that bring every screen within are written there, one a screen in
// Qt's order, and the application is made again, before any window: only
// such a start pays for a second connection to the display.

namespace {

constexpr char ScreenFactorsName[] = "QT_SCREEN_SCALE_FACTORS";
constexpr char ScaleFactorName[] = "QT_SCALE_FACTOR";
// A ratio far out of bounds is brought to 1 first, then measured; a platform
// that scales on its own as well (Wayland's buffer scale) makes the first
// guess of a factor wrong, the next one exact.
constexpr int MostAttempts = 4;

struct ScreenFactor
{
    QString name; // empty: by place in the list
    double factor;
};

// QT_SCREEN_SCALE_FACTORS as Qt 6.4 reads it: "1.5;2" by the screens' order
// or "HDMI-1=1.5;DP-2=2" by name, each entry a number above 0; the rest left
// out.
QList<ScreenFactor> screenFactorsSet()
{
    QList<ScreenFactor> factors;
    const QString given = qEnvironmentVariable(ScreenFactorsName);
    for (const QStringView entry : QStringView(given).split(u';')) {
        const qsizetype equals = entry.lastIndexOf(u'=');
        bool ok = false;
        const double factor = entry.mid(equals + 1).toDouble(&ok);
        if (ok && factor > 0)
            factors.append({equals < 0 ? QString() : entry.left(equals).toString(), factor});
    }
    return factors;
}

// The factor Qt took for the screen at `index` from QT_SCREEN_SCALE_FACTORS,
// as Qt applies them: in order, a later one for the same screen winning.
std::optional<double> factorSetFor(const QList<ScreenFactor> &factors, const QScreen *screen,
                                   qsizetype index)
{
    std::optional<double> set;
    for (qsizetype i = 0; i < factors.size(); ++i) {
        const ScreenFactor &entry = factors.at(i);
        if (entry.name.isEmpty() ? i == index : entry.name == screen->name())
            set = entry.factor;
    }
    return set;
}

// The largest ratio at which the window and the frame's room fit.
double fittingRatio(QSize window, QSize available)
{
    const QSize room = available - ScreenFit::FrameRoom;
    return std::min(double(room.width()) / window.width(), double(room.height()) / window.height());
}

QSize availableDevicePixels(const QScreen *screen)
{
    return (QSizeF(screen->availableGeometry().size()) * screen->devicePixelRatio()).toSize();
}

QString ratioText(double ratio)
{
    return QString::number(ratio, 'g', 4);
}

QString screenLabel(const QScreen *screen, qsizetype index)
{
    return screen->name().isEmpty() ? QString::number(index + 1) : screen->name();
}

// Takes the window back from a screen whose scale does not fit it. Told
// before Qt repaints the window there (ScreenChangeInternal comes to the
// window's widgets first): at such a scale a single paint takes gigabytes,
// so the window is not painted until it is back.
class ScreenKeeper : public QObject
{
public:
    ScreenKeeper(QWidget *window, QSize size, const QString &keptOff,
                 const std::function<void(const QString &)> &say)
        : QObject(window)
        , m_window(window)
        , m_size(size)
        , m_keptOff(keptOff)
        , m_say(say)
        , m_cameFrom(window->screen())
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window || event->type() != QEvent::ScreenChangeInternal)
            return false;
        QScreen *screen = m_window->screen();
        if (!screen)
            return false;
        if (ScreenFit::fits(m_size, screen)) {
            m_cameFrom = screen;
            // Painted again only once it is back on such a screen: the
            // window system may still tell sizes from the other one.
            m_window->setUpdatesEnabled(true);
        } else if (m_window->updatesEnabled()) {
            m_window->setUpdatesEnabled(false);
            QMetaObject::invokeMethod(
                this, [this, screen = QPointer<QScreen>(screen)] { goBack(screen); },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    void goBack(const QPointer<QScreen> &unfit)
    {
        QScreen *back = m_cameFrom ? m_cameFrom.data() : QGuiApplication::primaryScreen();
        const QList<QScreen *> screens = QGuiApplication::screens();
        // Once for each screen: the window system may take it there again
        // with sizes it told before.
        if (unfit && !m_told.contains(unfit)) {
            m_told.append(unfit);
            m_say(m_keptOff.arg(ratioText(unfit->devicePixelRatio()),
                                screenLabel(unfit, screens.indexOf(unfit)),
                                screenLabel(back, screens.indexOf(back))));
        }
        QRect place = m_window->geometry();
        place.moveCenter(back->availableGeometry().center());
        m_window->windowHandle()->setScreen(back);
        m_window->move(place.topLeft());
    }

    QWidget *m_window;
    QSize m_size;
    QString m_keptOff;
    std::function<void(const QString &)> m_say;
    QPointer<QScreen> m_cameFrom;
    QList<QPointer<QScreen>> m_told;
};

} // namespace

ScreenFit::ScreenFit(QSize window, const QList<ScaleSettings::Brought> &brought)
    : m_window(window)
    , m_brought(brought)
    , m_beyond(tr("%1 is beyond what screen %2 can show; %3 is used instead."))
    , m_tooLarge(tr("At a scale of %1 the window does not fit screen %2; %3 is used instead."))
    , m_tooSmall(tr("At a scale of %1 the window is too small to use on screen %2; "
                    "%3 is used instead."))
    , m_keptOff(tr("At a scale of %1 the window does not fit screen %2, and the scale of a "
                   "screen added since the start cannot be changed; the window stays on "
                   "screen %3."))
{
}

double ScreenFit::largestFitting(QSize window, QSize available)
{
    const double steps = std::floor(fittingRatio(window, available) / Step) * Step;
    return std::isfinite(steps) ? std::max(steps, ScaleSettings::SmallestFactor)
                                : ScaleSettings::SmallestFactor;
}

bool ScreenFit::fits(QSize window, const QScreen *screen)
{
    const double ratio = screen->devicePixelRatio();
    return ratio >= ScaleSettings::SmallestFactor
        && ratio <= std::max(fittingRatio(window, availableDevicePixels(screen)),
                             ScaleSettings::SmallestFactor);
}

std::unique_ptr<QApplication> ScreenFit::makeApplication(int &argc, char **argv)
{
    // What each screen was at first, by its place, for the lines said.
    QList<double> asked;
    for (int attempt = 1;; ++attempt) {
        auto app = std::make_unique<QApplication>(argc, argv);
        const QList<QScreen *> screens = QGuiApplication::screens();
        const QList<ScreenFactor> set = screenFactorsSet();
        bool ok = false;
        double global = qEnvironmentVariable(ScaleFactorName).toDouble(&ok);
        if (!ok)
            global = 1;

        bool within = true;
        QList<double> factors;
        for (qsizetype i = 0; i < screens.size(); ++i) {
            const QScreen *screen = screens.at(i);
            const double ratio = screen->devicePixelRatio();
            if (attempt == 1)
                asked.append(ratio);
            // Far out of bounds, the screen's area in the window's pixels is
            // too coarse to measure by: 1 first, then the bound.
            const double wanted = asked.value(i, ratio);
            double bounded = 1;
            if (ratio >= ScaleSettings::SmallestFactor && ratio <= ScaleSettings::LargestFactor) {
                bounded = std::clamp(wanted, ScaleSettings::SmallestFactor,
                                     largestFitting(m_window, availableDevicePixels(screen)));
            }
            within = within && qFuzzyCompare(bounded, ratio);
            // Qt's own factor for the screen, the rest being the global one
            // and the platform's; without one set, the platform's is taken
            // as 1 at first, and the next attempt knows it.
            const double factor = factorSetFor(set, screen, i).value_or(ratio / global);
            factors.append(factor * bounded / ratio);
        }
        if (within || attempt == MostAttempts) {
            // One line for each cause: the settings brought within bounds
            // are named in the line of a screen changed.
            QStringList settings;
            for (const ScaleSettings::Brought &setting : m_brought)
                settings << setting.setting;
            for (qsizetype i = 0; i < screens.size() && i < asked.size(); ++i) {
                const double ratio = screens.at(i)->devicePixelRatio();
                if (qFuzzyCompare(ratio, asked.at(i)))
                    continue;
                const QString label = screenLabel(screens.at(i), i);
                if (!settings.isEmpty())
                    m_said << m_beyond.arg(settings.join(QLatin1String(", ")), label,
                                           ratioText(ratio));
                else if (asked.at(i) > ratio)
                    m_said << m_tooLarge.arg(ratioText(asked.at(i)), label, ratioText(ratio));
                else
                    m_said << m_tooSmall.arg(ratioText(asked.at(i)), label, ratioText(ratio));
            }
            if (m_said.isEmpty()) {
                for (const ScaleSettings::Brought &setting : m_brought)
                    m_said << setting.line;
            }
            return app;
        }

        // Qt heeds a screen's factor only once one of them is not 1.
        bool allOne = true;
        for (const double factor : factors)
            allOne = allOne && qFuzzyCompare(factor, 1.0);
        if (allOne) {
            global /= 2;
            for (double &factor : factors)
                factor *= 2;
            qputenv(ScaleFactorName, QByteArray::number(global));
        }
        QStringList setting;
        for (qsizetype i = 0; i < screens.size(); ++i) {
            const QString name = screens.at(i)->name();
            const QString factor = QString::number(factors.at(i), 'g', 17);
            setting << (name.isEmpty() ? factor : name + QLatin1Char('=') + factor);
        }
        // Named screens not here now keep what was set for them.
        for (const ScreenFactor &entry : set) {
            const bool here = std::any_of(screens.cbegin(), screens.cend(), [&](QScreen *screen) {
                return screen->name() == entry.name;
            });
            if (!entry.name.isEmpty() && !here)
                setting << entry.name + QLatin1Char('=') + QString::number(entry.factor, 'g', 17);
        }
        qputenv(ScreenFactorsName, setting.join(QLatin1Char(';')).toLocal8Bit());
        app.reset();
    }
}

void ScreenFit::keepFitting(QWidget *window, const std::function<void(const QString &)> &say) const
{
    new ScreenKeeper(window, m_window, m_keptOff, say);
}
